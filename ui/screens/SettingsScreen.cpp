/*
 * Shows the stored settings as texts and changes them one press at a time. The actions only write
 * to GameSettings or LanguageChoice; the texts follow through Refresh, which listens to both
 * Changed events while the screen is enabled. Open and Close switch the game object on and off,
 * and Close hands control back through the callback given to Open.
 */
#include "ui/screens/SettingsScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "foundation/i18n/LocalizedText.h"
#include "services/settings/GameSettings.h"
#include "services/settings/LanguageChoice.h"

namespace Tumbledome::UI {

using I18n::Tx;
using Services::GameSettings;

std::string_view SettingsScreen::HapticsName(int level) {
    switch (level) {
    case 0:
        return Tx("OFF");
    case 1:
        return Tx("LIGHT");
    default:
        return Tx("STRONG");
    }
}

std::string_view SettingsScreen::StickSideName(int side) {
    switch (side) {
    case 1:
        return Tx("LEFT");
    case 2:
        return Tx("RIGHT");
    default:
        return Tx("ANYWHERE");
    }
}

// Opening again while already open replaces the earlier callback without running it.
void SettingsScreen::Open(std::function<void()> onClosed) {
    _onClosed = std::move(onClosed);
    gameObject().SetActive(true);
    // OnEnable only subscribes, so changes made while the screen was off are picked up here.
    Refresh();
}

void SettingsScreen::Close() {
    if (!IsOpen()) return;
    gameObject().SetActive(false);
    // The callback is taken out before it runs, so it runs once, and if it opens the screen again,
    // the new callback it passes is kept.
    if (auto closed = std::exchange(_onClosed, {})) closed();
}

bool SettingsScreen::IsOpen() const { return gameObject().ActiveSelf(); }

void SettingsScreen::CycleHaptics() {
    // Adding 2 modulo 3 steps downwards: strong (2) gives 4 % 3 = 1, light; then 3 % 3 = 0, off;
    // then 2, strong again.
    GameSettings::Haptics(static_cast<Services::HapticsLevel>((static_cast<int>(GameSettings::Haptics()) + 2) % 3));
}

void SettingsScreen::ToggleCameraShake() { GameSettings::CameraShake(!GameSettings::CameraShake()); }

void SettingsScreen::CycleStickSide() {
    // Steps upwards: anywhere (0), left (1), right (2), then 3 % 3 = 0, anywhere again.
    GameSettings::Stick(static_cast<Services::StickSide>((static_cast<int>(GameSettings::Stick()) + 1) % 3));
}

void SettingsScreen::ToggleHolderMark() { GameSettings::HolderShapeMark(!GameSettings::HolderShapeMark()); }

void SettingsScreen::CycleLanguage() { Services::LanguageChoice::Choose(Services::LanguageChoice::Next()); }

void SettingsScreen::Refresh() {
    const auto onOff = [](bool on) { return std::string(on ? Tx("ON") : Tx("OFF")); };
    if (hapticsText) I18n::Show(*hapticsText, std::string(HapticsName(static_cast<int>(GameSettings::Haptics()))));
    if (cameraShakeText) I18n::Show(*cameraShakeText, onOff(GameSettings::CameraShake()));
    if (stickSideText) I18n::Show(*stickSideText, std::string(StickSideName(static_cast<int>(GameSettings::Stick()))));
    if (holderMarkText) I18n::Show(*holderMarkText, onOff(GameSettings::HolderShapeMark()));
    // Each language is named in itself, whatever language the game speaks.
    if (languageText) languageText->Text(std::string(I18n::Localization::Current().nativeName));
}

void SettingsScreen::OnEnable() {
    GameSettings::Changed.Add(this, &SettingsScreen::Refresh);
    I18n::Localization::Changed.Add(this, &SettingsScreen::Refresh);
}

// Mirrors OnEnable, so a screen that is off gets no refreshes.
void SettingsScreen::OnDisable() {
    GameSettings::Changed.Remove(this, &SettingsScreen::Refresh);
    I18n::Localization::Changed.Remove(this, &SettingsScreen::Refresh);
}

} // namespace Tumbledome::UI
