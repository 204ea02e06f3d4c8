#pragma once
// Draws the widget state of a world with Dear ImGui's draw lists, in the draw phase: the
// screen canvases by sortOrder (each tree parents first, siblings in order), then the
// world-space canvases projected through the main camera. An Image is its tinted rectangle
// (partly, when Filled), a TextLabel its text centred in its rectangle and shrunk to fit,
// a Button without an Image a plain rounded panel; every colour is multiplied by the canvas
// groups' alpha and a non-interactable button is dimmed. Sprites are drawn as their tint
// (there is no sprite atlas yet).
//
// ImGui must have begun its frame before the world's frame (WindowLoop does).
#include "engine/core/Math.h"
#include "engine/core/World.h"

struct ImDrawList;
struct ImFont;

namespace Engine {

class Canvas;
class Camera;
class Transform;
class Widget;

class UiDrawer : public FrameSystem {
public:
    explicit UiDrawer(World& world);
    ~UiDrawer() override;
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;

    void OnDraw() override;
    /// Widgets drawn in the last frame.
    int LastWidgetCount() const { return drawn_; }

private:
    struct Quad {
        Vec2 corners[4]; ///< screen pixels: lower-left, upper-left, upper-right, lower-right
    };
    void DrawTree(Transform& node, const Camera* camera, bool worldSpace);
    void DrawWidget(const Widget& widget, const Quad& quad);

    World& world_;
    ImDrawList* list_ = nullptr;
    Vec2 viewport_{0.0f};
    int drawn_ = 0;
};

} // namespace Engine
