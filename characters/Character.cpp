/*
 * Turns one arena character's physical motion and condition into what the player sees: animator
 * parameters, effects, trails and body size. OnAwake has to run first, as it fetches the rigid
 * body and records the trail times and body material that are restored later. From then on Update
 * samples the body once per frame, feeds the animator, stores the speed and lets the trails follow
 * it. The condition setters change a flag together with its visuals, and some of them also end
 * surfing, so their order matters. Gaining the bomb makes the character grow, while ResetState
 * brings it back to size 1, without the bomb and alive.
 */
#include "characters/Character.h"

#include "characters/CharacterAnimatorIds.h"
#include "engine/animation/Animator.h"
#include "engine/core/FloatMath.h"
#include "engine/core/NameTable.h"
#include "engine/core/Time.h"
#include "engine/physics/components/Physics.h"
#include "engine/render/OffScreenIndicator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextLabel.h"
#include "foundation/databank/Event.h"
#include "foundation/extensions/ParticleSystemExtensions.h"
#include "foundation/i18n/LocalizedText.h"
#include "foundation/tween/Tween.h"
#include "match/data/ScoreEvents.h"
#include "match/level/Level.h"
#include "match/manager/GameManager.h"
#include "match/rounds/GameRoundManager.h"

#include <cmath>

namespace Tumbledome {

using Engine::Vec3;
using Extensions::ParticleSystemExtensions;
namespace Ids = CharacterAnimatorIds;

namespace {

// The layer masks of the ground and water tests, looked up by name once: the tests run
// several times per character and frame, and the layers' names never change in a run.
Engine::LayerMask GroundMask() {
    // Waves are part of the mask, so a character riding on one counts as grounded.
    static const Engine::LayerMask mask = Engine::Physics::GetMask({"Arena", "Floor", "Wave"});
    return mask;
}
Engine::LayerMask WaterMask() {
    static const Engine::LayerMask mask = Engine::Physics::GetMask({"Water"});
    return mask;
}

// Lifecycle listen modes: enabled only between play start and play stop.
constexpr Events::GameEventListenModes kCharacterModes{
    Events::GameEventListenMode::Deactivate, Events::GameEventListenMode::DoNothing,
    Events::GameEventListenMode::Activate,   Events::GameEventListenMode::Deactivate,
    Events::GameEventListenMode::DoNothing,  Events::GameEventListenMode::DoNothing};

} // namespace

Character::Character() {
    onAwake = kCharacterModes.onAwake;
    onPreStart = kCharacterModes.onPreStart;
    onStart = kCharacterModes.onStart;
    onStop = kCharacterModes.onStop;
    onRoundStart = kCharacterModes.onRoundStart;
    onRoundOver = kCharacterModes.onRoundOver;
}

bool Character::IsPlaying() { return GameManager::IsPlaying(); }

// --- properties --------------------------------------------------------------------------

std::string Character::CharacterName() const {
    // Without a label the result is empty, even if a name was set. With one, the name that was set
    // wins over the label's text, so showing a translation on the label does not change the name
    // returned here.
    if (!characterName) return {};
    return _name ? *_name : characterName->Text();
}

namespace {

// Every name a character was given: the ids stay for the process's life and tell
// nothing but equality, so a table shared by successive worlds changes no play.
Engine::NameTable& CharacterNames() {
    static Engine::NameTable names;
    return names;
}

} // namespace

void Character::CharacterName(const std::string& name) {
    _name = name;
    _nameId = CharacterNames().Intern(name);
    if (characterName) characterName->Text(name);
}

void Character::ShowNameInLanguage() {
    if (characterName) I18n::Show(*characterName, CharacterName());
}

// Until OnAwake has fetched the body, the transform's position stands in for it.
Vec3 Character::Position() const { return _rb ? _rb->Position() : transform().Position(); }

float Character::Radius() const { return col->radius * glm::length(col->transform().LossyScale()); }

Vec3 Character::Velocity() const { return _rb ? _rb->Velocity() : Vec3{0.0f}; }

namespace {

// Shared precondition of the speed bands below: a character that is knocked out, pushed or bumped
// is in none of them, however fast it moves.
bool Banded(const Character& c) { return c.IsAlive() && !c.IsPushed() && !c.IsBumped(); }

} // namespace

// The bands read _lastVelocity, which Update stores, not the body's current velocity. A velocity
// changed between two updates therefore shows here only after the next Update.
bool Character::HasSuperFastTrail() const {
    return Banded(*this) && glm::length(_lastVelocity) >= tuning->characterSuperFastTrailMinimumVelocity;
}

// Each band includes its lower limit and excludes its upper one, so neighbouring bands never
// overlap. With limits of 5, 10 and 15 for normal, fast and super fast, a speed of 9.9 is normal,
// 10 is fast and 15 is super fast.
bool Character::HasNormalTrail() const {
    const float v = glm::length(_lastVelocity);
    const GameConfig& c = *tuning;
    return Banded(*this) && v >= c.characterNormalTrailMinimumVelocity && v < c.characterFastTrailMinimumVelocity;
}

bool Character::HasFastTrail() const {
    const float v = glm::length(_lastVelocity);
    const GameConfig& c = *tuning;
    return Banded(*this) && v >= c.characterFastTrailMinimumVelocity && v < c.characterSuperFastTrailMinimumVelocity &&
           !HasSuperFastTrail();
}

// Charging has its own lower limit but ends where the super fast band begins, so it can hold
// during a normal or a fast trail.
bool Character::IsCharging() const {
    return Banded(*this) && glm::length(_lastVelocity) >= tuning->characterChargeMinimumVelocity &&
           !HasSuperFastTrail();
}

// Surfing ends for either value, even when the push is being cleared. A caller that wants to surf
// has to clear the push first and call IsSurfing(true) last, as Surf does.
void Character::IsPushed(bool value) {
    _isPushed = value;
    if (stunEffect) stunEffect->SetActive(value);
    if (animator) animator->SetBool(Ids::kPushed, value);
    IsSurfing(false);
}

void Character::IsBumped(bool value) {
    _isBumped = value;
    if (animator) {
        if (value) {
            animator->SetTrigger(Ids::kBumped);
        } else {
            // A trigger that was set but not yet used by a transition would otherwise start the
            // bump animation after the bump is over.
            animator->ResetTrigger(Ids::kBumped);
        }
    }
    IsSurfing(false);
}

void Character::IsSurfing(bool value) {
    _isSurfing = value;
    if (animator) animator->SetBool(Ids::kIsSurfing, value);
    if (surfEffect) ParticleSystemExtensions::PlayOrStopLoop(*surfEffect, value);
}

// The target marker, both slam colliders and the name label follow the flag in either direction.
// The stun effect and the kill trigger are touched only on death: reviving does not bring the stun
// effect back.
void Character::IsAlive(bool value) {
    _isAlive = value;
    if (target) target->Enabled(value);
    if (slamAttackCollider) slamAttackCollider->Enabled(value);
    if (slamHitBox) slamHitBox->Enabled(value);
    if (characterName) characterName->gameObject().SetActive(value);
    if (animator) animator->SetBool(Ids::kIsDead, !value);
    if (!value) {
        if (stunEffect) stunEffect->SetActive(false);
        if (animator) animator->SetTrigger(Ids::kKill);
    }
}

// There is no test for a change: each call with true grows the character by one size, up to the
// maximum, and raises BombOwnerChanged. Call it once per handover. Passing false raises no event
// and leaves the size alone.
void Character::HasBomb(bool value) {
    _hasBomb = value;
    if (target) {
        target->Color(value ? tuning->bombOwnerTargetColor : Engine::Rgba{1.0f, 1.0f, 1.0f, 1.0f});
        target->emphasised = value;
    }
    if (value) {
        // Growing comes before the event, so listeners already read the new size.
        IncreaseSize();
        BombOwnerChanged.Invoke(this);
    }
}

bool Character::HasCrown() const { return crown && crown->ActiveSelf(); }

void Character::HasCrown(bool value) {
    if (crown) crown->SetActive(value);
}

bool Character::IsSwimming() const { return animator && animator->GetCurrentStateInfo(0).Is(Ids::kSwimState); }

// Landing counts as falling too, until the animator has left the land state.
bool Character::IsFalling() const {
    if (!animator) return false;
    const auto state = animator->GetCurrentStateInfo(0);
    return state.Is(Ids::kFallState) || state.Is(Ids::kLandState);
}

// The sphere sits at the character's centre, so it has to be larger than the body to reach the
// floor. With bounds 2 wide and a multiplier of 1.1 its radius is 1.1, which finds ground up to
// 0.1 beyond the body. Anything on the ground layers that touches it from the side counts as well;
// triggers do not.
bool Character::IsGrounded() const {
    const Engine::Aabb bounds = col->Bounds();
    const float radius = (bounds.max.x - bounds.min.x) * 0.5f * tuning->characterFallGroundCheckRadiusMultiplier;
    return Engine::Physics::CheckSphere(Center().Position(), radius, GroundMask(), Engine::QueryTriggers::Ignore);
}

bool Character::IsInWater() const {
    const Vec3 c = Center().Position();
    // The cheap radius test first: outside the swim zone no query is made.
    if (!Level::Instance().IsInSwimRadius(c)) return false;
    // Triggers are included here, unlike in the ground test, so a water volume that is a trigger
    // is found.
    return Engine::Physics::CheckSphere(c, Radius(), WaterMask(), Engine::QueryTriggers::Collide);
}

// Sets the number and the trail widths at once but does not scale the body; SetSize does that.
// With a bubble scale of 1.5 and a step of 1.2, size 3 gives a factor of 1.44, a trail 2.16 wide
// and a fast trail about 1.16 wide.
void Character::Size(int value) {
    _size = value;
    const float bubbleScale = bubble ? bubble->transform().LocalScale().x : 1.0f;
    if (trail) trail->StartWidth(bubbleScale * GetScaleFactor(value));
    if (fastTrail) fastTrail->StartWidth(bubbleScale * 0.53571427f * GetScaleFactor(value));
}

// --- size ----------------------------------------------------------------------------------

float Character::GetScaleFactor(int size) const {
    // Size 1 gives an exponent of 0 and so a factor of 1; each further size multiplies by the step
    // once more.
    return Engine::Pow(tuning->characterSizeUpStep, static_cast<float>(size - 1));
}

void Character::SetSize(int size) {
    Size(size);
    // An earlier size change may still be running, and two tweens would both write the transform's
    // scale.
    _scaleTween.Kill();
    const float f = GetScaleFactor(size);
    // The elastic ease overshoots before it settles, so until the tween ends the transform's scale
    // can differ from the factor for the current size.
    _scaleTween =
        Engine::Tweens::Scale(transform(), Vec3{f}, tuning->characterSizeUpDuration).SetEase(Engine::Ease::OutElastic);
}

void Character::IncreaseSize() {
    // At the maximum size nothing happens and characterSizeUp is not raised.
    if (_size == tuning->characterMaxSize) return;
    // The number is raised before the event so that its listeners see the new size; SetSize
    // afterwards starts the visible growth.
    Size(_size + 1);
    if (characterSizeUp) characterSizeUp->Invoke();
    SetSize(_size);
}

// --- locomotion ------------------------------------------------------------------------------

void Character::Move(Vec3 moveVector) {
    // The squared length is compared, so input shorter than 0.00001 counts as none. A living
    // character on the ground then stops dead, spin included. In the air or knocked out it keeps
    // its motion, as the push below adds next to nothing.
    if (glm::dot(moveVector, moveVector) < 1e-10f && _isAlive && IsGrounded()) {
        _rb->Velocity(Vec3{0.0f});
        _rb->AngularVelocity(Vec3{0.0f});
        return;
    }
    // The vector acts as an acceleration independent of the body's mass: a length of 30 over a
    // frame of 0.02 s adds 0.6 to the speed, times ScaleFactor().
    _rb->AddForce(moveVector * ScaleFactor() * Engine::Time::DeltaTime(), Engine::ForceMode::VelocityChange);
}

void Character::Stop() {
    using Kestrelworks::Internal::Utilities::Tween;
    // The routines hold a reference to the body and test it before each write, so a body destroyed
    // within the quarter second is skipped.
    Engine::Ref<Engine::Rigidbody> body = _rb;
    StartRoutine(Tween::Vector3Tween(
        _rb->Velocity(), Vec3{0.0f}, 0.25f,
        [body](Vec3 v) {
            if (body) body->Velocity(v);
        },
        nullptr));
    StartRoutine(Tween::Vector3Tween(
        _rb->AngularVelocity(), Vec3{0.0f}, 0.25f,
        [body](Vec3 w) {
            if (body) body->AngularVelocity(w);
        },
        nullptr));
}

void Character::PlaceTo(Vec3 position, Engine::Quat rotation) {
    _rb->IsKinematic(false);
    _rb->UseGravity(true);
    _rb->Position(position);
    _rb->Rotation(rotation);
    // This replaces the whole set of constraints: height is held and all rotation is free until
    // OnPlayStart sets its own.
    _rb->Constraints(Engine::BodyConstraints::FreezePositionY);
    _rb->Velocity(Vec3{0.0f});
    _rb->AngularVelocity(Vec3{0.0f});
    if (col) col->gameObject().Layer(aliveCollisionLayer);
    IsPushed(false);
    IsSurfing(false);
}

// For a knocked-out swimmer the flag keeps Update from overwriting this value, and it holds until
// ResetState. While the character is alive, Update still writes the speed each frame.
void Character::SetSwimSpeed(float speed) {
    _forceSwimSpeed = true;
    if (animator) animator->SetFloat(Ids::kSpeed, speed);
}

// The dance flag stays set in the animator until ResetState clears it; Revive alone does not.
void Character::Dance() {
    Stop();
    IsPushed(false);
    IsBumped(false);
    IsSurfing(false);
    if (animator) animator->SetBool(Ids::kDance, true);
}

// IsSurfing(true) has to come last, since both calls before it switch surfing off.
void Character::Surf() {
    IsPushed(false);
    IsBumped(false);
    IsSurfing(true);
}

void Character::ResetState() {
    _forceSwimSpeed = false;
    SetSize(1);
    HasBomb(false);
    if (animator) animator->SetBool(Ids::kDance, false);
    Revive();
}

// Restores life and looks only: size, bomb, dance and a forced swim speed stay as they are, and
// ResetState handles those before it calls this.
void Character::Revive() {
    _heldBombWhenKnockedOut = false;
    IsAlive(true);
    if (animator) animator->Play(Ids::kLocomotionState);
    for (auto& r : renderers) {
        if (r) r->Enabled(true);
    }
    if (col) col->gameObject().Layer(aliveCollisionLayer);
    if (bodyRenderer && _defaultBodyMaterial) bodyRenderer->sharedMaterial(_defaultBodyMaterial);
}

// --- per frame -------------------------------------------------------------------------------

void Character::Update() {
    const GameConfig& config = *tuning;
    const float dt = Engine::Time::DeltaTime();
    // The frame's duration is passed as the amount, so the time credited for evading the bomb does
    // not depend on the frame rate.
    if (!_hasBomb && IsPlaying() && GameRoundManager::Instance().IsPlayingRound()) {
        Data::ScoreEvents::ActionTimed.Invoke(this, Data::GameScoreAction::EvadeBomb, dt);
    }

    const bool inWater = IsInWater();
    const bool grounded = IsGrounded();
    if (animator) {
        animator->SetBool(Ids::kIsInWater, inWater);
        animator->SetBool(Ids::kIsGrounded, grounded);
    }

    const Vec3 c = Center().Position();
    if (!_isAlive && !inWater && grounded) {
        // Normalised before the vertical part is dropped, so the pull weakens on slopes.
        Vec3 d = Engine::Normalized(Level::Instance().Center().Position() - c);
        // On a 45 degree slope the horizontal part is about 0.71, which leaves a force of about 42
        // instead of 60.
        d.y = 0.0f;
        _rb->AddForce(d * 60.0f, Engine::ForceMode::Force);
    }

    const Vec3 bubbleWorldScale = bubble ? bubble->transform().LossyScale() : Vec3{1.0f};
    const Vec3 bubbleLocalScale = bubble ? bubble->transform().LocalScale() : Vec3{1.0f};
    if (groundPosition) groundPosition->transform().Position(c - Engine::kUp * (bubbleWorldScale.y / 2.0f));
    if (topPosition) topPosition->transform().Position(c + Engine::kUp * (bubbleLocalScale.y / 2.0f));
    // Half the bubble's world scale reaches its upper edge and 0.25 is clearance: a scale of 1.5
    // puts the root 1.0 above the centre.
    if (aboveCharacterRoot)
        aboveCharacterRoot->transform().Position(c + Engine::kUp * (bubbleWorldScale.y * 0.5f + 0.25f));

    const Vec3 velocity = _rb->Velocity();
    if (animator) {
        // The parameter is the share of the charge speed, capped at 1: moving at 6 with a charge
        // minimum of 8 gives 0.75. For a knocked-out character that is not swimming, the last
        // value stays.
        if (_isAlive || (IsSwimming() && !_forceSwimSpeed))
            animator->SetFloat(Ids::kSpeed,
                               std::clamp(glm::length(velocity) / config.characterChargeMinimumVelocity, 0.0f, 1.0f));
        const bool jumpStart = animator->GetCurrentStateInfo(0).Is(Ids::kJumpStartState);
        const bool airborne =
            !grounded && !jumpStart && std::abs(velocity.y) >= config.characterFallVerticalVelocityThreshold;
        // Zero is sent on the ground, during the jump's start and for small vertical speeds, so
        // slight bobbing does not read as a fall.
        animator->SetFloat(Ids::kVerticalVelocity, airborne ? velocity.y : 0.0f);
    }

    _rb->Drag(config.characterDrag);
    // Cancels the rotation inherited from the character, so the effect stays upright while the
    // body turns.
    if (stunEffect && stunEffect->ActiveInHierarchy()) stunEffect->transform().Rotation(Engine::kIdentity);
    // Has to be stored before UpdateTrails, whose speed bands read it.
    _lastVelocity = velocity;
    UpdateTrails();
}

// Shortens the trail's time to 0, starting from its current value. The slot holds the one fade of
// that trail, so an older fade is stopped before the new one is stored.
void Character::FadeTrail(Engine::TrailRenderer& trailRenderer, Engine::TweenHandle& slot) {
    slot.Kill();
    Engine::Ref<Engine::TrailRenderer> ref(trailRenderer);
    slot = Engine::Tweens::Float([ref] { return ref ? ref->Time() : 0.0f; },
                                 [ref](float t) {
                                     if (ref) ref->Time(t);
                                 },
                                 0.0f, tuning->characterTrailFadeDuration)
               .OnComplete([ref] {
                   // UpdateTrails compares the time with exactly 0 before it lets a trail start
                   // again, so the fade has to end on that value.
                   if (ref) ref->Time(0.0f);
               })
               .SetLink(trailRenderer);
}

// A time of 0 means the trail is hidden. A trail starts only from there, so a character that
// returns to a band in mid-fade gets its trail back once the fade is over. The IsActive tests keep
// a running fade from being restarted every frame, which would stop it from finishing.
void Character::UpdateTrails() {
    if (trail && fastTrail) {
        if (trail->Time() == 0.0f && HasNormalTrail()) {
            trail->Time(_normalTrailTime);
            FadeTrail(*fastTrail, _fastTrailTimeTween);
        } else if (trail->Time() > 0.0f && !HasNormalTrail() && !_trailTimeTween.IsActive()) {
            FadeTrail(*trail, _trailTimeTween);
        }
        if (fastTrail->Time() == 0.0f && HasFastTrail()) {
            fastTrail->Time(_fastTrailTime);
            FadeTrail(*trail, _trailTimeTween);
        } else if (fastTrail->Time() > 0.0f && !HasFastTrail() && !_fastTrailTimeTween.IsActive()) {
            FadeTrail(*fastTrail, _fastTrailTimeTween);
        }
    }
    if (superFastTrail) ParticleSystemExtensions::PlayOrStopLoop(*superFastTrail, HasSuperFastTrail());
}

// --- lifecycle ---------------------------------------------------------------------------------

void Character::OnAwake() {
    if (bodyRenderer) _defaultBodyMaterial = bodyRenderer->sharedMaterial();
    _rb = GetComponent<Engine::Rigidbody>();
    IsPushed(false);
    IsAlive(true);
    if (bubbleBurstEffect) bubbleBurstEffect->SetActive(false);
    if (bombEffect) bombEffect->SetActive(false);
    if (surfEffect) surfEffect->gameObject().SetActive(false);
    if (slamEffect) slamEffect->SetActive(false);
    // Fading drives the trails' times to 0, so the lengths set in the scene are kept here for
    // UpdateTrails to restore.
    _normalTrailTime = trail ? trail->Time() : 0.0f;
    _fastTrailTime = fastTrail ? fastTrail->Time() : 0.0f;
}

void Character::OnLoadLevel() {
    GameEventsBehaviour::OnLoadLevel();
    // Before play the character can slide and turn about the vertical axis, but neither fall nor
    // tip over.
    _rb->Constraints(Engine::BodyConstraints::FreezePositionY | Engine::BodyConstraints::FreezeRotationX |
                     Engine::BodyConstraints::FreezeRotationZ);
}

void Character::OnPlayStart() {
    GameEventsBehaviour::OnPlayStart();
    // Leaving out the height constraint lets gravity and jumps act from now on; the body still
    // cannot tip over.
    _rb->Constraints(Engine::BodyConstraints::FreezeRotationX | Engine::BodyConstraints::FreezeRotationZ);
}

void Character::OnRoundOver() {
    GameEventsBehaviour::OnRoundOver();
    IsSurfing(false);
}

const Engine::AnimatorNeeds& Character::AnimatorNeeds() {
    using Type = Engine::AnimatorParameterType;
    // Locomotion is listed as a state because Revive plays it directly. A parameter newly set by
    // this class needs an entry here with the matching type.
    static const Engine::AnimatorNeeds needs{{"Locomotion"},
                                             {{"Speed", Type::Float},
                                              {"VerticalVelocity", Type::Float},
                                              {"IsInWater", Type::Bool},
                                              {"IsGrounded", Type::Bool},
                                              {"Pushed", Type::Bool},
                                              {"IsSurfing", Type::Bool},
                                              {"IsDead", Type::Bool},
                                              {"Dance", Type::Bool},
                                              {"Kill", Type::Trigger},
                                              {"Bumped", Type::Trigger},
                                              {"Jump", Type::Trigger}},
                                             {}};
    return needs;
}

} // namespace Tumbledome
