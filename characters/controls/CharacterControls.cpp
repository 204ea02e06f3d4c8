/*
 * Turns the steering axis into a force on the character once per update. The axis is set from
 * outside the steering step, which checks that the character may be steered, builds a direction
 * with a climb component on ramps, picks a multiplier by situation and hands the product to Move.
 * At the end of a round the character is told to stop.
 */
#include "characters/controls/CharacterControls.h"

#include "characters/Character.h"
#include "engine/physics/components/Physics.h"
#include "match/level/Level.h"
#include "match/manager/GameManager.h"

namespace Tumbledome {

namespace {

// The ramp probe's layer, looked up by name once (it runs every frame for every controller).
Engine::LayerMask RampMask() {
    static const Engine::LayerMask mask = Engine::Physics::GetMask({"Arena"});
    return mask;
}

} // namespace

Tumbledome::Contestant* CharacterControls::Contestant() const { return character.Get(); }

void CharacterControls::Update() { UpdateControls(); }

void CharacterControls::UpdateControls() {
    Tumbledome::Character* c = character.Get();
    if (!c) return;
    // Released input lets the ball roll on under drag: no force and no brake.
    if (glm::dot(Axis, Axis) == 0.0f) return;
    // A knocked-out character may still steer while it swims. Otherwise the axis is cleared along
    // with the zero Move, so the brake is not repeated next frame unless new input arrives.
    if (!GameManager::IsPlaying() || c->IsPushed() || c->IsBumped() || (!c->IsAlive() && !c->IsSwimming())) {
        Axis = Engine::Vec2{0.0f};
        MoveVector = Engine::Vec3{0.0f};
        c->Move(Engine::Vec3{0.0f});
        return;
    }
    const GameConfig& config = *tuning;
    MoveVector.x = Axis.x;
    MoveVector.z = Axis.y;
    const bool grounded = c->IsGrounded();
    const bool inWater = grounded && c->IsInWater();
    if (grounded) {
        if (inWater) {
            MoveVector.y = 0.0f;
        } else {
            // Ramp probe: a short ray ahead along the heading, against the arena only.
            const Engine::Transform& heading = c->Forward();
            const Engine::Vec3 origin = c->GroundPosition() + heading.Up() * 0.5f;
            const auto hit = Engine::Physics::Raycast(origin, heading.Forward(), c->Radius(), RampMask(),
                                                      Engine::QueryTriggers::Ignore);
            if (hit) {
                const float t = Level::Instance().RampRadiusNormalizedDistance(c->Center().Position());
                // The climb component follows the position on the ramp: a range of 0.2 to 1.0 at t
                // = 0.5 gives 0.6.
                MoveVector.y = Engine::Lerp(config.characterRampUpwardRange.x, config.characterRampUpwardRange.y, t);
            } else {
                MoveVector.y = 0.0f;
            }
        }
    }
    // Climbing takes its share from the level part: (1, 0.75, 0) becomes (0.8, 0.6, 0). A
    // half-tilted axis therefore steers as hard as a full one.
    MoveVector = Engine::Normalized(MoveVector);
    float multiplier = !grounded ? config.characterFallForceMultiplier
                       : inWater ? config.characterMoveForceMultiplier
                                 : config.characterRampForceMultiplier;
    // Only a swimmer gets here without being alive, and its multiplier replaces the one chosen
    // above.
    if (!c->IsAlive()) multiplier = config.characterSwimForceMultiplier;
    c->Move(MoveVector * (multiplier * forceScale));
}

void CharacterControls::OnRoundOver() {
    GameEventsBehaviour::OnRoundOver();
    // Needed because a zero axis alone applies no brake and would let the ball roll on.
    if (Tumbledome::Character* c = character.Get()) c->Stop();
}

} // namespace Tumbledome
