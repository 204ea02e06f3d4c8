#include "characters/input/UIJoystick.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Widget.h"
#include "foundation/databank/DataTypes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Kestrelworks::Internal::VirtualInput::Components {

using Engine::Vec2;
using Engine::Vec3;

Vec2 UnitOrZero(Vec2 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec2{0.0f};
}

namespace {

Vec3 Flat(Vec2 v) { return Vec3{v.x, v.y, 0.0f}; }

} // namespace

void UIJoystick::Awake() {
    rectTransform = GetComponent<Engine::Widget>();
    const Vec3 knob = handle ? handle->transform().LocalPosition() : Vec3{0.0f};
    referencePosition = Vec2{knob.x, knob.y};
    startPosition = Vec3{knob.x, knob.y, 0.0f};
    touching = false;
}

float UIJoystick::Radius() const {
    if (!radiusIsScreenPercent) return radius;
    // The share of the screen is measured in pixels, but the knob moves in the rectangle's
    // units: on a canvas that scales with the screen the two differ by its scale factor.
    // For a screen canvas the rectangle's world scale is exactly pixels per local unit.
    float pixelsPerUnit = 1.0f;
    if (rectTransform) {
        const float scale = std::abs(rectTransform->transform().LossyScale().x);
        if (scale > 1e-6f) pixelsPerUnit = scale;
    }
    return radius * Engine::Screen::Width() / pixelsPerUnit;
}

bool UIJoystick::UsableRadius(float& r) {
    r = Radius();
    if (r > 0.0f && std::isfinite(r)) return true;
    if (!_radiusWarned) {
        _radiusWarned = true;
        Engine::Log::Warning(fmt::format("Joystick '{}': radius must be above 0, got {} (radius {}{}); the stick "
                                         "stays centred",
                                         gameObject().Name(), r, radius,
                                         radiusIsScreenPercent ? " of the screen width" : ""),
                             Engine::LogCategory::Ui);
    }
    return false;
}

bool UIJoystick::IsHeldBy(const Engine::PointerEventData& event) const {
    return touching && event.pointerId == currentPointerId;
}

void UIJoystick::WriteAxis(Vec2 value) const {
    if (axis) axis->Value(value);
}

void UIJoystick::WriteReleaseButton(bool held) const {
    if (releaseButton) releaseButton->Value(held);
}

void UIJoystick::OnPointerDown(const Engine::PointerEventData& event) {
    if (touching) return;
    touching = true;
    currentPointerId = event.pointerId;
    WriteReleaseButton(true);
    if (dynamic) {
        referencePosition = event.localPosition;
        Reposition(Vec2{0.0f});
    }
    // The axis waits for the first drag: a tap must not steer.
}

bool UIJoystick::OpenDrag(const Engine::PointerEventData& event, float& r) {
    if (!IsHeldBy(event)) return false;
    if (UsableRadius(r)) return true;
    WriteAxis(Vec2{0.0f});
    Reposition(Vec2{0.0f});
    return false;
}

void UIJoystick::OnDrag(const Engine::PointerEventData& event) {
    float r = 0.0f;
    if (!OpenDrag(event, r)) return;
    const Vec2 p = event.localPosition;
    const Vec2 d = p - referencePosition;
    const float m = glm::length(d);
    const Vec2 offset = UnitOrZero(d) * std::clamp(m, 0.0f, r);
    // No dead zone: the smallest move already steers.
    WriteAxis(offset / r);
    if (floating && m > r) {
        // The centre slides to the point at distance r from the finger on the segment back
        // toward the old centre, so the knob below stays under the finger.
        const float t = r / m;
        referencePosition = p + (referencePosition - p) * t;
    }
    Reposition(offset);
}

void UIJoystick::OnPointerUp(const Engine::PointerEventData& event) {
    if (!IsHeldBy(event)) return;
    ResetJoystick();
}

void UIJoystick::Reposition(Vec2 delta) {
    if (handle) handle->transform().LocalPosition(Flat(referencePosition + delta));
    if (background) background->transform().LocalPosition(Flat(referencePosition));
}

void UIJoystick::ResetJoystick() {
    if (handle) handle->transform().LocalPosition(Flat(referencePosition));
    WriteReleaseButton(false);
    WriteAxis(Vec2{0.0f});
    touching = false;
}

void UIJoystick::ReturnHome() {
    referencePosition = Vec2{startPosition.x, startPosition.y};
    if (background) background->transform().LocalPosition(startPosition);
}

void UIJoystick::OnDisable() {
    ReturnHome();
    ResetJoystick();
}

} // namespace Kestrelworks::Internal::VirtualInput::Components
