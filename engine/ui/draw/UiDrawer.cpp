#include "engine/ui/draw/UiDrawer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Widget.h"
#include "engine/ui/draw/SpriteShapes.h"
#include "engine/ui/draw/TextFit.h"
#include "engine/ui/draw/TextFonts.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <imgui.h>

namespace Engine {

namespace {

constexpr float kTau = 6.28318530718f;

// Only the opacity takes the group's alpha: a colour alpha of 0.95 in a group at 0.5 comes out as
// 0.475.
ImU32 ToImColor(Rgba c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)});
}

} // namespace

UiDrawer::UiDrawer(World& world) : world_(world) { world_.AddSystem(this); }

// The world is held by reference, so it must outlive the drawer.
UiDrawer::~UiDrawer() { world_.RemoveSystem(this); }

void UiDrawer::OnDraw() {
    drawn_ = 0;
    if (!world_.Presented()) return; // nobody sees it
    if (!ImGui::GetCurrentContext()) return;
    list_ = ImGui::GetBackgroundDrawList();
    viewport_ = Screen::Size();
    // Widgets read their places from the last layout; lay out for this frame's size.
    Canvas::LayoutAll(world_, viewport_);
    const Camera* camera = Camera::Main();
    for (Canvas* canvas : world_.OfType<Canvas>()) {
        if (canvas->Enabled() && canvas->renderMode == CanvasRenderMode::WorldSpace && camera)
            DrawTree(canvas->transform(), camera, true);
    }
    Canvas::ScreenCanvases(world_, screenCanvases_);
    for (Canvas* canvas : screenCanvases_) DrawTree(canvas->transform(), camera, false);
    PruneShapes();
}

const std::vector<ConvexPiece>& UiDrawer::ShapeOf(const Widget& widget, SpriteId sprite, const UiRect& rect,
                                                  float pixelsPerUnit) {
    // How finely curves are cut follows the size on screen in steps of a fifth or so, so a
    // widget that moves in depth (a name tag) keeps its shape until the step is visible.
    pixelsPerUnit = std::exp2(std::round(std::log2(std::max(pixelsPerUnit, 1e-6f)) * 4.0f) * 0.25f);
    Shape& shape = shapes_[&widget];
    if (shape.pieces.empty() || shape.sprite != sprite || !(shape.rect == rect) ||
        shape.pixelsPerUnit != pixelsPerUnit) {
        shape.sprite = sprite;
        shape.rect = rect;
        shape.pixelsPerUnit = pixelsPerUnit;
        shape.pieces = SpritePieces(SpriteNameOf(sprite), rect, pixelsPerUnit);
    }
    if (shape.drawnInFrame != frame_) ++shapesDrawn_;
    shape.drawnInFrame = frame_;
    return shape.pieces;
}

void UiDrawer::PruneShapes() {
    if (shapes_.size() > 2 * shapesDrawn_ + 16)
        std::erase_if(shapes_, [&](const auto& entry) { return entry.second.drawnInFrame != frame_; });
    ++frame_;
    shapesDrawn_ = 0;
}

void UiDrawer::DrawTree(Transform& node, const Camera* camera, bool worldSpace) {
    SceneObject& object = node.gameObject();
    if (!object.ActiveInHierarchy()) return;
    if (CanvasGroup::EffectiveAlpha(object) <= 0.0f) return;
    bool clipping = false;
    if (const Widget* widget = object.GetComponent<Widget>(); widget && widget->Enabled()) {
        const auto corners = widget->WorldCorners();
        Quad quad;
        bool visible = true;
        for (int i = 0; i < 4; ++i) {
            if (worldSpace) {
                const Vec3 p = camera->WorldToScreenPoint(corners[static_cast<std::size_t>(i)], viewport_);
                if (p.z <= 0.0f) visible = false;
                quad.corners[i] = {p.x, p.y};
            } else {
                quad.corners[i] = {corners[static_cast<std::size_t>(i)].x, corners[static_cast<std::size_t>(i)].y};
            }
        }
        if (visible) DrawWidget(*widget, quad);
        // A clipping widget (a scrolled list's viewport) hides what scrolls out of it.
        if (visible && !worldSpace && widget->ClipChildren()) {
            const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
            const float sx = scale.x > 0.0f ? scale.x : 1.0f, sy = scale.y > 0.0f ? scale.y : 1.0f;
            const UiRect r = widget->ScreenRect();
            list_->PushClipRect({r.min.x / sx, (viewport_.y - r.Max().y) / sy},
                                {r.Max().x / sx, (viewport_.y - r.min.y) / sy}, true);
            clipping = true;
        }
    }
    for (Transform* child : node.Children()) DrawTree(*child, camera, worldSpace);
    if (clipping) list_->PopClipRect();
}

void UiDrawer::DrawWidget(const Widget& widget, const Quad& quad) {
    const SceneObject& object = widget.gameObject();
    const float alpha = CanvasGroup::EffectiveAlpha(object);
    const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
    const float sx = scale.x > 0.0f ? scale.x : 1.0f, sy = scale.y > 0.0f ? scale.y : 1.0f;
    auto im = [&](Vec2 p) { return ImVec2{p.x / sx, (viewport_.y - p.y) / sy}; };
    const Vec2* c = quad.corners;
    const ImVec2 ll = im(c[0]), ul = im(c[1]), ur = im(c[2]), lr = im(c[3]);
    const ImVec2 lo{std::min({ll.x, ul.x, ur.x, lr.x}), std::min({ll.y, ul.y, ur.y, lr.y})};
    const ImVec2 hi{std::max({ll.x, ul.x, ur.x, lr.x}), std::max({ll.y, ul.y, ur.y, lr.y})};
    const Button* button = object.GetComponent<Button>();
    const float dim = button && !button->IsInteractable() ? 0.5f : 1.0f;
    bool drew = false;

    // Shapes are made in the widget's own units and placed through its corners.
    const UiRect rect = widget.Rect();
    const float pixelsPerUnit = rect.size.x > 0.0f ? glm::distance(c[0], c[3]) / rect.size.x : 1.0f;
    auto place = [&](Vec2 local) {
        const float u = rect.size.x > 0.0f ? (local.x - rect.min.x) / rect.size.x : 0.0f;
        const float v = rect.size.y > 0.0f ? (local.y - rect.min.y) / rect.size.y : 0.0f;
        return im(glm::mix(glm::mix(c[0], c[3], u), glm::mix(c[1], c[2], u), v));
    };
    auto fill = [&](const std::vector<ConvexPiece>& pieces, ImU32 colour) {
        // A clear shape (a touch area such as the stick's) shows nothing, but ImGui would
        // still blend every pixel it covers: the stick's area alone is half a phone screen.
        if ((colour & IM_COL32_A_MASK) == 0) return;
        for (const ConvexPiece& piece : pieces) {
            points_.clear();
            // ImGui wants the corners clockwise on screen for its anti-aliased edge.
            for (auto p = piece.rbegin(); p != piece.rend(); ++p) points_.push_back(place(*p));
            list_->AddConvexPolyFilled(points_.data(), static_cast<int>(points_.size()), colour);
        }
    };

    if (const Image* image = object.GetComponent<Image>(); image && image->Enabled()) {
        const Rgba tint = image->Color();
        const ImU32 colour = ToImColor({tint.r * dim, tint.g * dim, tint.b * dim, tint.a}, alpha);
        const std::vector<ConvexPiece>& shape = ShapeOf(widget, image->SpriteIdentity(), rect, pixelsPerUnit);
        if (image->Type() == ImageType::Filled)
            fill(FilledPart(shape, rect, *image), colour);
        else
            fill(shape, colour);
        drew = true;
    } else if (button) {
        static const SpriteId kRounded = SpriteIdOf(kSpriteRounded);
        fill(ShapeOf(widget, kRounded, rect, pixelsPerUnit),
             ToImColor({0.2f * dim, 0.45f * dim, 0.85f * dim, 0.95f}, alpha));
        drew = true;
    }

    if (const TextLabel* label = object.GetComponent<TextLabel>();
        label && label->Enabled() && !label->Text().empty()) {
        DrawText(*label, lo, hi, dim, alpha);
        drew = true;
    }
    if (drew) ++drawn_;
}

void UiDrawer::DrawText(const TextLabel& label, ImVec2 lo, ImVec2 hi, float dim, float alpha) {
    ImFont* font = ImGui::GetFont();
    const char* text = label.Text().c_str();
    const TextFit fit = FitText(*font, text, {hi.x - lo.x, hi.y - lo.y}, MinimumTextSize(*font, viewport_));
    const float size = fit.size;
    const ImVec2 extent{fit.extent.x, fit.extent.y};
    const Rgba colour = label.Color();
    const bool rimmed = NeedsRim(colour);
    const ImU32 ink = ToImColor({colour.r * dim, colour.g * dim, colour.b * dim, colour.a}, alpha);
    const ImU32 rim = ToImColor({kRimColour.r, kRimColour.g, kRimColour.b, kRimColour.a * colour.a}, alpha);
    // Light text is drawn once from a font with the rim baked round its glyphs; without
    // one (an atlas built elsewhere) the rim is four diagonal copies under the text.
    const ImFont* rimmedFont = rimmed ? TextFonts::Rimmed(*ImGui::GetIO().Fonts, size) : nullptr;
    const float rimWidth = TextFonts::RimWidth(size);
    // Each line centred on its own.
    float y = (lo.y + hi.y - extent.y) * 0.5f;
    for (const char* line = text; *line;) {
        const char* end = std::strchr(line, '\n');
        if (!end) end = line + std::strlen(line);
        const float width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, line, end).x;
        const ImVec2 at{(lo.x + hi.x - width) * 0.5f, y};
        if (rimmedFont) {
            list_->AddText(rimmedFont, size, at, ink, line, end);
        } else if (rimmed) {
            // Four diagonal copies make a rim that stays thin at every size; each copy
            // blends as many pixels as the text itself, so no more than that.
            for (int i = 0; i < 4; ++i) {
                const float angle = kTau * (static_cast<float>(i) + 0.5f) / 4.0f;
                list_->AddText(font, size, {at.x + rimWidth * std::cos(angle), at.y + rimWidth * std::sin(angle)}, rim,
                               line, end);
            }
        }
        if (!rimmedFont) list_->AddText(font, size, at, ink, line, end);
        y += size;
        line = *end ? end + 1 : end;
    }
}

bool UiDrawer::NeedsRim(Rgba colour) { return 0.2126f * colour.r + 0.7152f * colour.g + 0.0722f * colour.b > 0.5f; }

} // namespace Engine
