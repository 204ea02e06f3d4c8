#pragma once
// The info banner on the HUD ("PASS THE BOMB!"): its background, its words and its
// animation are on exactly while the component is enabled (with the default listen
// modes: while play runs).
#include "engine/core/Object.h"
#include "foundation/lifecycle/GameEventsBehaviour.h"

namespace Engine {
class Image;
class TextLabel;
} // namespace Engine

namespace Tumbledome::UI {

class GameInfo : public Events::GameEventsBehaviour {
public:
    Engine::Ref<Engine::Component> animManager; ///< the banner's tween animation player
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::TextLabel> text; ///< the banner's words (optional)

protected:
    void OnAwake() override;
    void OnEnable() override { Set(true); }
    void OnDisable() override { Set(false); }

private:
    void Set(bool on);
};

} // namespace Tumbledome::UI
