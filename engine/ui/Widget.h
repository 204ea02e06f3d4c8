#pragma once
// A widget rectangle: where a piece of interface sits inside its parent's rectangle.
//
// Anchors (AnchorMin, AnchorMax, each 0..1 of the parent's rectangle) mark the part of the
// parent the widget follows; equal anchors pin it to a point, different ones stretch it.
// Its size is (AnchorMax - AnchorMin) × parent size + SizeDelta. Its pivot (0..1 of its own
// rectangle) is the point placed at AnchoredPosition from the anchor point (the anchors'
// rectangle's point at the pivot's fraction). Units are canvas units: the canvas scales
// them to pixels (Canvas.h), so a layout made for the reference resolution holds at
// others.
//
// The widget's transform is its real place: its local position is the pivot's position
// relative to the parent's pivot, in the parent's units, so for a screen canvas a widget's
// world position is its pivot in screen pixels and world corners are screen points.
// Layout (Canvas::Layout, and every setter here) writes that local position from the
// anchored position; game code may also move the transform itself (a joystick knob, a
// tween), which shifts the anchored position by the same amount.
//
//   auto& stick = object.AddComponent<Widget>();
//   stick.AnchorMin({0, 0}); stick.AnchorMax({0, 0}); stick.Pivot({0.5f, 0.5f});
//   stick.SizeDelta({300, 300}); stick.AnchoredPosition({220, 220});
//   stick.RaycastTarget(true);
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <array>

namespace Engine {

class Canvas;

/// A rectangle: lower-left corner and size.
struct UiRect {
    Vec2 min{0.0f};
    Vec2 size{0.0f};

    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    /// Inside or on the border.
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

class Widget : public Component {
public:
    // --- layout properties (canvas units) ---------------------------------------------
    Vec2 AnchorMin() const { return anchorMin_; }
    void AnchorMin(Vec2 anchor);
    Vec2 AnchorMax() const { return anchorMax_; }
    void AnchorMax(Vec2 anchor);
    /// Both anchors at once.
    void Anchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return pivot_; }
    void Pivot(Vec2 pivot);
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SizeDelta(Vec2 delta);
    /// The pivot's offset from the anchor point.
    Vec2 AnchoredPosition() const;
    void AnchoredPosition(Vec2 position);
    /// Offsets of the lower-left / upper-right corner from the lower-left / upper-right
    /// anchor; setting one keeps the other corner where it is.
    Vec2 OffsetMin() const;
    void OffsetMin(Vec2 offset);
    Vec2 OffsetMax() const;
    void OffsetMax(Vec2 offset);

    // --- results ----------------------------------------------------------------------
    /// Size in own units.
    Vec2 Size() const;
    /// The rectangle in own local coordinates (origin at the pivot).
    UiRect Rect() const;
    /// Corners in world space: lower-left, upper-left, upper-right, lower-right. For a
    /// screen canvas these are screen pixels (z = 0 unless moved).
    std::array<Vec3, 4> WorldCorners() const;
    /// The screen-aligned rectangle around the world corners.
    UiRect ScreenRect() const;
    /// The screen point in own local coordinates (origin at the pivot, own units); false
    /// when the widget is turned edge-on to the screen.
    bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // --- pointer ----------------------------------------------------------------------
    /// Catches pointers by itself (widgets with an Image catch them through the image).
    bool RaycastTarget() const { return raycastTarget_; }
    void RaycastTarget(bool value) { raycastTarget_ = value; }
    /// Pointers outside this rectangle do not reach its children (a scroll view's viewport).
    bool ClipChildren() const { return clipChildren_; }
    void ClipChildren(bool value) { clipChildren_ = value; }

    /// The widget of the parent object, or null.
    Widget* ParentWidget() const;
    /// The canvas this widget is laid out in (nearest above, or on its own object), or null.
    Canvas* GetCanvas() const;

    // --- engine-internal (Canvas, layout groups, scroll views) -------------------------
    /// Takes a move of the transform made by others into the anchored position.
    void SyncFromTransformInternal() const;
    /// Writes the transform's local position from the anchored position.
    void ApplyToTransformInternal();
    /// The rectangle a widget's children are laid out in: its size and pivot.
    struct Frame {
        Vec2 size{0.0f};
        Vec2 pivot{0.5f};
        bool valid = false;
    };
    /// The layout pass's form of ApplyToTransformInternal: the parent's frame comes from
    /// the pass, which goes top down, instead of being worked out again up the parent
    /// chain for every widget. Returns this widget's own frame for its children.
    Frame ApplyInFrameInternal(const Frame& parent);
    /// Sets layout fields without re-laying-out (inside a layout pass, after a sync).
    void SetFieldsInternal(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchored, Vec2 sizeDelta);
    /// Syncs / applies every widget of the subtree below `root` (not into nested canvases;
    /// `activeOnly` leaves inactive objects and what is below them out of the sync).
    static void SyncTreeInternal(Transform& root, bool activeOnly = false);
    static void ApplyTreeInternal(Transform& root);

protected:
    void OnEnable() override;

private:
    Frame Parent() const;
    /// The anchor point in the parent's local coordinates (relative to its pivot).
    Vec2 AnchorReference() const { return AnchorReferenceIn(Parent()); }
    Vec2 AnchorReferenceIn(const Frame& parent) const;
    Vec2 SizeIn(const Frame& parent) const;
    /// Syncs this subtree, runs `change`, then applies the subtree.
    template <class F>
    void Relayout(F&& change);

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 sizeDelta_{100.0f};
    mutable Vec2 anchored_{0.0f};
    mutable Vec2 applied_{0.0f}; ///< local position last written or seen
    mutable bool synced_ = false;
    bool raycastTarget_ = false;
    bool clipChildren_ = false;
};

} // namespace Engine
