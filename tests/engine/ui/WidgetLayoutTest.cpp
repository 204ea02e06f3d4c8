/*
 * Checks where the layout puts widgets in screen pixels, with y up from the lower-left corner, on
 * a 1280 x 720 screen, where one canvas unit is one pixel, and on a 1080 x 2340 phone. The tests
 * run a pass through Resize or Layout and compare rectangles worked out by hand. Some changes made
 * after a pass are checked without another one, so those setters must bring the rectangles up to
 * date themselves.
 */
#include "UiFixture.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

namespace {

using Engine::UiRect;
using Engine::Vec2;
using Engine::Widget;

// The scale a 1280 x 720 layout gets on a 1080 x 2340 portrait phone with width and height
// matched half and half: the geometric mean of 1080/1280 and 2340/720.
constexpr float kPhoneScale = 1.6559552f;

void ExpectRect(const UiRect& actual, Vec2 min, Vec2 size, const char* what) {
    EXPECT_NEAR(actual.min.x, min.x, 0.01f) << what;
    EXPECT_NEAR(actual.min.y, min.y, 0.01f) << what;
    EXPECT_NEAR(actual.size.x, size.x, 0.01f) << what;
    EXPECT_NEAR(actual.size.y, size.y, 0.01f) << what;
}

class WidgetLayoutTest : public EngineTest::UiTest {
protected:
    WidgetLayoutTest()
        : canvas(MakeCanvas()),
          topBar(MakeWidget("topBar", canvas.transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {0, 0}})),
          stick(MakeWidget("stick", canvas.transform(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 300}, {220, 220}})),
          dialog(
              MakeWidget("dialog", canvas.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 400}, {0, 0}})),
          ok(MakeWidget("ok", dialog.transform(), {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {200, 60}, {0, 20}})) {}

    // Members are initialised in this order, not in that of the constructor's list: the canvas
    // must come before its widgets, and the dialog before ok, which is made inside it.
    Engine::Canvas& canvas;
    Widget& topBar;
    Widget& stick;
    Widget& dialog;
    Widget& ok;
};

TEST_F(WidgetLayoutTest, LayoutHoldsFromTheReferenceLandscapeToAPortraitPhone) {
    // The stick starts at 220 - 150 = 70. The dialog starts at ((1280 - 600) / 2, (720 - 400) / 2)
    // = (340,160), and ok lies 20 above its bottom edge, at 180.
    Resize({1280, 720});
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
    ExpectRect(topBar.ScreenRect(), {0, 620}, {1280, 100}, "top bar spans the top edge");
    ExpectRect(stick.ScreenRect(), {70, 70}, {300, 300}, "stick sits in the lower-left corner");
    ExpectRect(dialog.ScreenRect(), {340, 160}, {600, 400}, "dialog is centred");
    ExpectRect(ok.ScreenRect(), {540, 180}, {200, 60}, "button at the dialog's bottom");

    // The canvas is now about 652 units wide, 1080 / 1.656, so the 600-unit dialog still fits. The
    // bottom of ok is 1170 - 200 * s + 20 * s.
    Resize({1080, 2340});
    const float s = kPhoneScale;
    EXPECT_NEAR(canvas.ScaleFactor(), s, 1e-4f);
    EXPECT_NEAR(canvas.Size().x, 1080.0f / s, 0.01f);
    ExpectRect(topBar.ScreenRect(), {0, 2340 - 100 * s}, {1080, 100 * s}, "still the whole width");
    ExpectRect(stick.ScreenRect(), {70 * s, 70 * s}, {300 * s, 300 * s}, "still in the corner, scaled");
    ExpectRect(dialog.ScreenRect(), {540 - 300 * s, 1170 - 200 * s}, {600 * s, 400 * s}, "still centred");
    ExpectRect(ok.ScreenRect(), {540 - 100 * s, 1170 - 180 * s}, {200 * s, 60 * s}, "still inside the dialog");
    EXPECT_EQ(stick.AnchoredPosition(), (Vec2{220, 220})) << "anchored positions do not change with the screen";
}

TEST_F(WidgetLayoutTest, ConstantPixelSizeCanvasDoesNotScale) {
    canvas.scaleMode = Engine::CanvasScaleMode::ConstantPixelSize;
    Resize({1080, 2340});
    ExpectRect(stick.ScreenRect(), {70, 70}, {300, 300}, "pixels are canvas units");
}

TEST_F(WidgetLayoutTest, MovingAWidgetsTransformShiftsItsAnchoredPositionAndSurvivesAResize) {
    // A joystick knob that game code moves through its transform's local position.
    Widget& knob =
        MakeWidget("knob", stick.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}});
    Resize({1280, 720});
    EXPECT_EQ(knob.transform().LocalPosition(), (Engine::Vec3{0, 0, 0})) << "centred on the stick's pivot";
    // The resize below lays the knob out again, so the offset must survive as its anchored
    // position; 50 units then become about 83 pixels.
    knob.transform().LocalPosition({50, -30, 0});
    EXPECT_EQ(knob.AnchoredPosition(), (Vec2{50, -30}));
    Resize({1080, 2340});
    const Vec2 stickCentre = stick.ScreenRect().Center();
    const Vec2 knobCentre = knob.ScreenRect().Center();
    EXPECT_NEAR(knobCentre.x - stickCentre.x, 50 * kPhoneScale, 0.01f);
    EXPECT_NEAR(knobCentre.y - stickCentre.y, -30 * kPhoneScale, 0.01f);
    EXPECT_NEAR(knob.transform().Position().x, knobCentre.x, 0.01f) << "world position is the pivot in pixels";
}

TEST_F(WidgetLayoutTest, ChildrenKeepTheirPlaceInAParentThatIsResized) {
    Resize({1280, 720});
    // No pass follows this change. The dialog grows to x 240..1040 around the same middle, 640, so
    // ok stays at 540.
    dialog.SizeDelta({800, 400});
    ExpectRect(ok.ScreenRect(), {540, 180}, {200, 60}, "bottom-centre anchor: unchanged horizontally");
    // The pivot point stays at y 360 and becomes the top edge, so the bottom is 360 - 400 = -40
    // and ok sits 20 above it, at -20.
    dialog.Pivot({0.5f, 1.0f});
    ExpectRect(dialog.ScreenRect(), {240, -40}, {800, 400}, "a new pivot moves the rectangle, not the pivot point");
    ExpectRect(ok.ScreenRect(), {540, -20}, {200, 60}, "and the child follows its parent's rectangle");
}

TEST_F(WidgetLayoutTest, StretchedWidgetIsInsetByItsOffsets) {
    Widget& panel = MakeWidget("panel", canvas.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    panel.OffsetMin({20, 40});
    // Offsets run from the anchors to the corners, so a negative maximum is an inset: 1280 - 20 -
    // 20 = 1240 wide and 720 - 40 - 10 = 670 high.
    panel.OffsetMax({-20, -10});
    Resize({1280, 720});
    ExpectRect(panel.ScreenRect(), {20, 40}, {1240, 670}, "inset on every side");
    EXPECT_EQ(panel.OffsetMin(), (Vec2{20, 40}));
    EXPECT_EQ(panel.OffsetMax(), (Vec2{-20, -10}));
    Vec2 local;
    ASSERT_TRUE(panel.ScreenPointToLocalPoint({20, 40}, local));
    EXPECT_EQ(local, panel.Rect().min) << "its lower-left corner, in its own coordinates";
}

TEST_F(WidgetLayoutTest, VerticalLayoutStacksActiveRowsAndFitsItsHeight) {
    Widget& list = MakeWidget("list", canvas.transform(), {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {400, 0}, {0, 0}});
    auto& group = list.gameObject().AddComponent<Engine::VerticalLayoutGroup>();
    // Left, right, top, bottom, as the rectangles below show: the rows start at 440 + 10 and are
    // 400 - 10 - 20 = 370 wide, not the 100 they are made with.
    group.padding = {10, 20, 10, 5};
    group.spacing = 5;
    group.fitHeightToContent = true;
    const float heights[] = {50, 30, 20};
    Widget* rows[4] = {};
    for (int i = 0; i < 4; ++i) {
        rows[i] = &MakeWidget("row", list.transform(),
                              {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, i < 3 ? heights[i] : 99}, {0, 0}});
    }
    // The row of 30 drops out together with its spacing, so the third row starts 10 + 50 + 5 = 65
    // below the top and the fourth 65 + 20 + 5 = 90.
    rows[1]->gameObject().SetActive(false);
    Resize({1280, 720});
    EXPECT_FLOAT_EQ(group.ContentHeight(), 10 + 50 + 5 + 20 + 5 + 99 + 5);
    ExpectRect(list.ScreenRect(), {440, 720 - 194}, {400, 194}, "fits its content");
    ExpectRect(rows[0]->ScreenRect(), {450, 720 - 10 - 50}, {370, 50}, "first row under the top padding");
    ExpectRect(rows[2]->ScreenRect(), {450, 720 - 65 - 20}, {370, 20}, "the inactive row takes no room");
    ExpectRect(rows[3]->ScreenRect(), {450, 720 - 90 - 99}, {370, 99}, "");
}

TEST_F(WidgetLayoutTest, AHiddenWidgetTakesItsPlaceTheMomentItIsShown) {
    // A tick at the right end of a row that its group stretches to the list's width.
    Widget& list = MakeWidget("list", canvas.transform(), {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {400, 200}, {0, 0}});
    auto& group = list.gameObject().AddComponent<Engine::VerticalLayoutGroup>();
    group.stretchChildrenWidth = true;
    Widget& row = MakeWidget("row", list.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}});
    Widget& tick = MakeWidget("tick", row.transform(), {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {20, 20}, {0, 0}});
    tick.gameObject().SetActive(false);
    Resize({1280, 720});
    // The row narrows in the next pass, which leaves the hidden tick alone.
    group.padding = {10, 60, 0, 0};
    canvas.Layout({1280, 720});
    ExpectRect(row.ScreenRect(), {450, 720 - 50}, {330, 50}, "the row is inset by the new padding");
    // The row now ends at 450 + 330 = 780, so the 20-wide tick starts at 760. Showing it must
    // place it at once; a place kept from before the padding changed would be wrong.
    tick.gameObject().SetActive(true);
    ExpectRect(tick.ScreenRect(), {760, 720 - 35}, {20, 20}, "at the row's right end before any further pass");
}

} // namespace
