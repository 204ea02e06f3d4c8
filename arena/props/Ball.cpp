/*
 * Runs a ball's pulse, speed trail and explosion, and keeps a list of balls for each world. Awake
 * adds the ball to its own world's list and OnDestroy removes it; Live reads the list of the
 * current world. Smash switches the trail on and Update switches it off once the body is slow
 * enough, while contacts lead to Bump.
 */
#include "arena/props/Ball.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/extensions/ParticleSystemExtensions.h"

namespace Tumbledome {

namespace {

constexpr float kHalf = 0.25f;
constexpr float kEffectSeconds = 5.0f;

} // namespace

void Ball::Awake() {
    LiveIn(gameObject().GetWorld()).push_back(this);
    _rb = GetComponent<Engine::Rigidbody>();
    if (trail) trail->Emitting(false);
    if (explosionFx) explosionFx->SetActive(false);
}

void Ball::OnDestroy() { std::erase(LiveIn(gameObject().GetWorld()), this); }

std::vector<Ball*>& Ball::LiveIn(Engine::World& world) {
    // Only the address of key matters: it identifies this list in any world, and its value is
    // never read.
    static const char key = 0;
    return world.OwnedInternal<std::vector<Ball*>>(&key);
}

const std::vector<Ball*>& Ball::Live() { return LiveIn(Engine::World::Current()); }

void Ball::Update() {
    if (trail && trail->Emitting() && _rb && glm::length(_rb->Velocity()) <= tuning->ballMinTrailVelocity)
        trail->Emitting(false);
}

void Ball::OnCollisionEnter(const Engine::Collision&) { Bump(); }

void Ball::Bump() {
    if (!bump) return;
    // Completing the old pulse puts the scale back at rest before base is read; a hit halfway
    // would otherwise make the swollen size the new rest size.
    if (_bumpTw.IsActive()) _bumpTw.Kill(true);
    Engine::Transform& t = bump->transform();
    const Engine::Vec3 base = t.LocalScale();
    _bumpTw = Engine::Tweens::Sequence();
    _bumpTw.Insert(0.0f, Engine::Tweens::Scale(t, base * tuning->ballBumpMultiplier, kHalf));
    _bumpTw.Insert(kHalf, Engine::Tweens::Scale(t, base, kHalf));
    _bumpTw.SetLink(*this);
}

void Ball::Smash(Engine::Vec3 direction, float force) {
    // The impulse's change of velocity, made now rather than queued for the next step: the
    // trail check of this very frame must already see the ball fast.
    if (_rb) _rb->Velocity(_rb->Velocity() + direction * (force / _rb->Mass()));
    if (trail) trail->Emitting(true);
}

void Ball::Kill() {
    _bumpTw.Kill();
    Engine::World& world = gameObject().GetWorld();
    if (Engine::SceneObject* fx = explosionFx.Get()) {
        // Detached first, since the ball's object is destroyed below and would take a child effect
        // with it.
        fx->transform().SetParent(nullptr, true);
        fx->SetActive(true);
        Extensions::SceneObjectExtensions::PlayParticleEffects(*fx);
        world.Destroy(fx, kEffectSeconds);
    }
    world.Destroy(&gameObject());
}

} // namespace Tumbledome
