#pragma once
// Draws the widget state of a world with Dear ImGui's draw lists, in the draw phase: the
// world-space canvases projected through the main camera, then the screen canvases by
// sortOrder (each tree parents first, siblings in order). An Image is its sprite's shape
// in its tint: the sprites are drawn in code (SpriteShapes.h: "circle", "ring",
// "rounded", "speaker"; any other name is the plain rectangle), and a Filled image shows
// the part of that shape its fill reaches. A TextLabel is its text in its colour, centred
// in its rectangle and shrunk to fit, never below the readability floor (TextFit.h); light text gets a thin dark rim so
// that it reads over the bright arena (drawn once from a rimmed copy of the font when the atlas has them, TextFonts.h;
// else as four copies under the text). A Button without an Image is a plain rounded panel. Every colour is multiplied
// by the canvas groups' alpha and a non-interactable button is dimmed. A widget that clips its children
// (Widget::ClipChildren) also clips their drawing.
//
// ImGui must have begun its frame before the world's frame (WindowLoop does).
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct ImDrawList;
struct ImVec2;

namespace Engine {

class Canvas;
class Camera;
class TextLabel;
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

    /// Colour of the rim around light text.
    static constexpr Rgba kRimColour{0.04f, 0.05f, 0.09f, 0.9f};
    /// Whether text of `colour` gets the rim: its luminance is above one half.
    static bool NeedsRim(Rgba colour);

private:
    struct Quad {
        Vec2 corners[4]; ///< screen pixels: lower-left, upper-left, upper-right, lower-right
    };
    void DrawTree(Transform& node, const Camera* camera, bool worldSpace);
    void DrawWidget(const Widget& widget, const Quad& quad);
    void DrawText(const TextLabel& label, ImVec2 lo, ImVec2 hi, float dim, float alpha);
    /// The pieces of `sprite` over `rect` for `widget`, made again only when one of them
    /// changed: a steady interface then builds no shapes (and compares no sprite names).
    const std::vector<std::vector<Vec2>>& ShapeOf(const Widget& widget, SpriteId sprite, const UiRect& rect,
                                                  float pixelsPerUnit);
    /// Forgets the shapes of widgets not drawn in the last frame once they are the most.
    void PruneShapes();

    struct Shape {
        SpriteId sprite = -1;
        UiRect rect;
        float pixelsPerUnit = 0.0f;
        std::vector<std::vector<Vec2>> pieces;
        std::uint64_t drawnInFrame = 0;
    };

    World& world_;
    ImDrawList* list_ = nullptr;
    Vec2 viewport_{0.0f};
    int drawn_ = 0;
    std::vector<ImVec2> points_;          ///< one piece's corners in ImGui's coordinates, kept to spare allocations
    std::vector<Canvas*> screenCanvases_; ///< this frame's screen canvases, kept likewise
    std::unordered_map<const Widget*, Shape> shapes_; ///< by widget (a reused address is checked by the inputs)
    std::uint64_t frame_ = 0;
    std::size_t shapesDrawn_ = 0; ///< shapes asked for in this frame
};

} // namespace Engine
