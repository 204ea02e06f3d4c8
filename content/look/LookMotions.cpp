/*
 * Both motions advance an accumulated value by unscaled time in LateUpdate, then write it to the
 * transform.
 */
#include "content/look/LookMotions.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

namespace Content {

void Spin::LateUpdate() {
    _angle = std::fmod(_angle + degreesPerSecond * Engine::Time::UnscaledDeltaTime(), 360.0f);
    // Sets the world rotation outright, replacing whatever the parent's turn gave this frame.
    transform().Rotation(Engine::EulerDegrees({0.0f, _angle, 0.0f}));
}

void Flicker::LateUpdate() {
    // Wraps after seven whole turns, where the second sine has made about 18.97, so neither
    // visibly jumps.
    _phase = std::fmod(_phase + Engine::Time::UnscaledDeltaTime() * 23.0f, 6.2831853f * 7.0f);
    // Two unrelated rates, so the flicker never looks like a steady pulse.
    const float f = 0.5f + 0.3f * std::sin(_phase) + 0.2f * std::sin(_phase * 2.71f + 1.3f);
    // `f` stays within 0 to 1, so a base of 0.12 ranges from 0.09 to 0.15.
    transform().LocalScale(Engine::Vec3{baseScale * (0.75f + 0.5f * f)});
    if (renderer) {
        if (auto material = renderer->material()) material->Emission({1.0f, 0.45f + 0.4f * f, 0.1f, 1.0f});
    }
}

} // namespace Content
