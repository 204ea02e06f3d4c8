/*
 * Builds the replay viewer's controls on an object marked to survive scene loads.
 * BuildReplayViewer puts the canvas and the viewer component on that root, lays a tap-catching
 * shield under a bar, and wires the buttons in the bar to the viewer's operations. The viewer
 * holds stateText, a pointer to a label in the bar, for showing its state.
 */
#include "content/ReplayViewerBuilder.h"

#include "content/ScreenWidgets.h"
#include "engine/ui/Canvas.h"
#include "ui/screens/ReplayViewer.h"

namespace Content {

namespace {

using namespace Widgets;

// Above the fade cover too: the controls stay while the replayed game changes scenes.
constexpr int kViewerSortOrder = 150;

} // namespace

UI::ReplayViewer& BuildReplayViewer(Engine::World& world) {
    SceneObject& root = world.CreateObject(kReplayViewerName);
    world.DontDestroyOnLoad(root);
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.referenceResolution = {1280.0f, 720.0f};
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortOrder = kViewerSortOrder;
    auto& viewer = root.AddComponent<UI::ReplayViewer>();
    SceneObject& shield = WidgetObject(root, "Shield", Stretched());
    Panel(shield, {0.0f, 0.0f, 0.0f, 0.0f}, true);

    // The caption and the state over a row of controls.
    SceneObject& bar = WidgetObject(root, "Bar", BottomCentre(12, {636, 150}));
    Panel(bar, kPanelColour, true, Engine::kSpriteRounded);
    Label(bar, "Caption", At({0, 1}, {0, 1}, {16, -6}, {460, 48}), Tx("WATCHING A SAVED MATCH"));
    viewer.stateText = &Label(bar, "State", At({1, 1}, {1, 1}, {-16, -6}, {130, 48}), "1x", kGold);
    float x = 8.0f;
    // Lays the buttons out from left to right: x is captured by reference and moves on by the
    // width plus 8 at each call. BACK spans 8 to 164, the next starts at 172, and the last ends at
    // 624 in the 636 wide bar, so one more button would need a wider bar.
    const auto add = [&bar, &x](const char* name, float width, auto caption) -> Engine::Button& {
        auto& button = MakeButton(bar, name, At({0, 0}, {0, 0}, {x, 8}, {width, 84}), caption);
        x += width + 8.0f;
        return button;
    };
    add(kReplayViewerBackButtonName, 156, Tx("BACK")).onClick.AddListener(&viewer, &UI::ReplayViewer::Back);
    add("PauseButton", 84, "II").onClick.AddListener(&viewer, &UI::ReplayViewer::TogglePause);
    add("HalfSpeedButton", 84, "0.5x").onClick.AddListener(&viewer, &UI::ReplayViewer::HalfSpeed);
    add("NormalSpeedButton", 84, "1x").onClick.AddListener(&viewer, &UI::ReplayViewer::NormalSpeed);
    add("DoubleSpeedButton", 84, "2x").onClick.AddListener(&viewer, &UI::ReplayViewer::DoubleSpeed);
    add("QuadrupleSpeedButton", 84, "4x").onClick.AddListener(&viewer, &UI::ReplayViewer::QuadrupleSpeed);
    return viewer;
}

} // namespace Content
