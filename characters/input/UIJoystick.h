#pragma once
// The on-screen stick: a knob (`handle`) over a base (`background`) inside the joystick's
// own widget rectangle, which receives pointer press, drag and release. The stick
// publishes two observable values: `axis`, a vector of length at most 1 written on every
// drag, and `releaseButton`, true while a pointer holds the stick.
//
// One pointer holds it at a time: a second finger that presses the rectangle is ignored
// until the first lets go. A press alone never writes `axis`; the first drag does, and the
// release writes (0, 0). Disabling the component lets go as well and brings a dynamic or
// floating base back to where it was authored.
//
// The knob and the base are widgets under the joystick's rectangle, so their local
// positions and the pointer's local position share one space (origin at the rectangle's
// pivot, its own units).
//
//   auto& stick = root.AddComponent<UIJoystick>();   // inside a template build
//   stick.handle = knob;  stick.background = base;
//   stick.radius = 0.1f;  stick.radiusIsScreenPercent = true;
//   stick.axis = &joystickAxis;  stick.releaseButton = &joystickHeld;
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

#include <cstdint>

namespace Engine {
class SceneObject;
class Widget;
} // namespace Engine

namespace Kestrelworks::Internal::DataBank::BasicTypes {
class BoolData;
class Vector2Data;
} // namespace Kestrelworks::Internal::DataBank::BasicTypes

namespace Kestrelworks::Internal::VirtualInput::Components {

class UIJoystick : public Engine::Component,
                   public Engine::PointerDownHandler,
                   public Engine::DragHandler,
                   public Engine::PointerUpHandler {
public:
    // --- authored ------------------------------------------------------------------
    Engine::Ref<Engine::SceneObject> handle;     ///< the knob (optional: nothing moves without it)
    Engine::Ref<Engine::SceneObject> background; ///< the base (optional)
    bool radiusIsScreenPercent = false;          ///< `radius` is a fraction of the screen width
    /// Knob travel: units of the rectangle's local space, or a fraction of the screen
    /// width when `radiusIsScreenPercent`. Must be above 0.
    float radius = 0.0f;
    bool dynamic = false;  ///< a press moves the base (and the knob) under the finger
    bool floating = false; ///< a drag beyond the radius pulls the base along behind the finger
    DataBank::BasicTypes::BoolData* releaseButton = nullptr; ///< true while held (optional)
    DataBank::BasicTypes::Vector2Data* axis = nullptr;       ///< the output (optional)

    /// The knob's travel in the rectangle's local units. With `radiusIsScreenPercent` it is
    /// `radius` × the screen width in pixels, taken into the rectangle's units so that the
    /// knob travels that share of the screen however the canvas scales (on a canvas that
    /// does not scale, 0.1 on a 1080-pixel-wide screen is 108).
    float Radius() const;
    /// Sets `radius` (a scene binding entry point: a settings slider may tune it live).
    void DynamicSetRadiusValue(float r) { radius = r; }

    /// Lets go: knob back to the base's centre, `releaseButton` false, `axis` (0, 0), not
    /// touching. Called on release, and when the component is disabled; a variant may call
    /// it at other moments (see UISlingshotJoystick).
    virtual void ResetJoystick();

    // --- state (read-only) -----------------------------------------------------------
    /// A pointer holds the stick.
    bool Touching() const { return touching; }
    /// Id of the pointer that holds it (meaningful while Touching()).
    std::int32_t CurrentPointerId() const { return currentPointerId; }
    /// Current centre of the base in the rectangle's local coordinates.
    Engine::Vec2 ReferencePosition() const { return referencePosition; }
    /// The knob's local position when the component woke: the base's home.
    Engine::Vec3 StartPosition() const { return startPosition; }

    // --- pointer notifications (PointerInput) ----------------------------------------
    /// Takes hold of the stick unless another pointer already holds it. Does not write `axis`.
    void OnPointerDown(const Engine::PointerEventData& event) override;
    /// Moves the knob and writes `axis`; only for the pointer that holds the stick.
    void OnDrag(const Engine::PointerEventData& event) override;
    /// Lets go when the pointer that holds the stick is released.
    void OnPointerUp(const Engine::PointerEventData& event) override;
    /// A stick follows the finger from its first move: no drag threshold.
    bool UseDragThreshold() const override { return false; }

protected:
    void Awake() override;
    void OnDisable() override;

    /// Knob at `referencePosition` + delta, base at `referencePosition`.
    void Reposition(Engine::Vec2 delta);
    /// Whether this event comes from the pointer that holds the stick.
    bool IsHeldBy(const Engine::PointerEventData& event) const;
    /// The opening every drag shares: true with the travel radius in `r` when the event
    /// moves the stick (its pointer holds it and the radius is usable); with no usable
    /// radius the stick rests at its centre with a zero axis, and false.
    bool OpenDrag(const Engine::PointerEventData& event, float& r);
    /// The travel radius when it can be used; otherwise warns once and returns false.
    bool UsableRadius(float& r);
    /// Writes the output values when they are assigned.
    void WriteAxis(Engine::Vec2 value) const;
    void WriteReleaseButton(bool held) const;
    /// Base back at `startPosition`, centre with it.
    void ReturnHome();

    // Run-time state, set when the component wakes.
    Engine::Vec3 startPosition{0.0f};          ///< knob's local position at creation (x, y, 0)
    Engine::Vec2 referencePosition{0.0f};      ///< base centre, rectangle-local
    Engine::Ref<Engine::Widget> rectTransform; ///< the joystick's own rectangle
    bool touching = false;
    std::int32_t currentPointerId = 0;

private:
    bool _radiusWarned = false;
};

/// `v` scaled to unit length, or (0, 0) when it is (almost) zero.
Engine::Vec2 UnitOrZero(Engine::Vec2 v);

} // namespace Kestrelworks::Internal::VirtualInput::Components
