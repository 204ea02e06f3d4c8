/*
 * Builds the tuning screen on its own canvas: an idle holder with the open button, and a panel
 * with a title, an error line and a scrolling list. The rows are not made here; each row function
 * is handed to UIConfigurator as a template, and TuningRows is given the configurator and the game
 * manager to list the rows once the scene is awake. The row functions share RowFrame for the title
 * on the left half and put their editor on the right half.
 */
#include "content/ConfiguratorBuilder.h"

#include "content/GameAssets.h"
#include "content/GameScene.h"
#include "content/ScreenWidgets.h"
#include "content/TuningRows.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "foundation/lifecycle/GameEvents.h"
#include "match/manager/GameManager.h"
#include "services/configurator/GameConfigRows.h"
#include "services/configurator/PropertyValues.h"
#include "services/configurator/UIConfigurator.h"

namespace Content {

namespace {

using namespace Widgets;
namespace PE = Kestrelworks::Internal::ParametersEditor;

constexpr int kConfiguratorSortOrder = 90; // over the screens, under the fade cover
// With the list's spacing of 6, each row after the first adds 58 to the list, so ten rows need 10
// * 52 + 9 * 6 = 574.
constexpr float kRowHeight = 52.0f;
constexpr Engine::Rgba kFieldColour{0.93f, 0.94f, 0.97f, 1.0f};
constexpr Engine::Rgba kFieldTextColour{0.08f, 0.09f, 0.12f, 1.0f};

/// The row's frame: its widget (stretched across the list by the layout) and the title.
void RowFrame(SceneObject& root, PE::PropertyValueBase& row) {
    auto& widget = root.AddComponent<Engine::Widget>();
    widget.Anchors({0, 1}, {1, 1});
    widget.Pivot({0.5f, 1});
    widget.SizeDelta({0, kRowHeight});
    row.title = &Label(root, "Title", {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .size = {-12, -6}});
}

/// A one-line text input inside `parent` over [from, to] of its width.
Engine::TextInput& Input(SceneObject& parent, const char* name, float from, float to, Engine::TextContentType type) {
    // The negative size trims the anchored span: in the 620 wide column a field from 0.5 to 1 is
    // 310 - 8 = 302 wide and, in a 52 high row, 42 high.
    SceneObject& field = WidgetObject(parent, name, {.anchorMin = {from, 0}, .anchorMax = {to, 1}, .size = {-8, -10}});
    Panel(field, kFieldColour, true, Engine::kSpriteRounded);
    auto& input = field.AddComponent<Engine::TextInput>();
    input.ContentType(type);
    input.CharacterLimit(16);
    input.TextComponent(&Label(field, "Text", Inset(6), {}, kFieldTextColour));
    return input;
}

void FloatRow(SceneObject& root) {
    auto& row = root.AddComponent<PE::FloatValue>();
    RowFrame(root, row);
    row.inputField = &Input(root, "Input", 0.5f, 1.0f, Engine::TextContentType::Standard);
}

void IntRow(SceneObject& root) {
    auto& row = root.AddComponent<PE::IntValue>();
    RowFrame(root, row);
    row.inputField = &Input(root, "Input", 0.5f, 1.0f, Engine::TextContentType::Standard);
}

void SliderRow(SceneObject& root) {
    auto& row = root.AddComponent<PE::SliderFloatValue>();
    RowFrame(root, row);
    SceneObject& bar =
        WidgetObject(root, "Slider", {.anchorMin = {0.5f, 0}, .anchorMax = {0.82f, 1}, .size = {-8, -10}});
    // Alpha 0 keeps this panel invisible. It covers the slider's full height of 42, so the
    // slider's own widget is three times as tall as the 14 high strip that is drawn.
    Panel(bar, {1, 1, 1, 0}, true);
    const Place track{.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .size = {0, 14}};
    auto& fill = Panel(WidgetObject(bar, "Fill", track), kButtonColour, false, Engine::kSpriteRounded);
    fill.Type(Engine::ImageType::Filled);
    fill.FillMethod(Engine::ImageFillMethod::Horizontal);
    auto& slider = bar.AddComponent<Engine::Slider>();
    slider.FillImage(&fill);
    row.slider = &slider;
    row.text = &Label(root, "Value", {.anchorMin = {0.82f, 0}, .anchorMax = {1, 1}, .size = {-4, 0}});
}

void BoolRow(SceneObject& root) {
    auto& row = root.AddComponent<PE::BoolValue>();
    RowFrame(root, row);
    SceneObject& box = WidgetObject(root, "Toggle", At({0.5f, 0.5f}, {0, 0.5f}, {4, 0}, {44, 44}));
    Panel(box, kFieldColour, true, Engine::kSpriteRounded);
    auto& check = Panel(WidgetObject(box, "Check", Inset(9)), kButtonColour, false, Engine::kSpriteRounded);
    auto& toggle = box.AddComponent<Engine::Toggle>();
    toggle.Graphic(&check);
    row.inputField = &toggle;
}

void VectorRow(SceneObject& root) {
    auto& row = root.AddComponent<PE::Vector3Value>();
    RowFrame(root, row);
    const char* names[] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        // The right half is split into three sixths of the row: Y, for i = 1, runs from 0.667 to
        // 0.833, and Z ends at the right edge. The index also ties each field to its vector
        // component, so the order of `names` must stay X, Y, Z.
        const float from = 0.5f + static_cast<float>(i) / 6.0f;
        row.inputFields[static_cast<std::size_t>(i)] =
            &Input(root, names[i], from, from + 1.0f / 6.0f, Engine::TextContentType::Standard);
    }
}

} // namespace

void BuildConfigurator(Engine::World& world, Tumbledome::GameManager& gameManager) {
    SceneObject& root = world.CreateObject(kConfiguratorName);
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.referenceResolution = {1280.0f, 720.0f};
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortOrder = kConfiguratorSortOrder;
    auto& configurator = root.AddComponent<PE::UIConfigurator>();
    configurator.pauseTimescale = true;

    SceneObject& idle = WidgetObject(root, "Idle", Stretched());
    auto& open = MakeButton(idle, kConfiguratorOpenButtonName, At({0, 0.5f}, {0, 0.5f}, {8, 0}, {96, 52}), "TUNE");
    open.onClick.AddListener(&configurator, &PE::UIConfigurator::ShowConfigurations);
    configurator.idleHolder = &idle;

    SceneObject& panel = WidgetObject(root, "Panel", Stretched());
    Panel(panel, {0.03f, 0.04f, 0.07f, 0.93f}, true);
    // A fixed 620 wide strip in the middle; the -20 leaves 10 free above and below.
    SceneObject& column =
        WidgetObject(panel, "Column", {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 1}, .size = {620, -20}});
    Label(column, "Title", TopCentre(0, {300, 56}), "TUNING", kGold);
    MakeButton(column, kConfiguratorCloseButtonName, At({1, 1}, {1, 1}, {0, 0}, {130, 56}), "CLOSE")
        .onClick.AddListener(&configurator, &PE::UIConfigurator::ShowIdle);
    MakeButton(column, kConfiguratorRestartButtonName, At({0, 1}, {0, 1}, {0, 0}, {150, 56}), "RESTART")
        .onClick.AddListener(&configurator, &PE::UIConfigurator::RestartLevel);
    configurator.errorText = &Label(column, "Error", TopCentre(62, {620, 40}), {}, {1.0f, 0.45f, 0.4f, 1.0f});

    // Shrinking by 110 and moving down by 55 keeps the bottom edge in place and lowers the top
    // edge by 110. That clears the 56 high header and the error line, which runs from 62 to 102.
    SceneObject& viewport = WidgetObject(
        column, "List", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, -55}, .size = {0, -110}});
    auto& viewportWidget = *viewport.GetComponent<Engine::Widget>();
    viewportWidget.ClipChildren(true);
    viewportWidget.RaycastTarget(true); // drags between the rows scroll too
    // The rows hang from the viewport's top edge with the pivot at their own top, so the height of
    // 0 grows downwards as the layout fits it to the content; without that height the scroll view
    // would have nothing to scroll over.
    SceneObject& rows =
        WidgetObject(viewport, "Rows", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 0}});
    auto& layout = rows.AddComponent<Engine::VerticalLayoutGroup>();
    layout.spacing = 6.0f;
    layout.fitHeightToContent = true;
    auto& scroll = viewport.AddComponent<Engine::ScrollView>();
    scroll.Content(rows.GetComponent<Engine::Widget>());
    configurator.propertiesContainer = &rows;
    configurator.configurationsHolder = &panel;

    configurator.floatValueTemplate = {"FloatValue", FloatRow};
    configurator.intValueTemplate = {"IntValue", IntRow};
    configurator.sliderFloatTemplate = {"SliderFloatValue", SliderRow};
    configurator.boolValueTemplate = {"BoolValue", BoolRow};
    configurator.vector3ValueTemplate = {"Vector3Value", VectorRow};

    // The rows are listed when the scene has woken (the configurator clears its list when
    // it wakes), before the first frame's play can read the tuning.
    auto& binding = root.AddComponent<TuningRows>();
    // The game manager is held by address, so it has to live as long as this component uses it.
    binding.configurator = &configurator;
    binding.gameManager = &gameManager;
}

} // namespace Content
