#pragma once
// The controller beside every character: turns a planar steering axis into forces,
// choosing the force by the character's situation and climbing on ramps.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "match/config/Tuning.h"
#include "match/level/Contestant.h"

namespace Tumbledome {

class Character;

class CharacterControls : public ContestantControls {
public:
    Tuning tuning;                 ///< the match's tuning, handed by content/ when it builds the scene
    float forceScale = 1.0f;       ///< times the movement force (the opponents' stage sets it)
    Engine::Vec2 Axis{0.0f};       ///< steering in the horizontal plane: x world x, y world z
    Engine::Vec3 MoveVector{0.0f}; ///< last applied direction; y is the ramp climb component
    Engine::Ref<Tumbledome::Character> character;

    Tumbledome::Character* Character() const { return character.Get(); }
    Tumbledome::Contestant* Contestant() const override;
    void Update() override;

protected:
    /// The base steering step; derived controllers call it from their Update.
    void UpdateControls();
    void OnRoundOver() override;
};

} // namespace Tumbledome
