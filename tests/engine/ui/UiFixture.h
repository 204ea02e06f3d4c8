#pragma once
// A world with a screen of a chosen size, a canvas made for 1280 x 720, and helpers to add
// widgets by their layout values.
#include "engine/core/SceneObject.h"
#include "engine/core/WorldFixture.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"

#include <string>

namespace EngineTest {

class UiTest : public WorldTest {
protected:
    UiTest() { Engine::Screen::Size({1280.0f, 720.0f}); }
    ~UiTest() override { Engine::Screen::Size(Engine::Screen::kDefaultSize); }

    Engine::Canvas& MakeCanvas(const std::string& name = "canvas", int sortOrder = 0) {
        auto& canvas = world.CreateObject(name).AddComponent<Engine::Canvas>();
        canvas.referenceResolution = {1280.0f, 720.0f};
        canvas.matchWidthOrHeight = 0.5f;
        canvas.sortOrder = sortOrder;
        return canvas;
    }

    struct Layout {
        Engine::Vec2 anchorMin{0.5f};
        Engine::Vec2 anchorMax{0.5f};
        Engine::Vec2 pivot{0.5f};
        Engine::Vec2 sizeDelta{100.0f};
        Engine::Vec2 position{0.0f};
    };

    Engine::Widget& MakeWidget(const std::string& name, Engine::Transform& parent, const Layout& l) {
        auto& widget = world.CreateObject(name, &parent).AddComponent<Engine::Widget>();
        widget.Anchors(l.anchorMin, l.anchorMax);
        widget.Pivot(l.pivot);
        widget.SizeDelta(l.sizeDelta);
        widget.AnchoredPosition(l.position);
        return widget;
    }

    /// Resizes the screen and lays every canvas out for it.
    void Resize(Engine::Vec2 screen) {
        Engine::Screen::Size(screen);
        Engine::Canvas::LayoutAll(world, screen);
    }
};

} // namespace EngineTest
