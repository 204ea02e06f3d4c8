/*
 * Rewrites an object's own transform each frame from settings, the clock or another object. The
 * two classes that track another object take a baseline in Start, and their Update leaves the
 * transform alone while that object is missing.
 */
#include "foundation/helpers/TransformBehaviours.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <cmath>

namespace Tumbledome {

void AutoRotate::Update() {
    // The frame time makes speed degrees per second: axis y 1, speed y 90 and a 0.02 s frame turn
    // by 1.8 degrees.
    const Engine::Quat q = Engine::EulerDegrees(axis * speed * Engine::Time::DeltaTime());
    if (local) {
        transform().LocalRotation(transform().LocalRotation() * q);
    } else {
        transform().Rotation(transform().Rotation() * q);
    }
}

void FixedRotation::Update() {
    transform().Rotation(useForward ? Engine::LookRotation(forward, Engine::kUp) : Engine::EulerDegrees(rotation));
}

void FollowPosition::Start() { _startPosition = transform().Position(); }

void FollowPosition::Update() {
    Engine::SceneObject* target = follow.Get();
    if (!target) return;
    const Engine::Vec3 p = target->transform().Position();
    // Axes not followed are written back to their start value every frame, which undoes other
    // movement there.
    transform().Position(
        {followX ? p.x : _startPosition.x, followY ? p.y : _startPosition.y, followZ ? p.z : _startPosition.z});
}

void AdjustPositionFromScale::Start() {
    Engine::SceneObject* ref = reference.Get();
    if (!ref) return;
    _startPositionDelta = transform().Position() - ref->transform().Position();
    _referenceScale = ref->transform().LossyScale();
}

void AdjustPositionFromScale::Update() {
    Engine::SceneObject* ref = reference.Get();
    if (!ref) return;
    const Engine::Vec3 scale = ref->transform().LossyScale();
    // An axis not followed, or with a starting scale of zero, gets 1, so nothing is divided by
    // zero.
    auto ratio = [](bool followed, float now, float start) { return followed && start != 0.0f ? now / start : 1.0f; };
    _scaleDelta = {ratio(followX, scale.x, _referenceScale.x), ratio(followY, scale.y, _referenceScale.y),
                   ratio(followZ, scale.z, _referenceScale.z)};
    // With the reference at x 2, an offset of 1 and a scale grown from 1 to 2, x becomes (2 + 1) *
    // 2 = 6.
    _pos = (ref->transform().Position() + _startPositionDelta) * _scaleDelta;
    transform().Position(_pos);
}

} // namespace Tumbledome

void ScalePingPong::Update() {
    const float t = static_cast<float>(Engine::Time::TimeSinceStart()) * speed;
    // Ping-pong of length 1: rises 0 → 1 over one unit, falls back over the next.
    const float cycle = t - 2.0f * std::floor(t / 2.0f);
    // For t = 3.5 the cycle is 1.5 and p is 0.5, on the way down.
    const float p = cycle <= 1.0f ? cycle : 2.0f - cycle;
    transform().LocalScale(minScale + (maxScale - minScale) * p);
}
