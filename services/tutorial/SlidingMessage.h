#pragma once
// The tutorial message's animations, driven by its animator's states: "Showing" switches
// the background on and slides it in from above, "Shown" holds it, and "Hiding" slides it
// back out and switches it off as it ends.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Animator;
class SceneObject;
struct AnimatorStateInfo;
} // namespace Engine

namespace Kestrelworks::Internal::TutorialManager {

class SlidingMessage : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::SceneObject> background; ///< the message's background, switched on and off
    float restY = 0.0f;                          ///< anchored y where the message rests
    float slide = 260.0f;                        ///< how far above its rest it starts, canvas units

    void LateUpdate() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnStateEnter(const Engine::AnimatorStateInfo& state);
    void OnStateExit(const Engine::AnimatorStateInfo& state);
};

} // namespace Kestrelworks::Internal::TutorialManager
