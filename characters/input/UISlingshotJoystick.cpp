#include "characters/input/UISlingshotJoystick.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

#include <algorithm>

namespace Kestrelworks::Internal::VirtualInput::Components {

using Engine::Vec2;
using Engine::Vec3;

namespace {

Engine::Rgba LerpColor(const Engine::Rgba& a, const Engine::Rgba& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return Engine::Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

void UISlingshotJoystick::Start() {
    if (lineRenderer) lineRendererPositions.resize(static_cast<std::size_t>(lineRenderer->PositionCount()));
}

void UISlingshotJoystick::OnEnable() {
    ReturnHome();
    ResetJoystick();
}

void UISlingshotJoystick::OnDisable() {
    // Unlike the plain stick, the knob and the axis stay where they are until the next
    // enabling resets them.
    WriteReleaseButton(false);
}

void UISlingshotJoystick::ResetJoystick() {
    UIJoystick::ResetJoystick();
    if (lineRenderer) lineRenderer->Enabled(false);
}

void UISlingshotJoystick::OnDrag(const Engine::PointerEventData& event) {
    float r = 0.0f;
    if (!OpenDrag(event, r)) return;
    const Vec2 p = event.localPosition;
    const Vec3 d{p - referencePosition, 0.0f};
    const Engine::Transform& own = transform();
    const Vec3 up = own.Up();
    const Vec3 right = own.Right();
    const Vec3 forward = own.Forward();

    // Only a pull toward the joystick's down side counts vertically. The part of d along
    // the up axis is either along it or against it, so the sign of the projection says
    // which, without an angle that rounding could push off zero.
    const float along = glm::dot(d, up);
    const Vec3 vertical = along < 0.0f ? up * along : Vec3{0.0f};
    // The sign of the angle from up to d about forward; zero counts as positive.
    const float s = glm::dot(forward, glm::cross(up, d)) >= 0.0f ? 1.0f : -1.0f;
    const Vec3 horizontal = right * glm::dot(d, right);

    const Vec2 value{s * std::clamp(glm::length(horizontal) / r, 0.0f, 1.0f),
                     std::clamp(glm::length(vertical) / r, 0.0f, 1.0f)};
    WriteAxis(value);

    // An upward pull keeps only its sideways part, so the knob slides along the base.
    const Vec3 pulled = vertical + horizontal;
    const Vec2 o{pulled.x, pulled.y};
    const Vec2 knob = referencePosition + UnitOrZero(o) * std::clamp(glm::length(o), 0.0f, r);
    if (handle) handle->transform().LocalPosition(Vec3{knob.x, knob.y, 0.0f});
    UpdateLine(knob, value);
}

void UISlingshotJoystick::UpdateLine(Vec2 knob, Vec2 axisValue) {
    if (!lineRenderer) return;
    const int count = lineRenderer->PositionCount();
    if (count < 2) return;
    lineRenderer->Enabled(true);
    const Vec3 from =
        background ? background->transform().LocalPosition() : Vec3{referencePosition.x, referencePosition.y, 0.0f};
    const Vec3 to = handle ? handle->transform().LocalPosition() : Vec3{knob.x, knob.y, 0.0f};
    // Sized when the component started; kept in step should the line's count change since.
    lineRendererPositions.resize(static_cast<std::size_t>(count));
    const float last = static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i) {
        lineRendererPositions[static_cast<std::size_t>(i)] = from + (to - from) * (static_cast<float>(i) / last);
    }
    lineRendererPositions.back() = to; // exactly the knob, whatever the rounding above
    lineRenderer->SetPositions(lineRendererPositions);
    const Engine::Rgba color = LerpColor(lineMinColor, lineMaxColor, glm::length(axisValue));
    lineRenderer->StartColor(color);
    lineRenderer->EndColor(color);
}

} // namespace Kestrelworks::Internal::VirtualInput::Components
