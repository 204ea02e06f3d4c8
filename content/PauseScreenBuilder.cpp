#include "content/PauseScreenBuilder.h"

#include "content/ScreenWidgets.h"
#include "content/look/StepAbovePlayer.h"
#include "engine/ui/Slider.h"
#include "ui/screens/InGameScreen.h"
#include "ui/screens/PauseMenu.h"
#include "ui/screens/SettingsScreen.h"
#include "ui/screens/VolumeControl.h"

namespace Content {

namespace {

using namespace Widgets;

constexpr Engine::Rgba kBackdrop{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Engine::Rgba kBoxColour{kPanelColour.r, kPanelColour.g, kPanelColour.b, 0.95f};
// Seven rows and the back control in a box that still fits a landscape window's height.
constexpr float kRowHeight = 56.0f;
constexpr float kRowGap = 8.0f;
constexpr float kFirstRowTop = 96.0f;

/// A full-screen backdrop that takes every tap meant for what lies beneath, with a box
/// in the middle; returns the box.
SceneObject& Overlay(SceneObject& parent, const char* name, Vec2 boxSize, SceneObject** rootOut = nullptr) {
    SceneObject& root = WidgetObject(parent, name, Stretched());
    // The flag makes this panel take taps, which is what stops them from reaching the screens
    // beneath.
    Panel(root, kBackdrop, true);
    SceneObject& box = WidgetObject(root, "Box", At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, boxSize));
    // The box takes no taps itself: one that misses its buttons falls to the backdrop, which
    // stretches behind it.
    Panel(box, kBoxColour, false, Engine::kSpriteRounded);
    // Callers put their widgets in the box but must show and hide the root, or the backdrop would
    // stay behind and keep taking taps.
    if (rootOut) *rootOut = &root;
    return box;
}

float RowTop(int row) { return -kFirstRowTop - static_cast<float>(row) * (kRowHeight + kRowGap); }

/// A settings row: its name on the left, a choice control on the right showing the
/// value; returns the control, whose caption label goes to `valueOut`.
Engine::Button& ChoiceRow(SceneObject& box, int row, Tumbledome::I18n::Key caption, const char* buttonName,
                          Engine::TextLabel*& valueOut) {
    const float y = RowTop(row);
    Label(box, caption.text.data(), At({0, 1}, {0, 1}, {30, y}, {250, kRowHeight}), caption);
    auto& button = MakeButton(box, buttonName, At({1, 1}, {1, 1}, {-30, y}, {280, kRowHeight}), "");
    valueOut = button.GetComponentInChildren<Engine::TextLabel>();
    return button;
}

/// A volume row: its name on the left, the slider on the right.
void VolumeRow(SceneObject& box, int row, Tumbledome::I18n::Key caption, const char* sliderName,
               UI::VolumeControl::Volume volume) {
    const float y = RowTop(row);
    Label(box, caption.text.data(), At({0, 1}, {0, 1}, {30, y}, {250, kRowHeight}), caption);
    BuildVolumeSlider(WidgetObject(box, sliderName, At({1, 1}, {1, 1}, {-30, y}, {280, kRowHeight})), volume);
}

} // namespace

void BuildVolumeSlider(SceneObject& bar, UI::VolumeControl::Volume volume) {
    Panel(bar, {1, 1, 1, 0}, true); // the whole row's height takes the finger
    const Place track{.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .size = {0, 22}};
    Panel(WidgetObject(bar, "Track", track), {0.0f, 0.0f, 0.0f, 0.5f}, false, Engine::kSpriteRounded);
    auto& fill = Panel(WidgetObject(bar, "Fill", track), kButtonColour, false, Engine::kSpriteRounded);
    fill.Type(Engine::ImageType::Filled);
    fill.FillMethod(Engine::ImageFillMethod::Horizontal);
    SceneObject& knob = WidgetObject(bar, "Handle", At({0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {44, 44}));
    Panel(knob, kWhite, false, Engine::kSpriteCircle);
    auto& slider = bar.AddComponent<Engine::Slider>();
    slider.MinValue(0.0f);
    slider.MaxValue(static_cast<float>(UI::VolumeControl::kSteps));
    slider.WholeNumbers(true);
    slider.FillImage(&fill);
    slider.HandleRect(knob.GetComponent<Engine::Widget>());
    auto& control = bar.AddComponent<UI::VolumeControl>();
    control.slider = &slider;
    control.volume = volume;
    slider.onValueChanged.AddListener(&control, &UI::VolumeControl::OnStepChanged);
}

UI::SettingsScreen& BuildSettingsScreen(SceneObject& canvas) {
    SceneObject* root = nullptr;
    SceneObject& box = Overlay(canvas, kSettingsScreenName, {620, 660}, &root);
    auto& screen = root->AddComponent<UI::SettingsScreen>();
    Label(box, "Title", TopCentre(20, {500, 70}), Tx("SETTINGS"), kGold);
    VolumeRow(box, 0, Tx("SOUND"), kSettingsSoundSliderName, UI::VolumeControl::Volume::Sound);
    VolumeRow(box, 1, Tx("MUSIC"), kSettingsMusicSliderName, UI::VolumeControl::Volume::Music);
    Engine::TextLabel* value = nullptr;
    ChoiceRow(box, 2, Tx("HAPTICS"), kHapticsButtonName, value)
        .onClick.AddListener(&screen, &UI::SettingsScreen::CycleHaptics);
    screen.hapticsText = value;
    ChoiceRow(box, 3, Tx("CAMERA SHAKE"), kCameraShakeButtonName, value)
        .onClick.AddListener(&screen, &UI::SettingsScreen::ToggleCameraShake);
    screen.cameraShakeText = value;
    ChoiceRow(box, 4, Tx("STICK"), kStickSideButtonName, value)
        .onClick.AddListener(&screen, &UI::SettingsScreen::CycleStickSide);
    screen.stickSideText = value;
    ChoiceRow(box, 5, Tx("HOLDER STAR"), kHolderMarkButtonName, value)
        .onClick.AddListener(&screen, &UI::SettingsScreen::ToggleHolderMark);
    screen.holderMarkText = value;
    ChoiceRow(box, 6, Tx("LANGUAGE"), kLanguageButtonName, value)
        .onClick.AddListener(&screen, &UI::SettingsScreen::CycleLanguage);
    screen.languageText = value;
    MakeButton(box, kSettingsBackButtonName, BottomCentre(22, {280, 84}), Tx("BACK"))
        .onClick.AddListener(&screen, &UI::SettingsScreen::Close);
    root->SetActive(false);
    return screen;
}

UI::PauseMenu& BuildPauseScreen(SceneObject& canvas, SceneObject& hudParent, UI::InGameScreen& inGame,
                                UI::SettingsScreen& settings, const GameAssets& assets) {
    SceneObject& root = WidgetObject(canvas, kPauseScreenName, Stretched());
    auto& menu = root.AddComponent<UI::PauseMenu>();
    menu.inGameScreen = &inGame;
    menu.settings = &settings;

    SceneObject* panel = nullptr;
    SceneObject& box = Overlay(root, "PausePanel", {520, 470}, &panel);
    Label(box, "Title", TopCentre(24, {440, 80}), Tx("PAUSED"), kGold);
    MakeButton(box, kResumeButtonName, TopCentre(120, {380, 90}), Tx("RESUME"))
        .onClick.AddListener(&menu, &UI::PauseMenu::Resume);
    MakeButton(box, kPauseSettingsButtonName, TopCentre(225, {380, 90}), Tx("SETTINGS"))
        .onClick.AddListener(&menu, &UI::PauseMenu::OpenSettings);
    MakeButton(box, kLeaveButtonName, TopCentre(330, {380, 90}), Tx("LEAVE MATCH"))
        .onClick.AddListener(&menu, &UI::PauseMenu::AskLeave);
    menu.panel = panel;

    SceneObject* question = nullptr;
    SceneObject& ask = Overlay(root, kLeaveQuestionName, {560, 320}, &question);
    Label(ask, "Question", TopCentre(26, {500, 70}), Tx("Leave the match?"));
    Label(ask, "Detail", TopCentre(96, {500, 60}), Tx("It counts as a loss."), {0.85f, 0.85f, 0.9f, 1.0f});
    auto& yes = MakeButton(ask, kLeaveYesButtonName, At({0.5f, 0}, {1, 0}, {-15, 30}, {220, 100}), Tx("YES"));
    yes.onClick.AddListener(&menu, &UI::PauseMenu::ConfirmLeave);
    menu.leaveYesButton = &yes;
    MakeButton(ask, kLeaveNoButtonName, At({0.5f, 0}, {0, 0}, {15, 30}, {220, 100}), Tx("NO"))
        .onClick.AddListener(&menu, &UI::PauseMenu::CancelLeave);
    menu.confirmation = question;

    // Over the frozen round, nothing to press: the numbers alone.
    SceneObject& countdown = WidgetObject(root, "ResumeCountdown", CountPlace());
    countdown.AddComponent<StepAbovePlayer>().piece = countdown.GetComponent<Engine::Widget>();
    menu.countdownText = &Label(countdown, "Number", Stretched(), "3", kGold);
    menu.countdown = &countdown;
    panel->SetActive(false);
    question->SetActive(false);
    countdown.SetActive(false);
    // Leaving the game state, however, never keeps the game frozen.
    OnEvent(root, assets.gameExit, &menu, &UI::PauseMenu::OnGameExit);

    // The HUD's control: top right, under the round number.
    MakeButton(hudParent, kPauseButtonName, At({1, 1}, {1, 1}, {-24, -96}, {84, 84}), "II")
        .onClick.AddListener(&menu, &UI::PauseMenu::Pause);
    return menu;
}

Engine::Button& MakeMenuSettingsButton(SceneObject& menuContent) {
    // Beside the play control in a landscape window or phone, above it in an upright
    // phone's narrow canvas, and in neither over the stages' strip or the player's name on
    // the bowl below it. The place follows the canvas's shape through the anchor alone:
    // pinned near the right edge, and at a fifth of the height less a little, which is
    // level with the play control where the canvas is 650 to 720 units high (a landscape
    // window, a landscape phone) and above it where it is 1400 (an upright phone).
    return MakeButton(menuContent, kMenuSettingsButtonName, At({1.0f, 0.21f}, {1, 0}, {-24, -37}, {300, 80}),
                      Tx("SETTINGS"));
}

} // namespace Content
