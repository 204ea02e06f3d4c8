#pragma once
// A minimal scrolling list: a content widget (a child of the viewport, usually with a
// fitting VerticalLayoutGroup) moved inside a viewport that clips pointers to itself.
// The position is normalized per axis: vertical 1 shows the top of the content, 0 its
// bottom; horizontal 0 shows its left edge, 1 its right. Dragging moves the content with
// the pointer, kept inside its range; there is no inertia or elastic overshoot.
//
// The scroll view pins the content to the viewport's top (and left, when scrolling
// sideways) and sets its position in every layout pass.
//
//   scroll.Content(&rows);  scroll.Viewport(&viewport);
//   Tweens::Vector2([&] { return scroll.NormalizedPosition(); },
//                   [&](Vec2 p) { scroll.NormalizedPosition(p); }, {x, 0.0f}, 0.1f);
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class Widget;

class ScrollView : public Component, public DragHandler {
public:
    bool horizontal = false;
    bool vertical = true;

    Widget* Content() const { return content_.Get(); }
    void Content(Widget* content);
    /// The clipping rectangle; this object's own widget when none is set.
    Widget* Viewport() const;
    void Viewport(Widget* viewport);

    /// Both axes, each 0..1 (values outside are clamped).
    Vec2 NormalizedPosition() const { return normalized_; }
    void NormalizedPosition(Vec2 position);
    float VerticalNormalizedPosition() const { return normalized_.y; }
    void VerticalNormalizedPosition(float y) { NormalizedPosition({normalized_.x, y}); }
    float HorizontalNormalizedPosition() const { return normalized_.x; }
    void HorizontalNormalizedPosition(float x) { NormalizedPosition({x, normalized_.y}); }
    /// How far the content reaches beyond the viewport, per axis, in canvas units (>= 0).
    Vec2 ScrollableSize() const;

    /// Raised with the new normalized position whenever it changes.
    CallbackList<Vec2> onValueChanged;

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

    /// Pins and places the content; called by the canvas's layout pass.
    void ApplyInternal();

private:
    Vec2 ContentSize() const;
    bool ViewportPoint(const PointerEventData& event, Vec2& local) const;

    Ref<Widget> content_;
    Ref<Widget> viewport_;
    Vec2 normalized_{0.0f, 1.0f};
    Vec2 dragStartPointer_{0.0f};
    Vec2 dragStartNormalized_{0.0f};
};

} // namespace Engine
