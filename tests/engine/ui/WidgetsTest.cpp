/*
 * Drives a toggle, a slider, text fields and a scroll view through pointer input and direct
 * setters, and compares both their state and the change events they send. Make puts a control with
 * an image on the canvas, and Tap sends a press and a release and runs the Step after which the
 * result can be read. Listeners collect the events in lists that are mostly compared whole, so an
 * event too many fails as well as a missing one.
 */
#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Vec2;
using Engine::Widget;

class WidgetsTest : public EngineTest::UiTest {
protected:
    WidgetsTest() : canvas(MakeCanvas()), input(world) {}

    /// A widget with an image (so pointers hit it) centred at `centre`, and a T on it.
    template <class T>
    T& Make(const std::string& name, Vec2 centre, Vec2 size) {
        Widget& w = MakeWidget(name, canvas.transform(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, size, centre});
        w.gameObject().AddComponent<Engine::Image>();
        return w.gameObject().template AddComponent<T>();
    }

    void Tap(Vec2 at) {
        input.Press(0, at);
        input.Release(0, at);
        Step();
    }

    Engine::Canvas& canvas;
    Engine::PointerInput input;
};

TEST_F(WidgetsTest, ToggleFlipsOnClickAndReportsOnlyRealChanges) {
    auto& toggle = Make<Engine::Toggle>("sound", {200, 200}, {60, 60});
    auto& check = world.CreateObject("check", &toggle.transform()).AddComponent<Engine::Image>();
    toggle.Graphic(&check);
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    EXPECT_FALSE(check.Enabled()) << "off: no check mark";
    // Neither this nor the next set call may reach the listener: the first is silent and the
    // second changes nothing. The two taps then turn the toggle off and on, which is all the list
    // holds.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check.Enabled());
    toggle.IsOn(true);
    Tap({200, 200});
    EXPECT_FALSE(toggle.IsOn());
    Tap({200, 200});
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    toggle.Interactable(false);
    Tap({200, 200});
    EXPECT_TRUE(toggle.IsOn());
}

TEST_F(WidgetsTest, SliderFollowsThePointerAlongItsRectangleAndKeepsItsRange) {
    // The slider covers x 440..840, so x 540 is (540 - 440) / 400 = 0.25 of the range, and the
    // press alone already sets a value.
    auto& slider = Make<Engine::Slider>("volume", {640, 100}, {400, 40});
    slider.MinValue(0.0f);
    slider.MaxValue(10.0f);
    slider.WholeNumbers(true);
    auto& fill = world.CreateObject("fill", &slider.transform()).AddComponent<Engine::Image>();
    slider.FillImage(&fill);
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
    input.Press(0, {540, 100}); // a quarter in: 2.5 rounds half to even
    input.Move(0, {700, 100});  // 0.65: 6.5 -> 6
    input.Move(0, {2000, 100}); // far past the end: 10
    input.Release(0, {2000, 100});
    Step();
    EXPECT_EQ(values, (std::vector<float>{2.0f, 6.0f, 10.0f}));
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f);
    slider.Direction(Engine::SliderDirection::TopToBottom);
    slider.SetValueWithoutNotify(-5.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
    EXPECT_EQ(values.size(), 3u);
    // A handle sits at the value along the direction, top to bottom here.
    Widget& knob = MakeWidget("knob", slider.transform(), {{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 40}, {0, 0}});
    slider.HandleRect(&knob);
    // 3 of 10 from the top is 1 - 0.3 = 0.7 in anchors, which count from the bottom.
    slider.SetValueWithoutNotify(3.0f);
    EXPECT_FLOAT_EQ(knob.AnchorMin().y, 0.7f);
    EXPECT_FLOAT_EQ(knob.AnchorMax().y, 0.7f);
    EXPECT_FLOAT_EQ(knob.AnchorMin().x, 0.0f) << "across the direction the anchors stay";
    EXPECT_FLOAT_EQ(knob.AnchorMax().x, 1.0f);
    // The range now runs from 0 to -1, and the value goes from 3 to the minimum. std::clamp could
    // not be called with such bounds, as its behaviour is undefined when the lower one is greater.
    slider.MaxValue(-1.0f); // an inverted range still clamps
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
}

TEST_F(WidgetsTest, TextInputFocusesOnClickFiltersTypingAndEndsTheEditOnAPressElsewhere) {
    auto& field = Make<Engine::TextInput>("speed", {300, 300}, {200, 50});
    auto& label = world.CreateObject("text", &field.transform()).AddComponent<Engine::TextLabel>();
    field.TextComponent(&label);
    field.ContentType(Engine::TextContentType::DecimalNumber);
    std::vector<std::string> changed;
    std::vector<std::string> ended;
    field.onValueChanged.AddListener([&](const std::string& t) { changed.push_back(t); });
    field.onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    field.TypeText("1");
    EXPECT_TRUE(changed.empty()) << "typing reaches only the focused field";
    Tap({300, 300});
    EXPECT_TRUE(field.IsFocused());
    // Kept are the leading minus, the digits and the first point; the letters, the second point
    // and the later minus are dropped, which leaves -1.52.
    field.TypeText("-1a.5.x-2");
    EXPECT_EQ(field.Text(), "-1.52");
    EXPECT_EQ(label.Text(), "-1.52");
    field.Backspace();
    Tap({300, 310}); // on the field again: still editing
    EXPECT_TRUE(ended.empty());
    // This press hits no widget, yet it must end the edit. It does so once, with the text as the
    // backspace left it.
    Tap({900, 600}); // anywhere else
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"-1.5"}));
    EXPECT_EQ(changed.back(), "-1.5");
}

TEST_F(WidgetsTest, TextInputLimitCountsCharactersNotBytes) {
    auto& field = Make<Engine::TextInput>("name", {300, 300}, {200, 50});
    field.CharacterLimit(3);
    field.ActivateInput();
    // The accented letter takes two bytes in UTF-8: the limit of 3 lets five bytes in and drops
    // only the s.
    field.TypeText("\xC3\xA9t\xC3\xA9s");
    EXPECT_EQ(field.Text(), "\xC3\xA9t\xC3\xA9");
    field.Backspace();
    EXPECT_EQ(field.Text(), "\xC3\xA9t") << "a backspace removes a whole character";
    field.Text("abcdef");
    EXPECT_EQ(field.Text(), "abc");
    field.Submit();
    EXPECT_EQ(Engine::TextInput::Focused(), nullptr);
}

TEST_F(WidgetsTest, ScrollPositionPlacesTheContentAndIsKeptInRange) {
    Widget& viewport =
        MakeWidget("viewport", canvas.transform(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 200}, {640, 360}});
    auto& scroll = viewport.gameObject().AddComponent<Engine::ScrollView>();
    Widget& content = MakeWidget("content", viewport.transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    content.gameObject().AddComponent<Engine::VerticalLayoutGroup>().fitHeightToContent = true;
    scroll.Content(&content);
    for (int i = 0; i < 3; ++i)
        MakeWidget("row", content.transform(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {10, 100}, {0, 0}});
    std::vector<Vec2> positions;
    scroll.onValueChanged.AddListener([&](Vec2 p) { positions.push_back(p); });
    // A row added this frame counts at once: scrolling to the newest row must reach it.
    scroll.VerticalNormalizedPosition(0.0f);
    // Three rows of 100 in a viewport of 200 leave 100 to scroll, and 0 means the bottom. No Step
    // has run yet, so the call itself must take the new rows into account.
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 100.0f);
    Step();
    EXPECT_NEAR(content.ScreenRect().min.y, viewport.ScreenRect().min.y, 1e-3f) << "the bottom row shows";
    // x is clamped from 3 to 1, and y at 0.5 is half of the 100 that can be scrolled.
    scroll.NormalizedPosition({3.0f, 0.5f});
    EXPECT_EQ(scroll.NormalizedPosition(), (Vec2{1.0f, 0.5f}));
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 50.0f);
    EXPECT_EQ(positions, (std::vector<Vec2>{{0.0f, 0.0f}, {1.0f, 0.5f}}));
}

} // namespace
