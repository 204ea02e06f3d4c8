#pragma once
// A fixed post on the ramp that throws any character touching it, during play, back
// toward the arena's middle and a little upward (bumperUpAngle), its previous velocity
// discarded; it swells and flashes bumperTouchedColor for half a second. Its colour always
// returns to the one it had when it was created, even when hit again mid-animation.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/WorldEvent.h"
#include "engine/tween/TweenHandle.h"
#include "foundation/lifecycle/GameEventsBehaviour.h"
#include "match/config/Tuning.h"

namespace Engine {
class Renderer;
class SceneObject;
} // namespace Engine

namespace Tumbledome {

class Rider;

class Bumper : public Events::GameEventsBehaviour {
public:
    Tuning tuning;                          ///< the match's tuning, handed by content/ when it builds the scene
    Engine::Ref<Engine::Renderer> renderer; ///< the visible body; its own material is tinted
    /// What swells: the drawn post (this object when unset). The collider keeps its size,
    /// so a swelling post never hits again whoever it has just thrown.
    Engine::Ref<Engine::SceneObject> visual;
    Engine::Vec3 bumpScale{1.2f}; ///< the local scale the drawn post swells to when hit

    /// Raised for every character a bumper throws (the match figures listen).
    static inline Engine::WorldAtomicEvent<Bumper*, Rider*> CharacterBumped;

    /// The squash-and-flash: any running one is completed at once first, so it always
    /// starts from the base scale and the default colour.
    void Bump();
    /// The throw a character standing at `characterCenter` gets: toward `arenaCenter`
    /// flattened, pitched up by -bumperUpAngle degrees, times bumperForce.
    Engine::Vec3 BumpForce(Engine::Vec3 characterCenter, Engine::Vec3 arenaCenter) const;

    Engine::Rgba DefaultColor() const { return _defaultColor; }
    bool IsBumping() const;

    void OnCollisionEnter(const Engine::Collision& collision) override;

protected:
    void OnAwake() override;

private:
    Engine::TweenSequence _bumpTw;
    Engine::Rgba _defaultColor;
};

} // namespace Tumbledome
