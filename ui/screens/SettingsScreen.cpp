/*
 * Shows the stored settings and changes them one press at a time. The actions write only to
 * GameSettings; the labels follow through its Changed event, to which Refresh is subscribed while
 * the component is enabled.
 */
#include "ui/screens/SettingsScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "services/settings/GameSettings.h"

namespace Tumbledome::UI {

using Services::GameSettings;

const char* SettingsScreen::HapticsName(int level) {
    switch (level) {
    case 0: return "OFF";
    case 1: return "LIGHT";
    default: return "STRONG";
    }
}

const char* SettingsScreen::StickSideName(int side) {
    switch (side) {
    case 1: return "LEFT";
    case 2: return "RIGHT";
    default: return "ANYWHERE";
    }
}

void SettingsScreen::Open(std::function<void()> onClosed) {
    // Opening again while open replaces the earlier callback without running it.
    _onClosed = std::move(onClosed);
    gameObject().SetActive(true);
    Refresh();
}

void SettingsScreen::Close() {
    if (!IsOpen()) return;
    gameObject().SetActive(false);
    // The member is emptied before the call, so the callback runs once and may itself call Open
    // with a new callback that is kept. The screen is already inactive by then.
    if (auto closed = std::exchange(_onClosed, {})) closed();
}

bool SettingsScreen::IsOpen() const { return gameObject().ActiveSelf(); }

void SettingsScreen::CycleHaptics() {
    // Adding 2 modulo 3 steps down by one without going negative: 2 gives 1, 1 gives 0, 0 gives 2,
    // so STRONG, LIGHT, OFF and round again.
    GameSettings::Haptics(static_cast<Services::HapticsLevel>((static_cast<int>(GameSettings::Haptics()) + 2) % 3));
}

void SettingsScreen::ToggleCameraShake() { GameSettings::CameraShake(!GameSettings::CameraShake()); }

void SettingsScreen::CycleStickSide() {
    // Steps upwards: 0, 1, 2 and back to 0, so ANYWHERE, LEFT, RIGHT.
    GameSettings::Stick(static_cast<Services::StickSide>((static_cast<int>(GameSettings::Stick()) + 1) % 3));
}

void SettingsScreen::ToggleHolderMark() { GameSettings::HolderShapeMark(!GameSettings::HolderShapeMark()); }

void SettingsScreen::Refresh() {
    if (hapticsText) hapticsText->Text(HapticsName(static_cast<int>(GameSettings::Haptics())));
    if (cameraShakeText) cameraShakeText->Text(GameSettings::CameraShake() ? "ON" : "OFF");
    if (stickSideText) stickSideText->Text(StickSideName(static_cast<int>(GameSettings::Stick())));
    if (holderMarkText) holderMarkText->Text(GameSettings::HolderShapeMark() ? "ON" : "OFF");
}

void SettingsScreen::OnEnable() { GameSettings::Changed.Add(this, &SettingsScreen::Refresh); }

void SettingsScreen::OnDisable() { GameSettings::Changed.Remove(this, &SettingsScreen::Refresh); }

} // namespace Tumbledome::UI
