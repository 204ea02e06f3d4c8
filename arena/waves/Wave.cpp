/*
 * Moves a wave across the arena while it rises, stands and sinks, and lets riders surf on it and
 * jump from it. Start calls Appear, starts the lifetime routine and draws the speed; Vanish is the
 * single way down, whether the lifetime, a bowl contact, a round over or the end of play calls for
 * it. The height tween writes _height, and FixedUpdate combines that with the forward travel to
 * place the body. Riders pass through SurfWave at the foot, JumpFromWave at the crest and
 * OnExitWave when they leave.
 */
#include "arena/waves/Wave.h"

#include "arena/hazards/Rider.h"
#include "engine/core/FloatMath.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/components/Collider.h"
#include "engine/physics/components/Collision.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace Tumbledome {

using Engine::Vec3;

namespace {

constexpr float kAnimationSeconds = 0.5f;
constexpr float kLowScale = 0.1f;
// Headings are worked out from velocities; a limit written as 45 degrees should still
// hold a heading that arrives as 45.0001.
constexpr float kAngleSlack = 1e-3f;

// The signed angle in degrees about world up from `from` to `to`, both flattened.
float SignedAngleAboutUp(Vec3 from, Vec3 to) {
    const float a = Engine::Atan2(from.x, from.z);
    const float b = Engine::Atan2(to.x, to.z);
    // The difference of two headings can exceed half a turn, and the loops bring it back to the
    // short way round: from 170 to -170 gives -340, then 20.
    float d = (b - a) * 57.29578f;
    while (d > 180.0f) d -= 360.0f;
    while (d < -180.0f) d += 360.0f;
    return d;
}

// The character behind a collider: on its body's object or below it.
Rider* RiderBehind(Engine::Collider& other) {
    Engine::Rigidbody* body = other.AttachedRigidbody();
    if (!body) return nullptr;
    if (auto* c = body->GetComponent<Rider>()) return c;
    return body->gameObject().GetComponentInChildren<Rider>();
}

} // namespace

void Wave::OnAwake() {
    LiveIn(gameObject().GetWorld()).push_back(this);
    EnableCollider(false);
}

void Wave::Start() {
    Appear();
    // The lifetime counts from here, so waveLifetime includes the half second of the rise.
    _lifetimeRoutine = StartRoutine(Lifetime());
    const auto& range = tuning->waveSpeedRange;
    _speed = Engine::Random::Range(range.x, range.y);
    if (body) body->Velocity(transform().Forward() * _speed);
}

Engine::Routine Wave::Lifetime() {
    co_await Engine::WaitSeconds{tuning->waveLifetime};
    // Cleared before Vanish, whose StopLifetime would otherwise stop the routine that is running
    // this very code.
    _lifetimeRoutine = {};
    Vanish();
}

void Wave::FixedUpdate() {
    if (!body) return;
    Vec3 next = body->Position() + body->transform().Forward() * (_speed * Engine::Time::DeltaTime());
    // Height belongs to the tween: any vertical part of the forward step is overwritten.
    next.y = _height;
    body->MovePosition(next);
}

void Wave::EnableCollider(bool enabled) {
    for (auto& c : collider) {
        if (c) c->Enabled(enabled);
    }
}

void Wave::StopLifetime() {
    if (_lifetimeRoutine) StopRoutine(_lifetimeRoutine);
    _lifetimeRoutine = {};
}

void Wave::AnimateHeight(float targetY, float startScale, float endScale, bool rising) {
    // The old tween is dropped without its completion, so a sink that interrupts a rise does not
    // get the colliders switched on halfway down.
    _visualTween.Kill();
    _rising = rising;
    _sinking = !rising;
    _standing = false;
    _visualTween = Engine::Tweens::Sequence();
    // The physics step places the body at _height; at game over the stop listen mode
    // switches that step off (the wave halts where it is), so the tween places the body
    // itself, or the picture would flatten while the solid wave stood at full height.
    _visualTween.Insert(0.0f, Engine::Tweens::Float(&_height, targetY, kAnimationSeconds).OnUpdate([this] {
        if (Enabled() || !body) return;
        Vec3 p = body->Position();
        p.y = _height;
        body->Position(p);
    }));
    if (visual) {
        Engine::Transform& t = visual->transform();
        Vec3 scale = t.LocalScale();
        scale.y = startScale;
        t.LocalScale(scale);
        _visualTween.Insert(0.0f, Engine::Tweens::ScaleY(t, endScale, kAnimationSeconds));
    }
    _visualTween.SetLink(*this);
}

void Wave::Appear() {
    EnableCollider(false);
    // The body starts as far below its resting height as it will rise; the physics step
    // takes it there (a teleport) and the tween brings it back up.
    const float restY = transform().Position().y;
    // restY had to be read before this move. For an upright wave resting at 0 with
    // waveAppearHeight 2, the body goes to -2 and the tween runs from -2 back to 0.
    const Vec3 down = transform().Position() - transform().Up() * tuning->waveAppearHeight;
    transform().Position(down);
    _height = down.y;
    AnimateHeight(restY, kLowScale, 1.0f, true);
    _visualTween.OnComplete([this] {
        _visualTween = {};
        _rising = false;
        _standing = true;
        EnableCollider(true);
    });
}

void Wave::Vanish() {
    for (auto& c : surfingCharacters) {
        if (c) c->IsSurfing(false);
    }
    StopLifetime();
    EnableCollider(false);
    if (body) body->Velocity(Vec3{0.0f});
    const float from = visual ? visual->transform().LocalScale().y : 1.0f;
    // Both values start from the present state, so a sink may begin mid-rise without a jump in the
    // picture: at height -1 with waveAppearHeight 2 it heads for -3.
    AnimateHeight(_height - tuning->waveAppearHeight, from, kLowScale, false);
    _visualTween.OnComplete([this] {
        _visualTween = {};
        Vanished.Invoke();
    });
}

void Wave::OnCollisionEnter(const Engine::Collision& collision) { Touched(collision.gameObject()); }

void Wave::OnTriggerEnter(Engine::Collider& other) { Touched(&other.gameObject()); }

void Wave::Touched(Engine::SceneObject* other) {
    // AnimateHeight clears _standing, so once a sink has begun further bowl contacts do nothing; a
    // wave still rising ignores the bowl too.
    if (!_standing || !other || !other->CompareTag("Bowl")) return;
    Engine::Log::Message(fmt::format("Wave {} hit arena", gameObject().Name()));
    Vanish();
}

void Wave::OnEnteredWaveBottom(Engine::Collider& other) {
    if (Rider* c = RiderBehind(other)) SurfWave(*c);
}

void Wave::OnReachedWaveTop(Engine::Collider& other) {
    if (Rider* c = RiderBehind(other)) JumpFromWave(*c);
}

void Wave::OnExitWave(Engine::Collider& other) {
    Rider* c = RiderBehind(other);
    if (!c) return;
    // Only the first matching entry goes, so a rider listed twice needs two exits. One who has
    // jumped stays listed until this exit.
    const auto it = std::find_if(surfingCharacters.begin(), surfingCharacters.end(),
                                 [c](const Engine::Ref<Rider>& s) { return s.Get() == c; });
    if (it == surfingCharacters.end()) return;
    c->IsSurfing(false);
    surfingCharacters.erase(it);
}

void Wave::SurfWave(Rider& character) {
    if (character.IsSurfing() || character.IsBumped() || character.IsPushed() || character.IsSwimming()) return;
    if (!character.IsCharging() || !surfDirection || !jumpPoint) return;
    const Engine::Transform& heading = character.Forward();
    const Vec3 toCrest = Engine::Normalized(jumpPoint->transform().Position() - heading.Position());
    // The crest must lie ahead of the rider; written as a negated test, it also turns away a NaN.
    if (!(glm::dot(toCrest, heading.Forward()) > 0.0f)) return;
    const Vec3 surf = surfDirection->transform().Forward();
    if (std::abs(SignedAngleAboutUp(heading.Forward(), surf)) > tuning->waveAngleThresholdToSurf + kAngleSlack) return;
    surfingCharacters.emplace_back(character);
    character.Surf();
    character.Impulse(surf * tuning->waveSurfForceForward, false);
    SurfStarted.Invoke(this, &character);
}

void Wave::JumpFromWave(Rider& character) {
    if (character.IsBumped() || character.IsPushed() || character.IsSwimming() || !character.IsSurfing()) return;
    // Surfing ends before the heading is checked, so a rider who reaches the crest too far off
    // line loses the surf and gets no jump.
    character.IsSurfing(false);
    if (!jumpPoint) return;
    const Vec3 heading = character.Forward().Forward();
    if (std::abs(SignedAngleAboutUp(heading, jumpPoint->transform().Forward())) >
        tuning->waveAngleThresholdToSurf + kAngleSlack)
        return;
    Engine::Log::Message(fmt::format("Character {} jumped from wave", character.CharacterName()));
    const GameConfig& config = *tuning;
    // The push follows the rider's own heading, not the jump point's axis: heading (0, 0, 1) with
    // a forward force of 6 and an upward force of 4 gives (0, 4, 6).
    character.Jump(heading * config.waveJumpForceForward + Engine::kUp * config.waveJumpForceUpwards);
    JumpedFrom.Invoke(this, &character);
}

void Wave::OnRoundOver() {
    GameEventsBehaviour::OnRoundOver();
    Vanish();
}

void Wave::OnPlayStop(bool win) {
    GameEventsBehaviour::OnPlayStop(win);
    Vanish();
}

void Wave::OnDestroy() {
    std::erase(LiveIn(gameObject().GetWorld()), this);
    StopLifetime();
    // The tween's callbacks use this wave, so the tween must end with it.
    _visualTween.Kill();
    GameEventsBehaviour::OnDestroy();
}

std::vector<Wave*>& Wave::LiveIn(Engine::World& world) {
    static const char key = 0;
    return world.OwnedInternal<std::vector<Wave*>>(&key);
}

const std::vector<Wave*>& Wave::Live() { return LiveIn(Engine::World::Current()); }

} // namespace Tumbledome
