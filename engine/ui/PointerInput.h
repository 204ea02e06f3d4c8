#pragma once
// Routes pointer presses, moves and releases (mouse and touches, by pointer id) to the
// widgets of the world's screen canvases.
//
// Events are queued as they come (Press/Move/Release) and dispatched in arrival order in
// the input phase of the next frame, after a layout of every canvas for Screen::Size().
// For one pointer:
//   press    the topmost widget under it is found: canvases by sortOrder (highest first),
//            inside a canvas the last drawn (children over parents, later siblings over
//            earlier ones); a widget can be hit when it is enabled, on an active object,
//            catches pointers (Widget::RaycastTarget or an enabled Image with RaycastTarget),
//            no canvas group above it stops raycasts and no clipping parent cuts it off.
//            From that widget up, the first component that takes presses (PointerDownHandler
//            or PointerClickHandler) gets OnPointerDown; the first DragHandler becomes the
//            drag target.
//   move     once the pointer has moved the drag threshold (or at once when the drag target
//            does not use it) the drag target gets OnBeginDrag and then OnDrag for every
//            move; when the drag target is not the press target, the press target gets
//            OnPointerUp and loses its click (a list's drag wins over a button in it).
//   release  OnPointerUp to the press target, OnPointerClick when the release is over the
//            same press target, then OnEndDrag to a dragging target.
// Each pointer id is tracked on its own, so one finger on the stick and another on a
// button do not disturb each other. A press of an id that is already down releases it
// first. Every call into a component is guarded.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEvents.h"

#include <map>
#include <vector>

namespace Engine {

class Component;
class SceneObject;
class Widget;

class PointerInput : public FrameSystem {
public:
    /// Registers with `world` (which must outlive it) and unregisters when destroyed.
    explicit PointerInput(World& world);
    ~PointerInput() override;
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    /// Screen pixels (origin bottom-left) a pointer must move before a drag that uses the
    /// threshold begins.
    float dragThreshold = 10.0f;

    /// Queue an event for the next input phase.
    void Press(int pointerId, Vec2 screen);
    void Move(int pointerId, Vec2 screen);
    void Release(int pointerId, Vec2 screen);
    /// The pointer is gone without a release (a touch cancelled by the system): its press
    /// target gets OnPointerUp, nobody a click.
    void Cancel(int pointerId);

    /// Dispatches the queued events now (the input phase does it every frame).
    void DispatchQueued();

    /// The topmost widget object under a screen point that pointers can hit, or null.
    /// Uses the current layout.
    SceneObject* Raycast(Vec2 screen) const;
    /// Whether this pointer is down.
    bool IsPressed(int pointerId) const { return pointers_.contains(pointerId); }

    void OnInput() override;
    void OnObjectDestroyed(SceneObject&) override {}

private:
    enum class Kind { Press, Move, Release, Cancel };
    struct Queued {
        Kind kind;
        int pointerId;
        Vec2 position;
    };
    struct Pointer {
        Ref<Component> press; ///< took the press (down or click handler)
        Ref<Component> drag;  ///< drag target
        Vec2 pressPosition{0.0f};
        Vec2 position{0.0f};
        bool dragging = false;
        bool eligibleForClick = true;
    };

    void DoPress(int id, Vec2 screen);
    void DoMove(int id, Vec2 screen);
    void DoRelease(int id, Vec2 screen, bool cancelled);
    PointerEventData MakeEvent(int id, const Pointer& p, Vec2 screen, Vec2 delta) const;
    /// Fills in the receiver's local position.
    static PointerEventData For(const Component& receiver, PointerEventData event);

    World& world_;
    std::vector<Queued> queue_;
    std::map<int, Pointer> pointers_;
};

} // namespace Engine
