#pragma once
// What the match needs of a contestant, so that the level, the referee and the rounds
// never see the characters' own classes: alive, holding the bomb, where it stands, and
// the few resets a round asks for. The character implements it; the level's roster lists
// the contestants its spawn points seated, in spawn point order.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldEvent.h"
#include "foundation/lifecycle/GameEventsBehaviour.h"

namespace Tumbledome {

class Contestant : public Events::GameEventsBehaviour {
public:
    /// Raised once for every knock-out, right after the character's own Killed (the
    /// rounds listen here, so the match needs no character type).
    static inline Engine::WorldAtomicEvent<Contestant*> KnockedOut;

    virtual bool IsAlive() const = 0;
    virtual bool IsPlayer() const = 0;
    virtual bool HasBomb() const = 0;
    /// Gives (true) or takes (false) the bomb.
    virtual void HasBomb(bool value) = 0;
    /// The middle of the bubble.
    virtual Engine::Transform& Center() const = 0;
    /// Puts the contestant at rest at a point, facing a way (a round's start).
    virtual void PlaceTo(Engine::Vec3 position, Engine::Quat rotation) = 0;
    /// Size 1, no bomb, alive again (a new match or round).
    virtual void ResetState() = 0;
    virtual void SetSize(int size) = 0;
    /// Knocks the contestant out (the bomb went off in its hands).
    virtual void Kill() = 0;
};

/// The controller a spawn point seats: it steers one contestant.
class ContestantControls : public Events::GameEventsBehaviour {
public:
    virtual Tumbledome::Contestant* Contestant() const = 0;
};

} // namespace Tumbledome
