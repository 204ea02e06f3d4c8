#pragma once
// The dance of a character that survived a won match: while its animator is in the
// "Dance" state the figure hops inside its bubble and sways, on the real clock.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class Animator;
}

namespace Content {

class DanceHop : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> animator;
    float height = 0.12f; ///< of the hop, in the figure's parent's units
    float hopsPerSecond = 2.0f;

    void LateUpdate() override;

protected:
    void Awake() override;

private:
    Engine::Vec3 _rest{0.0f};
    bool _dancing = false;
    float _time = 0.0f;
};

} // namespace Content
