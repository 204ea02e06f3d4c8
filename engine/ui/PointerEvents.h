#pragma once
// What a component receives about a pointer (a finger or the mouse), and the interfaces a
// component implements to receive it. PointerInput (PointerInput.h) routes each pointer
// to the components of the topmost widget under it or of its nearest ancestor that
// implements the interface, as long as they are enabled on an active object.
//
//   class Stick : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler {
//       void OnPointerDown(const PointerEventData& e) override { finger = e.pointerId; start = e.localPosition; }
//       void OnDrag(const PointerEventData& e) override { if (e.pointerId == finger) Move(e.localPosition); }
//       void OnPointerUp(const PointerEventData& e) override { if (e.pointerId == finger) Release(); }
//       bool UseDragThreshold() const override { return false; }
//   };
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class SceneObject;

/// The mouse's pointer id; touches use their finger ids (0, 1, ...).
inline constexpr int kMousePointerId = -1;

struct PointerEventData {
    int pointerId = kMousePointerId;
    Vec2 position{0.0f};      ///< screen pixels, origin bottom-left
    Vec2 delta{0.0f};         ///< screen pixels moved since the last event of this pointer
    Vec2 pressPosition{0.0f}; ///< screen pixels where it pressed
    /// `position` in the receiving component's widget rectangle (origin at its pivot, its
    /// own units); the screen position when the receiver has no widget.
    Vec2 localPosition{0.0f};
    bool dragging = false;         ///< a drag has begun for this press
    Ref<SceneObject> pointerPress; ///< object that took the press (may be absent)
    Ref<SceneObject> hit;          ///< topmost widget object under the pointer now (may be absent)
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    /// A pointer pressed over this widget (or a child without a handler of its own).
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    /// The pointer that pressed this component was released (wherever it is now), or its
    /// press was taken over by a drag elsewhere.
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    /// Pressed and released over this component without a drag taking the press away.
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    /// Every move of the pointer that pressed this component, once its drag has begun.
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnBeginDrag(const PointerEventData& event) {}
    virtual void OnEndDrag(const PointerEventData& event) {}
    /// Whether the drag begins only after the pointer moved PointerInput's threshold
    /// (true: taps stay taps) or at the first move (sticks and sliders).
    virtual bool UseDragThreshold() const { return true; }
};

} // namespace Engine
