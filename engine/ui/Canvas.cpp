#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Enabled canvases in enabling order; several worlds' canvases may be listed (tests).
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

} // namespace

void Canvas::OnEnable() {
    auto& all = EnabledCanvases();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

void Canvas::LateUpdate() {
    // Nobody sees an unwatched world's interface: it is laid out once, so that its rectangles
    // exist, and then only when watched. Play never reads a layout (presses come as code).
    if (laidOut_ && !gameObject().GetWorld().Presented()) return;
    Layout(Screen::Size());
}

float Canvas::ScaleFactorFor(Vec2 screen) const {
    if (renderMode == CanvasRenderMode::WorldSpace) return 1.0f;
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(constantScaleFactor, 1e-4f);
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    // Blending in log space makes a screen twice as wide and half as high come out even.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::Layout(Vec2 screen) {
    Transform& t = transform();
    const bool overlay = renderMode == CanvasRenderMode::ScreenSpaceOverlay;
    const float scale = overlay ? ScaleFactorFor(screen) : 1.0f;
    const Vec2 size = overlay ? screen / scale : worldSize;
    // Hidden screens make up most of the tree. They are laid out with the rest on the first
    // pass and whenever the canvas's own rectangle changes; otherwise only the active part
    // is, and a widget that becomes active catches up at once (Widget::OnEnable).
    const bool everything = !laidOut_ || scale != scale_ || size != size_;
    laidOut_ = true;
    // Take in moves made by game code before the frame changes under the widgets.
    Widget::SyncTreeInternal(t, !everything);
    scale_ = scale;
    size_ = size;
    if (overlay) {
        // Written only on change: a transform's version moves with every write, and
        // everything below the canvas would look moved every frame.
        const Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
        const Vec3 scale3{scale_, scale_, 1.0f};
        if (t.LocalPosition() != centre) t.LocalPosition(centre);
        if (t.LocalRotation() != kIdentity) t.LocalRotation(kIdentity);
        if (t.LocalScale() != scale3) t.LocalScale(scale3);
    }
    LayoutChildren(t, Widget::Frame{size_, Vec2{0.5f}, true}, !everything);
}

void Canvas::LayoutChildren(Transform& parent, const Widget::Frame& given, bool activeOnly) {
    SceneObject& object = parent.gameObject();
    Widget::Frame frame = given;
    if (auto* group = object.GetComponent<VerticalLayoutGroup>(); group && group->IsActiveAndEnabled()) {
        group->ArrangeInternal();
        // A group may fit its own height to its content: its children see the new size.
        if (const Widget* own = object.GetComponent<Widget>(); own && frame.valid && !object.GetComponent<Canvas>())
            frame.size = own->Size();
    }
    if (auto* scroll = object.GetComponent<ScrollView>(); scroll && scroll->IsActiveAndEnabled()) {
        scroll->ApplyInternal();
    }
    for (Transform* child : parent.Children()) {
        SceneObject& childObject = child->gameObject();
        if (activeOnly && !childObject.ActiveSelf()) continue;
        if (childObject.GetComponent<Canvas>()) continue; // not part of this tree
        // A child without a widget has no rectangle: its own children are laid out as
        // they would be on their own (Widget::Parent).
        Widget* widget = childObject.GetComponent<Widget>();
        LayoutChildren(*child, widget ? widget->ApplyInFrameInternal(frame) : Widget::Frame{}, activeOnly);
    }
}

void Canvas::LayoutAll(const World& world, Vec2 screen) {
    // Walked from a copy: a layout callback cannot change the list, but be safe against
    // re-entry. The outermost walk's copy is kept (a steady frame allocates nothing).
    thread_local std::vector<Canvas*> kept;
    thread_local int depth = 0;
    std::vector<Canvas*> nested;
    std::vector<Canvas*>& all = depth == 0 ? kept : nested;
    all.assign(EnabledCanvases().begin(), EnabledCanvases().end());
    ++depth;
    for (Canvas* canvas : all) {
        if (&canvas->gameObject().GetWorld() == &world && canvas->IsActiveAndEnabled()) canvas->Layout(screen);
    }
    --depth;
}

std::vector<Canvas*> Canvas::ScreenCanvases(const World& world) {
    std::vector<Canvas*> out;
    ScreenCanvases(world, out);
    return out;
}

void Canvas::ScreenCanvases(const World& world, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : EnabledCanvases()) {
        if (&canvas->gameObject().GetWorld() == &world && canvas->IsActiveAndEnabled() &&
            canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay)
            out.push_back(canvas);
    }
    // A stable insertion sort: a dozen canvases, and no buffer to allocate.
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* canvas = out[i];
        std::size_t j = i;
        for (; j > 0 && canvas->sortOrder < out[j - 1]->sortOrder; --j) out[j] = out[j - 1];
        out[j] = canvas;
    }
}

} // namespace Engine
