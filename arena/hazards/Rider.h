#pragma once
// What a wave or a bumper needs of whoever rides or hits it: its heading and speed,
// whether it charges, its state flags, and the pushes a hazard gives. The character
// implements it, so the hazards act on contestants without seeing the characters' classes.
#include "engine/core/Math.h"
#include "match/level/Contestant.h"

#include <string>

namespace Tumbledome {

class Rider : public Contestant {
public:
    virtual std::string CharacterName() const = 0;
    /// The heading pivot: its forward is where the rider looks.
    virtual Engine::Transform& Forward() const = 0;
    virtual Engine::Vec3 Velocity() const = 0;
    virtual bool IsCharging() const = 0;
    virtual bool IsSurfing() const = 0;
    virtual void IsSurfing(bool value) = 0;
    virtual bool IsBumped() const = 0;
    virtual bool IsPushed() const = 0;
    virtual bool IsSwimming() const = 0;

    /// Starts riding a wave.
    virtual void Surf() = 0;
    virtual void Impulse(Engine::Vec3 impulseForce, bool resetVelocity) = 0;
    /// A bumper's throw.
    virtual void Bump(Engine::Vec3 force) = 0;
    /// A jump off a wave's crest.
    virtual void Jump(Engine::Vec3 jumpForce) = 0;
};

} // namespace Tumbledome
