// The rules of contact between characters: push, bomb hand-over, slam, knock-out.
#include "characters/Character.h"
#include "characters/CharacterAnimatorIds.h"
#include "characters/CharacterCollisionManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/components/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/databank/Event.h"
#include "foundation/extensions/ParticleSystemExtensions.h"
#include "foundation/extensions/TransformExtensions.h"
#include "match/data/ScoreEvents.h"

namespace Tumbledome {

using Data::GameScoreAction;
using Engine::Vec3;
using Extensions::TransformExtensions;

namespace {

void Record(const Character* subject, GameScoreAction action) {
    Data::ScoreEvents::ActionScored.Invoke(subject, action);
}

Character* CharacterOf(Engine::Rigidbody* body) { return body ? body->GetComponent<Character>() : nullptr; }

} // namespace

void Character::OnCollisionEnter(const Engine::Collision& collision) {
    if (!IsPlaying()) return;
    if (Character* other = CharacterOf(collision.rigidbody); other && other != this)
        CollideWithCharacter(*other, collision);
}

void Character::CollideWithCharacter(Character& other, const Engine::Collision& contact) {
    // The hand-over waits for the manager's next physics step. Both characters can report the same
    // contact, and the manager drops a pair it already holds in either order; handled twice, the
    // bomb would go from A to B and straight back to A.
    CharacterCollisionManager::Instance().RegisterCollisionPair(this, &other);
    if (IsCharging()) HandleCharacterPush(other, contact);
}

void Character::HandleCharacterPush(Character& other, const Engine::Collision& contact) {
    // An already pushed target is left alone. In a head-on hit both end up pushed here, so the
    // other character's own report of the same contact changes nothing more.
    if (!IsPlaying() || !IsCharging() || other.IsPushed()) return;
    const Vec3 point = contact.Point();
    if (!TransformExtensions::IsInFront(Forward(), point)) return;
    const Vec3 normal = contact.Normal();
    const float impulse = tuning->characterChargeImpulse;
    // Head-on: the other charger throws this one back along the normal first.
    if (other.IsCharging() && !IsPushed() && TransformExtensions::IsInFront(other.Forward(), point))
        Push(normal * impulse * GetScaleFactor(other.Size()), &other);
    // The force grows with the pusher's size, not the target's: with a size step of 1.1, a size 3
    // charger pushes 1.21 times as hard as one of size 1.
    other.Push(-normal * impulse * GetScaleFactor(Size()), this);
}

void Character::Push(Vec3 pushForce, Character* attacker) {
    _attacker = attacker;
    _rb->AddForce(pushForce, Engine::ForceMode::Impulse);
    _rb->AddTorque(Engine::kUp * glm::length(pushForce) * 2.0f, Engine::ForceMode::Impulse);
    // The bump is cleared by hand because StopAllRoutines below also ends the ResetBump that would
    // have cleared it. Ending an older ResetPushed as well gives this push its full duration.
    IsBumped(false);
    IsPushed(true);
    StopAllRoutines();
    StartRoutine(ResetPushed());
    if (characterPushed) characterPushed->Invoke();
    Record(Attacker(), GameScoreAction::PushCharacter);
}

Engine::Routine Character::ResetPushed() {
    co_await Engine::WaitSeconds{tuning->characterPushedDuration};
    IsPushed(false);
}

Engine::Routine Character::ResetBump() {
    co_await Engine::WaitSeconds{tuning->characterBumpedDuration};
    IsBumped(false);
}

void Character::Impulse(Vec3 impulseForce, bool resetVelocity) {
    if (!_isAlive) return;
    if (resetVelocity) _rb->Velocity(Vec3{0.0f});
    _rb->AddForce(impulseForce, Engine::ForceMode::Impulse);
}

void Character::Bump(Vec3 force) {
    Impulse(force, true);
    // A push outranks a bump. The force has been applied, but going on would stop the running
    // ResetPushed and leave the character pushed with no routine to end it.
    if (_isPushed) return;
    IsBumped(true);
    StopAllRoutines();
    StartRoutine(ResetBump());
}

void Character::Jump(Vec3 jumpForce) {
    if (!_isAlive || _isPushed || _isBumped) return;
    if (animator) animator->SetTrigger(CharacterAnimatorIds::kJump);
    Impulse(jumpForce, false);
}

void Character::HandleBombTag(Character& other) {
    if (!IsPlaying()) return;
    Vec3 d = Engine::Normalized(other.Center().Position() - Center().Position());
    // Flattened after normalizing, so a height difference weakens the recoil: a unit direction of
    // (0.6, 0.8, 0) leaves 0.6 of the force, all of it level.
    d.y = 0.0f;
    const float repulse = tuning->characterBombTagRepulseForce;
    // A pair is stored in one order only, so both directions are tried here. The else keeps a bomb
    // just handed over from coming back in the same call.
    if (_hasBomb && other.IsAlive()) {
        other.HasBomb(true);
        HasBomb(false);
        Record(this, GameScoreAction::GiveBomb);
        // The giver is thrown away from the receiver. Its velocity is zeroed first, so the recoil
        // does not depend on the speed it arrived with.
        Impulse(-d * repulse, true);
    } else if (other.HasBomb() && _isAlive) {
        HasBomb(true);
        other.HasBomb(false);
        Record(&other, GameScoreAction::GiveBomb);
        other.Impulse(d * repulse, true);
    }
}

void Character::ColliderEnteredSlamAttack(Engine::Collider& other) {
    if (!IsPlaying()) return;
    if (Character* victim = CharacterOf(other.AttachedRigidbody())) HandleCharacterSlam(*victim);
}

void Character::HandleCharacterSlam(Character& victim) {
    // A character's own slam volume rides on its own body: never slam oneself.
    if (&victim == this) return;
    if (!IsPlaying() || victim.IsPlayer() || !IsFalling() || !victim.IsAlive()) return;
    Engine::Log::Message(fmt::format("{} slammed {}", CharacterName(), victim.CharacterName()));
    victim.Squish();
    if (victim.slamEffect) {
        victim.slamEffect->SetActive(true);
        Extensions::SceneObjectExtensions::PlayParticleEffects(*victim.slamEffect);
    }
    Slammed.Invoke(&victim);
    victim.Kill();
    // Jump refuses while the slammer is pushed or bumped, so the rebound can be missing; the score
    // is recorded either way.
    Jump(Engine::kUp * tuning->characterKillerJumpForce);
    Record(this, GameScoreAction::JumpKill);
}

void Character::Squish() {
    if (!squishTransform) return;
    Engine::Transform& t = squishTransform->transform();
    Engine::Tweens::PunchScale(t, t.LocalScale() * tuning->characterKilledSquishScaleFactor, 0.5f, 1, 1.0f);
}

void Character::Kill() {
    // Must be read before HasBomb(false) below, or Killed's listeners could not tell that the bomb
    // was held.
    _heldBombWhenKnockedOut = _hasBomb;
    if (_hasBomb && bombEffect) {
        bombEffect->SetActive(true);
        Extensions::SceneObjectExtensions::PlayParticleEffects(*bombEffect);
    }
    HasBomb(false);
    IsAlive(false);
    IsSurfing(false);
    for (auto& r : renderers) {
        if (r) r->Enabled(false);
    }
    if (col) col->gameObject().Layer(deadCollisionLayer);
    if (bubbleBurstEffect) {
        bubbleBurstEffect->SetActive(true);
        Extensions::SceneObjectExtensions::PlayParticleEffects(*bubbleBurstEffect);
    }
    if (bodyRenderer && deadMaterial) bodyRenderer->sharedMaterial(deadMaterial);
    // Raised last, so listeners find the bomb gone and the character already marked dead. Each
    // call of Kill raises both events, which is why the slam and explosion rules test IsAlive
    // first.
    Killed.Invoke(this);
    KnockedOut.Invoke(this);
}

void Character::HandleExplosionCheck(Character& other) {
    // A pushed opponent meeting two others in one step would otherwise be knocked out
    // twice (and raise Killed twice), and a knocked-out one be "killed" again.
    if (!_isAlive || !other.IsAlive()) return;
    // The rule holds between opponents only, and only while the push lasts. Touching the pusher
    // again does not count as a crash.
    if (!IsPlaying() || IsPlayer() || other.IsPlayer() || !_isPushed || &other == Attacker()) return;
    // The credit goes to the one whose push started the crash, not to either of the two knocked
    // out.
    Record(Attacker(), GameScoreAction::CollisionKill);
    Kill();
    other.Kill();
}

} // namespace Tumbledome
