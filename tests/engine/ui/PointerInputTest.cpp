/*
 * Sends made-up finger presses, moves and releases to the pointer input and compares what the
 * handlers receive as exact lines of text. The probes of a test share one log, and the tests call
 * Step before they read it. Raycast is asked directly and answers for the state at the call, so a
 * changed group or sort order shows without another Step. The expected positions follow by hand
 * from the anchors and sizes given to the widgets.
 */
#include "engine/ui/PointerInput.h"

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::PointerEventData;
using Engine::Vec2;
using Engine::Widget;

// Writes every pointer event it receives as "<what> <name> #<id> (<x>,<y>)" with the local
// position rounded, so tests can compare whole sequences.
class Probe : public Engine::Component,
              public Engine::PointerDownHandler,
              public Engine::PointerUpHandler,
              public Engine::PointerClickHandler,
              public Engine::DragHandler {
public:
    // The log is kept by reference and shared by the probes of a test, so it records the order of
    // events across widgets; it must outlive them.
    Probe(std::vector<std::string>& log, bool useThreshold) : log_(log), useThreshold_(useThreshold) {}
    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(const PointerEventData& e) override { Note("begin", e); }
    void OnDrag(const PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEventData& e) override { Note("end", e); }
    bool UseDragThreshold() const override { return useThreshold_; }
    bool throwOnDown = false;

private:
    void Note(const char* what, const PointerEventData& e) {
        // The name is that of the object the probe sits on, so a line tells who received the
        // event, not which widget lay under the finger.
        log_.push_back(fmt::format("{} {} #{} ({},{})", what, gameObject().Name(), e.pointerId,
                                   static_cast<int>(std::lround(e.localPosition.x)),
                                   static_cast<int>(std::lround(e.localPosition.y))));
        // Thrown after the line is logged, so the log still shows that a failing handler was
        // reached. The std::string makes this a comparison of text rather than of pointers.
        if (throwOnDown && std::string(what) == "down") throw std::runtime_error("handler failed");
    }
    std::vector<std::string>& log_;
    bool useThreshold_;
};

using Log = std::vector<std::string>;

class PointerInputTest : public EngineTest::UiTest {
protected:
    PointerInputTest() : canvas(MakeCanvas()), input(world) {}

    /// A 100 x 100 widget centred at `centre` (canvas units from the lower-left corner)
    /// that catches pointers and records them.
    Probe& Target(const std::string& name, Engine::Transform& parent, Vec2 centre, bool useThreshold = true,
                  Vec2 size = {100, 100}) {
        // Both anchors lie at the parent's lower-left corner and the pivot in the middle, so the
        // position is the centre measured from that corner, also when the parent is another
        // target.
        Widget& w = MakeWidget(name, parent, {{0, 0}, {0, 0}, {0.5f, 0.5f}, size, centre});
        w.RaycastTarget(true);
        return w.gameObject().AddComponent<Probe>(calls, useThreshold);
    }

    Engine::Canvas& canvas;
    Engine::PointerInput input;
};

// a covers 150..250 on both axes, child 175..275 and b 200..300. (260,230) lies in child and b; b
// wins, with 260 - 250 = 10 and 230 - 250 = -20. (190,190) lies in a and child; child wins, with
// 190 - 225 = -35. (160,160) lies in a alone, and pointer 2 is not released, so it logs only its
// press.
TEST_F(PointerInputTest, PressReachesTheTopmostWidgetWithItsLocalPosition) {
    Probe& a = Target("a", canvas.transform(), {200, 200});
    Target("child", a.transform(), {75, 75});    // overlaps a's upper right, drawn after it
    Target("b", canvas.transform(), {250, 250}); // a later sibling: drawn over a and its child
    input.Press(0, {260, 230});
    input.Release(0, {260, 230});
    input.Press(1, {190, 190});
    input.Release(1, {190, 190});
    input.Press(2, {160, 160});
    Step();
    EXPECT_EQ(calls, (Log{"down b #0 (10,-20)", "up b #0 (10,-20)", "click b #0 (10,-20)", "down child #1 (-35,-35)",
                          "up child #1 (-35,-35)", "click child #1 (-35,-35)", "down a #2 (-40,-40)"}));
}

TEST_F(PointerInputTest, LocalPositionsAreInCanvasUnitsOnAScaledScreen) {
    Target("stick", canvas.transform(), {220, 220}, false, {300, 300});
    Resize({1080, 2340});
    const float s = canvas.ScaleFactor();
    // In pixels the stick's centre is at 220 * s, and the finger is 30 * s to the right of it and
    // 60 * s below, so dividing by the scale must give (30,-60) whatever s is.
    input.Press(3, {220 * s + 30 * s, 220 * s - 60 * s});
    Step();
    EXPECT_EQ(calls, (Log{"down stick #3 (30,-60)"}));
}

TEST_F(PointerInputTest, CanvasGroupThatLetsRaycastsThroughExposesTheWidgetBelow) {
    Target("below", canvas.transform(), {200, 200});
    Probe& above = Target("above", canvas.transform(), {200, 200});
    auto& group = above.gameObject().AddComponent<Engine::CanvasGroup>();
    group.BlocksRaycasts(false);
    input.Press(0, {200, 200});
    Step();
    EXPECT_EQ(calls, (Log{"down below #0 (0,0)"}));
    EXPECT_EQ(input.Raycast({200, 200})->Name(), "below");
    group.BlocksRaycasts(true);
    EXPECT_EQ(input.Raycast({200, 200})->Name(), "above");
    // Without its own group the upper widget can be hit again, so the null below can come only
    // from the group on the canvas.
    group.Enabled(false);
    auto& outer = canvas.gameObject().AddComponent<Engine::CanvasGroup>();
    outer.BlocksRaycasts(false);
    EXPECT_EQ(input.Raycast({200, 200}), nullptr) << "a group blocks its whole subtree";
}

TEST_F(PointerInputTest, HigherSortOrderCanvasIsHitFirst) {
    Target("low", canvas.transform(), {200, 200});
    Engine::Canvas& overlay = MakeCanvas("overlay", 5);
    Target("high", overlay.transform(), {200, 200});
    // 10 beats the overlay's 5, and 0 loses to it. The second change is read without a Step, so
    // the order is not one kept from the last layout.
    canvas.sortOrder = 10;
    Step(); // canvases lay out in LateUpdate
    EXPECT_EQ(input.Raycast({200, 200})->Name(), "low");
    canvas.sortOrder = 0;
    EXPECT_EQ(input.Raycast({200, 200})->Name(), "high");
}

// The stick's first move brings begin and drag at the same position. At the release the finger is
// 60 from the centre of a 300-wide widget, still on it, so the stick gets a click even after a
// drag, between the up and the end.
TEST_F(PointerInputTest, TwoFingersAreTrackedApartSoTheStickIgnoresTheButtonFinger) {
    Target("stick", canvas.transform(), {200, 200}, false, {300, 300});
    Target("button", canvas.transform(), {1100, 200});
    input.Press(0, {200, 200});
    input.Press(1, {1100, 200});
    input.Move(0, {230, 240});
    input.Move(1, {1103, 201}); // a small wobble: below the threshold, still a tap
    input.Release(1, {1103, 201});
    input.Move(0, {260, 200});
    input.Release(0, {260, 200});
    Step();
    EXPECT_EQ(calls,
              (Log{"down stick #0 (0,0)", "down button #1 (0,0)", "begin stick #0 (30,40)", "drag stick #0 (30,40)",
                   "up button #1 (3,1)", "click button #1 (3,1)", "drag stick #0 (60,0)", "up stick #0 (60,0)",
                   "click stick #0 (60,0)", "end stick #0 (60,0)"}));
    EXPECT_FALSE(input.IsPressed(0));
}

// No move is sent: the release itself carries the finger 400 units each way, past the threshold,
// so begin and drag come first. It ends outside the button's 150..250, so there is an up and an
// end but no click.
TEST_F(PointerInputTest, ReleaseAwayFromThePressedWidgetIsNoClick) {
    Target("button", canvas.transform(), {200, 200}, true);
    input.Press(0, {200, 200});
    input.Release(0, {600, 600});
    Step();
    EXPECT_EQ(calls, (Log{"down button #0 (0,0)", "begin button #0 (400,400)", "drag button #0 (400,400)",
                          "up button #0 (400,400)", "end button #0 (400,400)"}));
}

TEST_F(PointerInputTest, PressOnAChildWithoutHandlersGoesToTheNearestAncestorThatHasThem) {
    Probe& parent = Target("row", canvas.transform(), {300, 300}, true, {400, 100});
    // The row's lower-left corner is at (100,250), so the icon is centred at (120,300), where the
    // press lands. From the row's centre at (300,300) that is (-180,0).
    Widget& icon = MakeWidget("icon", parent.transform(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {40, 40}, {20, 50}});
    icon.gameObject().AddComponent<Engine::Image>();
    input.Press(0, {120, 300});
    Step();
    EXPECT_EQ(input.Raycast({120, 300})->Name(), "icon");
    EXPECT_EQ(calls, (Log{"down row #0 (-180,0)"})) << "the position is in the receiver's rectangle";
}

TEST_F(PointerInputTest, AThrowingHandlerIsLoggedAndLaterEventsStillArrive) {
    Probe& bad = Target("bad", canvas.transform(), {200, 200});
    bad.throwOnDown = true;
    input.Press(0, {200, 200});
    input.Release(0, {200, 200});
    Step();
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(calls, (Log{"down bad #0 (0,0)", "up bad #0 (0,0)", "click bad #0 (0,0)"}));
}

TEST_F(PointerInputTest, DisabledHandlersAndNonInteractableButtonsDoNotReact) {
    Probe& off = Target("off", canvas.transform(), {200, 200});
    off.Enabled(false);
    Widget& w = MakeWidget("button", canvas.transform(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {600, 200}});
    w.gameObject().AddComponent<Engine::Image>();
    auto& button = w.gameObject().AddComponent<Engine::Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    auto& group = canvas.gameObject().AddComponent<Engine::CanvasGroup>();
    group.Interactable(false);
    for (Vec2 at : {Vec2{200, 200}, Vec2{600, 200}}) {
        input.Press(0, at);
        input.Release(0, at);
    }
    Step();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(clicks, 0);
    // The same tap now counts, which shows that the zero before came from the group and not from a
    // missed button.
    group.Interactable(true);
    input.Press(0, {600, 200});
    input.Release(0, {600, 200});
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerInputTest, DraggingAListTakesThePressFromAButtonInIt) {
    // viewport (clips) > content (list) > row with a button
    Widget& viewport =
        MakeWidget("viewport", canvas.transform(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {400, 200}, {640, 360}});
    viewport.gameObject().AddComponent<Engine::Image>();
    auto& scroll = viewport.gameObject().AddComponent<Engine::ScrollView>();
    Widget& content = MakeWidget("content", viewport.transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto& rows = content.gameObject().AddComponent<Engine::VerticalLayoutGroup>();
    rows.fitHeightToContent = true;
    scroll.Content(&content);
    std::vector<Engine::Button*> buttons;
    int clicks = 0;
    for (int i = 0; i < 5; ++i) {
        Widget& row = MakeWidget("row", content.transform(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {400, 100}, {0, 0}});
        row.gameObject().AddComponent<Engine::Image>();
        buttons.push_back(&row.gameObject().AddComponent<Engine::Button>());
        buttons.back()->onClick.AddListener([&clicks] { ++clicks; });
    }
    Step(); // layout
    // Row 0 covers y 360..460 and row 1 260..360, so y 300 is in row 1. Five rows of 100 less the
    // viewport's 200 leave 300 to scroll.
    EXPECT_EQ(input.Raycast({640, 300}), &buttons[1]->gameObject());
    EXPECT_FLOAT_EQ(scroll.ScrollableSize().y, 300.0f);
    // Rows 0 and 1 fill the viewport (y 260..460); row 2 lies below it and is clipped.
    EXPECT_EQ(input.Raycast({640, 230}), nullptr) << "a row outside the viewport cannot be hit";

    input.Press(0, {640, 300});
    input.Release(0, {640, 300});
    Step();
    EXPECT_EQ(clicks, 1) << "a tap clicks the row";

    input.Press(0, {640, 300});
    input.Move(0, {640, 330});
    input.Move(0, {640, 450});
    // By now row 1 has moved up to 410..510 and is under the finger at 450, so the missing click
    // is due to the drag and not to a release elsewhere.
    input.Release(0, {640, 450});
    Step();
    EXPECT_EQ(clicks, 1) << "a drag scrolls instead";
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.5f, 1e-4f) << "dragged up by 150 of 300";
    EXPECT_NEAR(content.AnchoredPosition().y, 150.0f, 1e-3f);
    EXPECT_EQ(input.Raycast({640, 300}), &buttons[3]->gameObject()) << "row 3 is where row 1 was";
}

} // namespace
