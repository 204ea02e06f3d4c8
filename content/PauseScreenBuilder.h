#pragma once
// The pause screen (resume, settings, leave the match with its question, the 3-2-1 of
// resuming), the HUD's pause control, and the settings screen, reached from the pause
// screen and from the menu. Built on the screen canvas after the state screens, so that
// they are drawn over them and hit first.
#include "engine/core/SceneObject.h"
#include "ui/screens/VolumeControl.h"

namespace Engine {
class Button;
}

namespace Tumbledome::UI {
class InGameScreen;
class PauseMenu;
class SettingsScreen;
} // namespace Tumbledome::UI

namespace Content {

struct GameAssets;

/// Object names the tests look for.
inline constexpr const char* kPauseButtonName = "PauseButton";
inline constexpr const char* kPauseScreenName = "PauseScreen";
inline constexpr const char* kResumeButtonName = "ResumeButton";
inline constexpr const char* kPauseSettingsButtonName = "SettingsButton";
inline constexpr const char* kLeaveButtonName = "LeaveButton";
inline constexpr const char* kLeaveQuestionName = "LeaveQuestion";
inline constexpr const char* kLeaveYesButtonName = "LeaveYesButton";
inline constexpr const char* kLeaveNoButtonName = "LeaveNoButton";
inline constexpr const char* kSettingsScreenName = "SettingsScreen";
inline constexpr const char* kMenuSettingsButtonName = "MenuSettingsButton";
inline constexpr const char* kSettingsBackButtonName = "SettingsBackButton";
inline constexpr const char* kHapticsButtonName = "HapticsButton";
inline constexpr const char* kCameraShakeButtonName = "CameraShakeButton";
inline constexpr const char* kStickSideButtonName = "StickSideButton";
inline constexpr const char* kHolderMarkButtonName = "HolderMarkButton";
inline constexpr const char* kLanguageButtonName = "LanguageButton";
inline constexpr const char* kSettingsSoundSliderName = "SettingsVolumeSlider";
inline constexpr const char* kSettingsMusicSliderName = "SettingsMusicSlider";

/// A ten-step volume slider, filling `bar` (a widget object): the track, its fill, the
/// knob, and the VolumeControl over `volume`.
void BuildVolumeSlider(Engine::SceneObject& bar,
                       Tumbledome::UI::VolumeControl::Volume volume = Tumbledome::UI::VolumeControl::Volume::Sound);

/// The settings screen on `canvas` (closed).
Tumbledome::UI::SettingsScreen& BuildSettingsScreen(Engine::SceneObject& canvas);

/// The pause screen on `canvas`, for the round shown by `inGame`; its control goes on
/// `hudParent` (the in-game screen's content, shown with it).
Tumbledome::UI::PauseMenu& BuildPauseScreen(Engine::SceneObject& canvas, Engine::SceneObject& hudParent,
                                            Tumbledome::UI::InGameScreen& inGame,
                                            Tumbledome::UI::SettingsScreen& settings, const GameAssets& assets);

/// The menu's control that opens the settings (wired by the caller once they exist).
Engine::Button& MakeMenuSettingsButton(Engine::SceneObject& menuContent);

} // namespace Content
