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

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Engine {

namespace {

constexpr float kTau = 6.28318530718f;

ImU32 ToImColor(Rgba c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)});
}

} // namespace

UiDrawer::UiDrawer(World& world) : world_(world) { world_.AddSystem(this); }

UiDrawer::~UiDrawer() { world_.RemoveSystem(this); }

void UiDrawer::OnDraw() {
    drawn_ = 0;
    if (!ImGui::GetCurrentContext()) return;
    list_ = ImGui::GetBackgroundDrawList();
    viewport_ = Screen::Size();
    // Widgets read their places from the last layout; lay out for this frame's size.
    Canvas::LayoutAll(world_, viewport_);
    const Camera* camera = Camera::Main();
    for (Canvas* canvas : world_.FindObjectsOfType<Canvas>()) {
        if (canvas->Enabled() && canvas->renderMode == CanvasRenderMode::WorldSpace && camera)
            DrawTree(canvas->transform(), camera, true);
    }
    for (Canvas* canvas : Canvas::ScreenCanvases(world_)) DrawTree(canvas->transform(), camera, false);
}

void UiDrawer::DrawTree(Transform& node, const Camera* camera, bool worldSpace) {
    SceneObject& object = node.gameObject();
    if (!object.ActiveInHierarchy()) return;
    if (CanvasGroup::EffectiveAlpha(object) <= 0.0f) return;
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
    }
    for (Transform* child : node.Children()) DrawTree(*child, camera, worldSpace);
}

void UiDrawer::DrawWidget(const Widget& widget, const Quad& quad) {
    const SceneObject& object = widget.gameObject();
    const float alpha = CanvasGroup::EffectiveAlpha(object);
    const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
    const float sx = scale.x > 0.0f ? scale.x : 1.0f, sy = scale.y > 0.0f ? scale.y : 1.0f;
    auto im = [&](Vec2 p) { return ImVec2{p.x / sx, (viewport_.y - p.y) / sy}; };
    const ImVec2 ll = im(quad.corners[0]), ul = im(quad.corners[1]), ur = im(quad.corners[2]), lr = im(quad.corners[3]);
    const ImVec2 lo{std::min({ll.x, ul.x, ur.x, lr.x}), std::min({ll.y, ul.y, ur.y, lr.y})};
    const ImVec2 hi{std::max({ll.x, ul.x, ur.x, lr.x}), std::max({ll.y, ul.y, ur.y, lr.y})};
    const Button* button = object.GetComponent<Button>();
    const float dim = button && !button->IsInteractable() ? 0.5f : 1.0f;
    bool drew = false;

    if (const Image* image = object.GetComponent<Image>(); image && image->Enabled()) {
        Rgba tint = image->Color();
        tint.r *= dim;
        tint.g *= dim;
        tint.b *= dim;
        const ImU32 colour = ToImColor(tint, alpha);
        const float fill = image->Type() == ImageType::Filled ? image->FillAmount() : 1.0f;
        if (fill >= 1.0f) {
            list_->AddQuadFilled(ll, ul, ur, lr, colour);
        } else if (fill > 0.0f) {
            const float w = hi.x - lo.x, h = hi.y - lo.y;
            switch (image->FillMethod()) {
            case ImageFillMethod::Horizontal:
                if (image->FillOrigin() == 1) list_->AddRectFilled({hi.x - w * fill, lo.y}, hi, colour);
                else list_->AddRectFilled(lo, {lo.x + w * fill, hi.y}, colour);
                break;
            case ImageFillMethod::Vertical:
                // Origin 0 is the bottom, which is ImGui's larger y.
                if (image->FillOrigin() == 1) list_->AddRectFilled(lo, {hi.x, lo.y + h * fill}, colour);
                else list_->AddRectFilled({lo.x, hi.y - h * fill}, hi, colour);
                break;
            default: {
                // A pie from the origin edge (0 bottom, 1 left, 2 top, 3 right), sweeping
                // clockwise on screen unless told otherwise.
                const ImVec2 c{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
                const float r = std::max(w, h) * 0.75f;
                const float starts[4] = {kTau * 0.25f, kTau * 0.5f, kTau * 0.75f, 0.0f};
                const float start = starts[((image->FillOrigin() % 4) + 4) % 4];
                const float sweep = fill * kTau * (image->FillClockwise() ? 1.0f : -1.0f);
                list_->PushClipRect(lo, hi, true);
                list_->PathLineTo(c);
                list_->PathArcTo(c, r, start, start + sweep, 48);
                list_->PathFillConvex(colour);
                list_->PopClipRect();
                break;
            }
            }
        }
        drew = true;
    } else if (button) {
        list_->AddRectFilled(lo, hi, ToImColor({0.2f * dim, 0.45f * dim, 0.85f * dim, 0.95f}, alpha), 8.0f);
        drew = true;
    }

    if (const TextLabel* label = object.GetComponent<TextLabel>(); label && label->Enabled() && !label->Text().empty()) {
        ImFont* font = ImGui::GetFont();
        const float boxW = hi.x - lo.x, boxH = hi.y - lo.y;
        float size = std::clamp(boxH * 0.6f, 6.0f, 96.0f);
        const char* text = label->Text().c_str();
        ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text);
        if (extent.x > boxW * 0.95f && extent.x > 0.0f) {
            size = std::max(6.0f, size * boxW * 0.95f / extent.x);
            extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text);
        }
        const ImVec2 at{(lo.x + hi.x - extent.x) * 0.5f, (lo.y + hi.y - extent.y) * 0.5f};
        // A soft shadow keeps white text readable over a bright arena.
        list_->AddText(font, size, {at.x + 1.5f, at.y + 1.5f}, ToImColor({0, 0, 0, 0.6f}, alpha), text);
        list_->AddText(font, size, at, ToImColor({dim, dim, dim, 1.0f}, alpha), text);
        drew = true;
    }
    if (drew) ++drawn_;
}

} // namespace Engine
