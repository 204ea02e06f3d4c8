#pragma once
// The player's aim line with an arrow head at its end.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "match/config/Tuning.h"

namespace Engine {
class LineRenderer;
}

namespace Tumbledome {

class PlayerAim : public Engine::Component {
public:
    Tuning tuning; ///< the match's tuning, handed by content/ when it builds the scene
    Engine::Ref<Engine::LineRenderer> line;
    Engine::Ref<Engine::SceneObject> arrow;

    /// Scene binding entry points: the line's start, and its direction (× playerAimLength).
    void SetPosition(Engine::Vec3 position);
    void SetDirection(Engine::Vec3 direction);
    void Update() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Tumbledome
