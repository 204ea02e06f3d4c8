#pragma once
// The root of a widget tree. A screen canvas covers the screen: it places its object at
// the screen's centre and scales it so that one canvas unit is ScaleFactor() pixels, and
// its widgets are laid out in canvas units (Widget.h). With ScaleWithScreenSize the factor
// follows the screen against a reference resolution, blending the width and height ratios
// in log space by matchWidthOrHeight (0: width, 1: height), so one layout fits a landscape
// 1280 x 720 and a portrait 1080 x 2340 alike.
//
// A world-space canvas keeps its object where it is (floating above a character) and is
// `worldSize` units large; pointers do not reach it. Canvases are root objects of their
// widget trees: a canvas inside another canvas's tree is not supported.
//
// Layout runs in every canvas's LateUpdate for the current Screen::Size(), and again in
// PointerInput before pointer events are routed; call Layout yourself to read positions
// in between. After a first pass over the whole tree, a pass walks only its active part
// unless the canvas's own rectangle changed; a widget that becomes active is placed again
// right then, in its parent's current rectangle.
//
//   auto& canvas = root.AddComponent<Canvas>();
//   canvas.referenceResolution = {1280, 720};
//   canvas.matchWidthOrHeight = 0.5f;
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Widget.h"

#include <vector>

namespace Engine {

class World;

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280.0f, 720.0f}; ///< ScaleWithScreenSize: the size the layout was made for
    float matchWidthOrHeight = 0.5f;           ///< ScaleWithScreenSize: 0 width .. 1 height
    float constantScaleFactor = 1.0f;          ///< ConstantPixelSize: pixels per canvas unit
    Vec2 worldSize{100.0f, 100.0f};            ///< WorldSpace: size in units
    /// Drawing order among screen canvases: higher is drawn later, on top, and is hit first.
    int sortOrder = 0;

    /// Pixels per canvas unit for a screen size (1 for a world-space canvas).
    float ScaleFactorFor(Vec2 screen) const;
    /// Pixels per canvas unit as of the last layout.
    float ScaleFactor() const { return scale_; }
    /// Size in canvas units as of the last layout.
    Vec2 Size() const { return size_; }

    /// Places the canvas for `screen` (pixels) and lays out every widget below it.
    void Layout(Vec2 screen);
    /// Lays out every enabled canvas of `world`.
    static void LayoutAll(const World& world, Vec2 screen);
    /// The enabled screen canvases of `world`, lowest sortOrder first (ties: enabling order).
    static std::vector<Canvas*> ScreenCanvases(const World& world);
    /// The same into `out` (emptied first), for per-frame callers that keep a list.
    static void ScreenCanvases(const World& world, std::vector<Canvas*>& out);

    void LateUpdate() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Places the children of `parent`, whose rectangle is `frame`, and so on down.
    /// `activeOnly` leaves inactive objects and everything below them out.
    void LayoutChildren(Transform& parent, const Widget::Frame& frame, bool activeOnly);

    float scale_ = 1.0f;
    Vec2 size_{0.0f};
    bool laidOut_ = false; ///< a first pass, over the whole tree, has run
};

} // namespace Engine
