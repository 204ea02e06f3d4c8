/*
 * Turns queued presses, moves, releases and cancels into handler calls on widget components.
 * DispatchQueued lays out the world's canvases, then replays the queue in order. A press is
 * hit-tested front to back, and the walk up from the hit picks one component for press and click
 * and one for dragging. Both stay in pointers_ under the pointer's id until the release, so later
 * moves and the release go to them wherever the pointer is by then.
 */
#include "engine/ui/PointerInput.h"

#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Widget.h"

#include <utility>

namespace Engine {

namespace {

bool CatchesPointers(const SceneObject& object, const Widget& widget) {
    if (widget.RaycastTarget()) return true;
    const Image* image = object.GetComponent<Image>();
    return image && image->Enabled() && image->RaycastTarget();
}

// The last drawn widget under `screen` in the subtree of `t`: children are drawn over
// their parent and later siblings over earlier ones, so walk them backwards first.
SceneObject* HitIn(Transform& t, Vec2 screen, bool raycastsAllowed) {
    SceneObject& object = t.gameObject();
    if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) return nullptr;
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        // A group that ignores its parents can switch hits back on below one that turned them off,
        // so the walk goes on into the children even while raycastsAllowed is false.
        raycastsAllowed =
            group->IgnoreParentGroups() ? group->BlocksRaycasts() : raycastsAllowed && group->BlocksRaycasts();
    }
    const Widget* widget = object.GetComponent<Widget>();
    // Outside a clipping widget nothing below it can be hit, however far its children reach.
    const bool clipped = widget && widget->ClipChildren() && !widget->ContainsScreenPoint(screen);
    if (!clipped) {
        const auto& children = t.Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if ((*it)->gameObject().GetComponent<Canvas>()) continue; // another tree
            if (SceneObject* hit = HitIn(**it, screen, raycastsAllowed)) return hit;
        }
    }
    if (raycastsAllowed && widget && widget->Enabled() && CatchesPointers(object, *widget) &&
        widget->ContainsScreenPoint(screen))
        return &object;
    return nullptr;
}

// The first enabled component from `start` up whose class fits `Fits`.
template <class Fits>
Component* FindUp(SceneObject* start, Fits fits) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->Parent()) {
        for (const auto& c : t->gameObject().ComponentsInternal()) {
            // A disabled handler is passed over, so the event can reach one further up; among
            // several on one object the first in component order wins.
            if (c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
            if (fits(c.get())) return c.get();
        }
    }
    return nullptr;
}

template <class Handler>
Component* FindHandler(SceneObject* start) {
    return FindUp(start, [](Component* c) { return dynamic_cast<Handler*>(c) != nullptr; });
}

// Calls `call` on `receiver` as a Handler, if it is one and still enabled; guarded.
template <class Handler, class Call>
void Deliver(Component* receiver, const char* what, Call&& call) {
    // Checked at each delivery, since a handler called earlier for the same event may have
    // disabled or destroyed this receiver. The callers' lambdas dereference their receiver only
    // past this null test.
    if (!receiver || receiver->IsDestroyRequested() || !receiver->IsActiveAndEnabled()) return;
    auto* handler = dynamic_cast<Handler*>(receiver);
    if (!handler) return;
    Guarded(what, [&] { call(*handler); });
}

} // namespace

PointerInput::PointerInput(World& world) : world_(world) { world_.AddSystem(this); }

PointerInput::~PointerInput() { world_.RemoveSystem(this); }

void PointerInput::Press(int pointerId, Vec2 screen) { queue_.push_back({Kind::Press, pointerId, screen}); }
void PointerInput::Move(int pointerId, Vec2 screen) { queue_.push_back({Kind::Move, pointerId, screen}); }
void PointerInput::Release(int pointerId, Vec2 screen) { queue_.push_back({Kind::Release, pointerId, screen}); }
void PointerInput::Cancel(int pointerId) { queue_.push_back({Kind::Cancel, pointerId, Vec2{0.0f}}); }

void PointerInput::OnInput() { DispatchQueued(); }

void PointerInput::DispatchQueued() {
    if (queue_.empty()) return;
    Canvas::LayoutAll(world_, Screen::Size());
    // Handlers may queue more input; that waits for the next dispatch.
    const std::vector<Queued> events = std::exchange(queue_, {});
    for (const Queued& e : events) {
        switch (e.kind) {
        case Kind::Press:
            DoPress(e.pointerId, e.position);
            break;
        case Kind::Move:
            DoMove(e.pointerId, e.position);
            break;
        case Kind::Release:
            DoRelease(e.pointerId, e.position, false);
            break;
        case Kind::Cancel:
            DoRelease(e.pointerId, Vec2{0.0f}, true);
            break;
        }
    }
}

SceneObject* PointerInput::Raycast(Vec2 screen) const {
    const std::vector<Canvas*> canvases = Canvas::ScreenCanvases(world_);
    // The last in the list is drawn on top: with sort orders 0, 5, 5 the later-enabled 5 is tested
    // first and the 0 last.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (SceneObject* hit = HitIn((*it)->transform(), screen, true)) return hit;
    }
    return nullptr;
}

PointerEventData PointerInput::MakeEvent(int id, const Pointer& p, Vec2 screen, Vec2 delta) const {
    PointerEventData e;
    e.pointerId = id;
    e.position = screen;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.localPosition = screen;
    e.dragging = p.dragging;
    if (Component* press = p.press.Get()) e.pointerPress = &press->gameObject();
    return e;
}

// Takes the event by value, so the pressed and the dragged component, which may sit on different
// widgets, each get a local position of their own.
PointerEventData PointerInput::For(const Component& receiver, PointerEventData event) {
    if (const Widget* widget = receiver.GetComponent<Widget>()) {
        Vec2 local;
        if (widget->ScreenPointToLocalPoint(event.position, local)) event.localPosition = local;
    }
    return event;
}

void PointerInput::DoPress(int id, Vec2 screen) {
    // A press of a pointer still down means its release was lost: end that press first.
    if (pointers_.contains(id)) DoRelease(id, screen, true);
    SceneObject* hit = Raycast(screen);
    TextInput::PointerPressedInternal(hit);
    Pointer p;
    p.pressPosition = screen;
    p.position = screen;
    // A component that handles only clicks takes the press too: DoRelease clicks nothing but the
    // component stored here.
    Component* press = FindUp(hit, [](Component* c) {
        return dynamic_cast<PointerDownHandler*>(c) != nullptr || dynamic_cast<PointerClickHandler*>(c) != nullptr;
    });
    p.press = press;
    // Searched apart from the press, so a button inside a scrolling area can hold the press while
    // the area waits for a drag.
    p.drag = FindHandler<DragHandler>(hit);
    pointers_[id] = p;
    PointerEventData e = MakeEvent(id, p, screen, Vec2{0.0f});
    e.hit = hit;
    Deliver<PointerDownHandler>(press, "OnPointerDown",
                                [&](PointerDownHandler& h) { h.OnPointerDown(For(*press, e)); });
}

void PointerInput::DoMove(int id, Vec2 screen) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return; // hovering is not tracked
    Pointer& p = it->second;
    const Vec2 delta = screen - p.position;
    p.position = screen;
    Component* drag = p.drag.Get();
    if (drag && !p.dragging) {
        const auto* handler = dynamic_cast<const DragHandler*>(drag);
        const Vec2 moved = screen - p.pressPosition;
        // Measured from the press, not from the last move, and compared as squares: with a
        // threshold of 10, two moves of (3, 4) add up to (6, 8), 36 + 64 = 100, and the second one
        // begins the drag.
        if (!handler->UseDragThreshold() || glm::dot(moved, moved) >= dragThreshold * dragThreshold) {
            p.dragging = true;
            Component* press = p.press.Get();
            // A component that is both keeps its press and can still be clicked when the drag
            // ends.
            if (press && press != drag) {
                // The drag takes the press over: the pressed button lets go without a click.
                const PointerEventData up = MakeEvent(id, p, screen, delta);
                Deliver<PointerUpHandler>(press, "OnPointerUp",
                                          [&](PointerUpHandler& h) { h.OnPointerUp(For(*press, up)); });
                // Cleared only after the event above was built, which still names it; DoRelease
                // then finds no press and sends no second OnPointerUp.
                p.press = nullptr;
                p.eligibleForClick = false;
            }
            const PointerEventData begin = MakeEvent(id, p, screen, delta);
            Deliver<DragHandler>(drag, "OnBeginDrag", [&](DragHandler& h) { h.OnBeginDrag(For(*drag, begin)); });
        }
    }
    // The move that begins the drag is delivered here as well, with only its own delta.
    if (p.dragging && drag) {
        const PointerEventData e = MakeEvent(id, p, screen, delta);
        Deliver<DragHandler>(drag, "OnDrag", [&](DragHandler& h) { h.OnDrag(For(*drag, e)); });
    }
}

void PointerInput::DoRelease(int id, Vec2 screen, bool cancelled) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    if (cancelled) {
        // Cancel queues no real position, so the last known one is used.
        screen = it->second.position;
    } else if (screen != it->second.position) {
        DoMove(id, screen); // the drag sees where the pointer let go
        it = pointers_.find(id);
    }
    // Copied and erased before the calls below, which work from the copy while the pointer id is
    // already free again.
    const Pointer p = it->second;
    pointers_.erase(it);
    SceneObject* hit = cancelled ? nullptr : Raycast(screen);
    PointerEventData e = MakeEvent(id, p, screen, Vec2{0.0f});
    e.hit = hit;
    Component* press = p.press.Get();
    Deliver<PointerUpHandler>(press, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(For(*press, e)); });
    // The nearest click handler above the release point must be the one pressed: press a button's
    // label, release on its image, and both lead up to the same button.
    if (!cancelled && press && p.eligibleForClick && FindHandler<PointerClickHandler>(hit) == press) {
        Deliver<PointerClickHandler>(press, "OnPointerClick",
                                     [&](PointerClickHandler& h) { h.OnPointerClick(For(*press, e)); });
    }
    // Comes after the up and the click, also on a cancel; a drag that never began gets no end.
    if (Component* drag = p.drag.Get(); drag && p.dragging) {
        Deliver<DragHandler>(drag, "OnEndDrag", [&](DragHandler& h) { h.OnEndDrag(For(*drag, e)); });
    }
}

} // namespace Engine
