#pragma once
// A world with a screen canvas, the joystick's observable values and one joystick widget
// (a 300 x 300 rectangle centred at (220, 220) with a base and a knob at its centre),
// driven through the real pointer routing. Positions in the helpers are the rectangle's
// local coordinates; the canvas does not scale unless a test says so, so they are pixels
// from the rectangle's centre.
#include "characters/input/UIJoystick.h"
#include "engine/core/DataAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/Widget.h"
#include "foundation/databank/DataTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace InputTest {

using Engine::Vec2;
using Engine::Vec3;
namespace Components = Kestrelworks::Internal::VirtualInput::Components;
namespace BasicTypes = Kestrelworks::Internal::DataBank::BasicTypes;

class JoystickTest : public EngineTest::UiTest {
protected:
    JoystickTest()
        : canvas(MakeCanvas()), input(world),
          axis(Engine::AssetRegistry::Create<BasicTypes::Vector2Data>("joystickAxis")),
          held(Engine::AssetRegistry::Create<BasicTypes::BoolData>("joystickHeld")) {
        canvas.scaleMode = Engine::CanvasScaleMode::ConstantPixelSize;
        canvas.constantScaleFactor = 1.0f;
    }

    /// Builds the joystick of type J with radius 100 and both outputs; `configure` sets
    /// further authored fields before it wakes (it may add components to the root too).
    template <class J>
    J& Build(std::function<void(J&)> configure = {}) {
        J* made = nullptr;
        Engine::Template joystick{"Joystick", [&](Engine::SceneObject& root) {
                                      auto& rect = root.AddComponent<Engine::Widget>();
                                      rect.Anchors({0, 0}, {0, 0});
                                      rect.Pivot({0.5f, 0.5f});
                                      rect.SizeDelta({300, 300});
                                      rect.AnchoredPosition({220, 220});
                                      rect.RaycastTarget(true);
                                      base = &Child(root, "Background", {200, 200});
                                      knob = &Child(root, "Handle", {100, 100});
                                      J& j = root.AddComponent<J>();
                                      j.handle = &knob->gameObject();
                                      j.background = &base->gameObject();
                                      j.radius = 100.0f;
                                      j.axis = &axis;
                                      j.releaseButton = &held;
                                      if (configure) configure(j);
                                      made = &j;
                                  }};
        world.Instantiate(joystick, &canvas.transform());
        stick = made;
        Step();
        return *made;
    }

    /// The screen point of a point of the joystick's rectangle.
    Vec2 ScreenOf(Vec2 local) const {
        const Vec3 p = stick->transform().TransformPoint(Vec3{local, 0.0f});
        return Vec2{p.x, p.y};
    }
    /// One pointer event, dispatched by a frame.
    void Press(int id, Vec2 local) {
        input.Press(id, ScreenOf(local));
        Step();
    }
    void Move(int id, Vec2 local) {
        input.Move(id, ScreenOf(local));
        Step();
    }
    void Release(int id, Vec2 local) {
        input.Release(id, ScreenOf(local));
        Step();
    }

    Vec2 Knob() const { return Flat(knob->LocalPosition()); }
    Vec2 Base() const { return Flat(base->LocalPosition()); }
    static Vec2 Flat(Vec3 v) { return Vec2{v.x, v.y}; }

    Engine::Canvas& canvas;
    Engine::PointerInput input;
    BasicTypes::Vector2Data& axis;
    BasicTypes::BoolData& held;
    Components::UIJoystick* stick = nullptr;
    Engine::Transform* base = nullptr;
    Engine::Transform* knob = nullptr;

private:
    Engine::Transform& Child(Engine::SceneObject& root, const std::string& name, Vec2 size) {
        auto& w = world.CreateObject(name, &root.transform()).AddComponent<Engine::Widget>();
        w.Anchors({0.5f, 0.5f}, {0.5f, 0.5f});
        w.Pivot({0.5f, 0.5f});
        w.SizeDelta(size);
        w.AnchoredPosition({0, 0});
        return w.transform();
    }
};

/// Component-wise closeness of two vectors, with the values in the message.
inline ::testing::AssertionResult Near(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}

} // namespace InputTest
