/*
 * Maps a normalized scroll position to the anchors, pivot and offset of a content widget, and maps
 * drags back to that position. Setters, drags and a change of content or viewport all go through
 * NormalizedPosition, which clamps and stores the value and places the content at once.
 * ApplyInternal derives the placement from the stored value and the current sizes, so repeating it
 * in a layout pass is harmless. OnBeginDrag has to come before OnDrag, which measures from the
 * start recorded there.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/Widget.h"

#include <algorithm>

namespace Engine {

// Setting the stored value again places the new content at once; the value itself does not change,
// so no listener is called.
void ScrollView::Content(Widget* content) {
    content_ = content;
    NormalizedPosition(normalized_);
}

Widget* ScrollView::Viewport() const {
    Widget* viewport = viewport_.Get();
    return viewport ? viewport : GetComponent<Widget>();
}

void ScrollView::Viewport(Widget* viewport) {
    viewport_ = viewport;
    NormalizedPosition(normalized_);
}

Vec2 ScrollView::ContentSize() const {
    const Widget* content = content_.Get();
    if (!content) return Vec2{0.0f};
    Vec2 size = content->Size();
    // A fitting list may have grown since the last layout: count what it holds now.
    if (const auto* group = content->GetComponent<VerticalLayoutGroup>();
        group && group->Enabled() && group->fitHeightToContent)
        size.y = group->ContentHeight();
    return size;
}

Vec2 ScrollView::ScrollableSize() const {
    const Widget* viewport = Viewport();
    if (!viewport || !content_.Get()) return Vec2{0.0f};
    // Content 300 high in a viewport of 200 can scroll 100; content 150 high gives 0 rather than
    // -50 and stays pinned.
    return glm::max(ContentSize() - viewport->Size(), Vec2{0.0f});
}

void ScrollView::NormalizedPosition(Vec2 position) {
    const Vec2 clamped = glm::clamp(position, Vec2{0.0f}, Vec2{1.0f});
    const bool changed = clamped != normalized_;
    normalized_ = clamped;
    if (Widget* content = content_.Get()) {
        Widget::SyncTreeInternal(content->transform());
        ApplyInternal();
        content->ApplyToTransformInternal();
        Widget::ApplyTreeInternal(content->transform());
    }
    // Raised after the placement, so listeners find the content already moved. Without content the
    // value is still kept and reported.
    if (changed) onValueChanged.Invoke(normalized_);
}

void ScrollView::ApplyInternal() {
    Widget* content = content_.Get();
    Widget* viewport = Viewport();
    if (!content || !viewport) return;
    viewport->ClipChildren(true);
    const Vec2 scrollable = ScrollableSize();
    Vec2 anchorMin = content->AnchorMin();
    Vec2 anchorMax = content->AnchorMax();
    Vec2 pivot = content->Pivot();
    Vec2 anchored = content->AnchoredPosition();
    if (vertical) {
        anchorMin.y = anchorMax.y = pivot.y = 1.0f;
        // With 100 to scroll, position 1 gives an offset of 0 and position 0.25 gives 75.
        anchored.y = (1.0f - normalized_.y) * scrollable.y; // up by what is scrolled past
    }
    if (horizontal) {
        anchorMin.x = anchorMax.x = pivot.x = 0.0f;
        anchored.x = -normalized_.x * scrollable.x;
    }
    content->SetFieldsInternal(anchorMin, anchorMax, pivot, anchored, content->SizeDelta());
}

bool ScrollView::ViewportPoint(const PointerEventData& event, Vec2& local) const {
    const Widget* viewport = Viewport();
    return viewport && viewport->ScreenPointToLocalPoint(event.position, local);
}

void ScrollView::OnBeginDrag(const PointerEventData& event) {
    // Measured from the press, not from where the drag threshold was crossed, so the
    // content stays under the finger.
    PointerEventData press = event;
    press.position = event.pressPosition;
    Vec2 local;
    if (!ViewportPoint(press, local)) return;
    dragStartPointer_ = local;
    dragStartNormalized_ = normalized_;
}

void ScrollView::OnDrag(const PointerEventData& event) {
    Vec2 local;
    if (!ViewportPoint(event, local)) return;
    // The whole distance since the press, not the step since the last event, so clamping at an end
    // adds up no error. With 200 to scroll and a start at 1, moving up 50 gives 0.75, which
    // ApplyInternal turns back into an offset of 50.
    const Vec2 moved = local - dragStartPointer_;
    const Vec2 scrollable = ScrollableSize();
    // An axis that is switched off or has nothing to scroll keeps its value, which also avoids a
    // division by zero.
    Vec2 next = normalized_;
    // Content follows the finger: dragging up scrolls towards the bottom of the list.
    if (vertical && scrollable.y > 0.0f) next.y = dragStartNormalized_.y - moved.y / scrollable.y;
    if (horizontal && scrollable.x > 0.0f) next.x = dragStartNormalized_.x - moved.x / scrollable.x;
    NormalizedPosition(next);
}

} // namespace Engine
