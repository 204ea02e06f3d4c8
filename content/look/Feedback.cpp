/*
 * Gives bodily and camera feedback to what happens in a match. CharacterFeedback squashes one
 * contestant's figure, pops its bubble and plays its bursts, partly from events and collisions and
 * partly by comparing this frame's state with the last in Update. SlamFeedback answers a slam of
 * any contestant with a camera shake and slow motion.
 */
#include "content/look/Feedback.h"

#include "camera/SimpleCameraShake.h"
#include "characters/Character.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/components/Collision.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/Tweens.h"
#include "foundation/extensions/ParticleSystemExtensions.h"
#include "match/manager/GameManager.h"
#include "match/slowmotion/SlowMotionManager.h"

namespace Content {

using Engine::Vec3;
using Tumbledome::Character;

namespace {

// The object may have been left inactive, so it is activated before its particles are played.
void PlayBurst(const Engine::Ref<Engine::SceneObject>& burst) {
    if (!burst) return;
    burst->SetActive(true);
    Tumbledome::Extensions::SceneObjectExtensions::PlayParticleEffects(*burst);
}

// A new punch first settles the running one, so the scale always returns to its rest.
void Punch(Engine::Transform& t, Engine::TweenHandle& running, Vec3 punch, float seconds) {
    running.Kill(true);
    running = Engine::Tweens::PunchScale(t, punch, seconds, 4, 0.6f);
}

} // namespace

void CharacterFeedback::Awake() { Character::BombOwnerChanged.Add(this, &CharacterFeedback::OnBombOwnerChanged); }

void CharacterFeedback::OnDestroy() {
    Character::BombOwnerChanged.Remove(this, &CharacterFeedback::OnBombOwnerChanged);
    // Finishes the running punches, so no tween goes on working on a transform after this
    // component has gone.
    _bubblePop.Kill(true);
    _squash.Kill(true);
}

void CharacterFeedback::Squash(Vec3 punch, float seconds) {
    if (bounce) Punch(bounce->transform(), _squash, punch, seconds);
}

void CharacterFeedback::OnBombOwnerChanged(Character* holder) {
    // The event is raised for all contestants, so each component reacts only when the new holder
    // is its own character.
    if (!holder || holder != character.Get() || !Tumbledome::GameManager::IsPlaying()) return;
    PlayBurst(passBurst);
    // The punch is a share of the bubble's scale, which is its diameter: a scale of 1.0 gives a
    // punch of 0.3.
    if (bubble) Punch(bubble->transform(), _bubblePop, Vec3{bubble->transform().LocalScale().x * 0.3f}, 0.35f);
    Squash({0.25f, 0.35f, 0.25f}, 0.35f);
}

void CharacterFeedback::OnCollisionEnter(const Engine::Collision& collision) {
    // A knock against another contestant (or a bumper, a ball): flattened a moment along
    // the heading, wider across.
    if (!Tumbledome::GameManager::IsPlaying() || !collision.rigidbody) return;
    Squash({0.18f, -0.1f, -0.22f}, 0.25f);
}

void CharacterFeedback::Update() {
    if (!gameObject().GetWorld().Presented()) return;
    Character* c = character.Get();
    if (!c || !c->IsAlive()) {
        // Forgotten on death, so a push after a return to life counts as new.
        _wasPushed = false;
        return;
    }
    const bool pushed = c->IsPushed();
    // Reacts only in the frame the push begins, not for as long as it lasts.
    if (pushed && !_wasPushed) {
        PlayBurst(impactBurst);
        Squash({0.3f, -0.25f, 0.3f}, 0.35f);
    }
    _wasPushed = pushed;

    const bool grounded = c->IsGrounded();
    const float vy = c->Velocity().y;
    if (!grounded) {
        // Keeps the fastest fall of the whole flight, because the contact may already have stopped
        // the body by the frame that sees it grounded.
        _fallSpeed = std::max(_fallSpeed, -vy);
        // Stretched along the fall while dropping fast.
        if (bounce && -vy > landingSpeed && !_squash.IsActive()) {
            // Falling 5 faster than landingSpeed gives 0.15, a scale of 0.925, 1.15, 0.925. A
            // running punch has priority, as both write the same scale.
            const float stretch = std::min(0.25f, (-vy - landingSpeed) * 0.03f);
            bounce->transform().LocalScale({1.0f - stretch * 0.5f, 1.0f + stretch, 1.0f - stretch * 0.5f});
        }
    } else if (!_wasGrounded) {
        // The stretch is written directly, with no tween to undo it, so the rest scale is put back
        // before the landing squash starts from it.
        if (bounce && !_squash.IsActive()) bounce->transform().LocalScale(Vec3{1.0f});
        if (_fallSpeed > landingSpeed) {
            // A fall at 6 gives 0.3, so the figure is punched 0.3 flatter and 0.21 wider; from 9
            // upwards the amount stays at 0.45.
            const float amount = std::min(0.45f, _fallSpeed * 0.05f);
            Squash({amount * 0.7f, -amount, amount * 0.7f}, 0.4f);
        }
        _fallSpeed = 0.0f;
    }
    _wasGrounded = grounded;
}

void SlamFeedback::Awake() { Character::Slammed.Add(this, &SlamFeedback::OnSlammed); }

void SlamFeedback::OnDestroy() { Character::Slammed.Remove(this, &SlamFeedback::OnSlammed); }

void SlamFeedback::OnSlammed(Character*) {
    // The setting is read at each slam, so a change on the settings screen applies at once.
    using Kestrelworks::Internal::Utilities::SimpleCameraShake;
    // The default of 1 leaves the shake on for a player who has never changed the setting.
    if (Engine::Preferences::Current().GetInt(kShakeKey, 1) != 0 && SimpleCameraShake::HasInstance()) {
        SimpleCameraShake& shake = SimpleCameraShake::Instance();
        for (const auto& cam : cameras) {
            // The shake has to act on the camera now in use, so the live one is handed over before
            // each shake.
            if (cam && cam->IsLive()) shake.VirtualCamera = cam;
        }
        shake.Shake();
    }
    // Independent of the shake setting: turning the shake off still leaves the slow motion.
    if (Tumbledome::SlowMotionManager::HasInstance())
        Tumbledome::SlowMotionManager::Instance().SetSlowMotionFactor(kSlowFactor, kSlowDuration);
}

} // namespace Content
