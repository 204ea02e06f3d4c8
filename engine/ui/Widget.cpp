#include "engine/ui/Widget.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

Vec2 Xy(Vec3 v) { return {v.x, v.y}; }

} // namespace

// --- parent and anchors -------------------------------------------------------------------

Widget::Frame Widget::Parent() const {
    const Transform* parent = transform().Parent();
    if (!parent) return {};
    // A canvas gives its own frame even when a widget sits beside it on the object.
    if (const Canvas* canvas = parent->gameObject().GetComponent<Canvas>()) return {canvas->Size(), Vec2{0.5f}, true};
    if (const Widget* widget = parent->gameObject().GetComponent<Widget>())
        return {widget->Size(), widget->Pivot(), true};
    return {};
}

Vec2 Widget::AnchorReferenceIn(const Frame& parent) const {
    if (!parent.valid) return Vec2{0.0f};
    const Vec2 parentMin = -parent.pivot * parent.size;
    return parentMin + parent.size * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Widget* Widget::ParentWidget() const {
    const Transform* parent = transform().Parent();
    return parent ? parent->gameObject().GetComponent<Widget>() : nullptr;
}

Canvas* Widget::GetCanvas() const { return gameObject().GetComponentInParent<Canvas>(); }

// --- syncing with the transform -----------------------------------------------------------

void Widget::SyncFromTransformInternal() const {
    const Vec2 current = Xy(transform().LocalPosition());
    if (!synced_) {
        // First contact: the transform's place, as it stands, is the widget's place.
        anchored_ = current - AnchorReference();
        applied_ = current;
        synced_ = true;
        return;
    }
    if (current != applied_) {
        anchored_ += current - applied_;
        applied_ = current;
    }
}

void Widget::ApplyToTransformInternal() { ApplyInFrameInternal(Parent()); }

void Widget::OnEnable() {
    // The canvas's pass leaves inactive parts alone, so whatever changed above this widget
    // while it was hidden (a parent's new size) is caught up here, before anyone reads its
    // place in the frame it appears in. A widget never placed yet is left to its first
    // setter or layout pass, which decide where it starts.
    if (!synced_) return;
    SyncFromTransformInternal();
    ApplyToTransformInternal();
}

Widget::Frame Widget::ApplyInFrameInternal(const Frame& parent) {
    if (const Canvas* canvas = GetComponent<Canvas>()) return {canvas->Size(), Vec2{0.5f}, true}; // places itself
    const Vec2 local = AnchorReferenceIn(parent) + anchored_;
    const Vec3 now = transform().LocalPosition();
    if (now.x != local.x || now.y != local.y) transform().LocalPosition({local.x, local.y, now.z});
    applied_ = local;
    synced_ = true;
    return {SizeIn(parent), pivot_, true};
}

void Widget::SyncTreeInternal(Transform& root, bool activeOnly) {
    for (Transform* child : root.Children()) {
        SceneObject& object = child->gameObject();
        if (activeOnly && !object.ActiveSelf()) continue;
        if (object.GetComponent<Canvas>()) continue;
        if (const Widget* w = object.GetComponent<Widget>()) w->SyncFromTransformInternal();
        SyncTreeInternal(*child, activeOnly);
    }
}

void Widget::ApplyTreeInternal(Transform& root) {
    for (Transform* child : root.Children()) {
        SceneObject& object = child->gameObject();
        if (object.GetComponent<Canvas>()) continue;
        if (Widget* w = object.GetComponent<Widget>()) w->ApplyToTransformInternal();
        ApplyTreeInternal(*child);
    }
}

template <class F>
void Widget::Relayout(F&& change) {
    // Children keep their anchored positions when this rectangle changes: take in any
    // moves made since the last layout first, then place everything again.
    SyncFromTransformInternal();
    SyncTreeInternal(transform());
    change();
    ApplyToTransformInternal();
    ApplyTreeInternal(transform());
}

void Widget::SetFieldsInternal(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchored, Vec2 sizeDelta) {
    SyncFromTransformInternal();
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    anchored_ = anchored;
    sizeDelta_ = sizeDelta;
}

// --- properties -----------------------------------------------------------------------------

void Widget::AnchorMin(Vec2 anchor) {
    Relayout([&] { anchorMin_ = anchor; });
}
void Widget::AnchorMax(Vec2 anchor) {
    Relayout([&] { anchorMax_ = anchor; });
}
void Widget::Anchors(Vec2 min, Vec2 max) {
    Relayout([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void Widget::Pivot(Vec2 pivot) {
    Relayout([&] { pivot_ = pivot; });
}
void Widget::SizeDelta(Vec2 delta) {
    Relayout([&] { sizeDelta_ = delta; });
}

Vec2 Widget::AnchoredPosition() const {
    SyncFromTransformInternal();
    return anchored_;
}

void Widget::AnchoredPosition(Vec2 position) {
    Relayout([&] { anchored_ = position; });
}

Vec2 Widget::OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }

void Widget::OffsetMin(Vec2 offset) {
    // Keep the upper-right corner: size and pivot position change together.
    const Vec2 offsetMax = OffsetMax();
    Relayout([&] {
        sizeDelta_ = offsetMax - offset;
        anchored_ = offset + sizeDelta_ * pivot_;
    });
}

Vec2 Widget::OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (Vec2{1.0f} - pivot_); }

void Widget::OffsetMax(Vec2 offset) {
    const Vec2 offsetMin = OffsetMin();
    Relayout([&] {
        sizeDelta_ = offset - offsetMin;
        anchored_ = offsetMin + sizeDelta_ * pivot_;
    });
}

// --- results --------------------------------------------------------------------------------

Vec2 Widget::Size() const {
    if (const Canvas* canvas = GetComponent<Canvas>()) return canvas->Size();
    return SizeIn(Parent());
}

Vec2 Widget::SizeIn(const Frame& parent) const {
    if (!parent.valid) return sizeDelta_;
    return (anchorMax_ - anchorMin_) * parent.size + sizeDelta_;
}

UiRect Widget::Rect() const {
    const Vec2 size = Size();
    const Vec2 pivot = GetComponent<Canvas>() ? Vec2{0.5f} : pivot_;
    return {-pivot * size, size};
}

std::array<Vec3, 4> Widget::WorldCorners() const {
    const UiRect r = Rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.min.x, r.min.y, 0.0f}), t.TransformPoint({r.min.x, r.Max().y, 0.0f}),
            t.TransformPoint({r.Max().x, r.Max().y, 0.0f}), t.TransformPoint({r.Max().x, r.min.y, 0.0f})};
}

UiRect Widget::ScreenRect() const {
    const auto corners = WorldCorners();
    Vec2 lo = Xy(corners[0]);
    Vec2 hi = lo;
    for (const Vec3& c : corners) {
        lo = glm::min(lo, Xy(c));
        hi = glm::max(hi, Xy(c));
    }
    return {lo, hi - lo};
}

bool Widget::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
    // The screen looks down the world z axis at a screen canvas: follow that line from
    // the screen point to the widget's plane.
    const Transform& t = transform();
    const Vec3 origin = t.Position();
    const Vec3 normal = t.Rotation() * kForward;
    if (std::fabs(normal.z) < 1e-6f) return false;
    const Vec3 start{screen.x, screen.y, 0.0f};
    const float along = glm::dot(origin - start, normal) / normal.z;
    const Vec3 hit = start + Vec3{0.0f, 0.0f, along};
    const Vec3 inLocal = t.InverseTransformPoint(hit);
    if (!std::isfinite(inLocal.x) || !std::isfinite(inLocal.y)) return false; // scaled to zero
    local = Xy(inLocal);
    return true;
}

bool Widget::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenPointToLocalPoint(screen, local) && Rect().Contains(local);
}

} // namespace Engine
