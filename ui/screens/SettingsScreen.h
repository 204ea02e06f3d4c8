#pragma once
// The settings screen, opened from the main menu and from the pause screen: the sound
// volume and the music's own (a VolumeControl slider each), haptics (off, light,
// strong), camera shake (on, off), where the stick appears (under the finger anywhere,
// left half, right half: for left-handed play), and the bomb holder's star (a mark by
// shape, for players who cannot tell the holder's colour) and the language (each one
// named in itself; the system's until the player picks one). Each choice control cycles its setting when pressed;
// every change is stored at once (services/settings/GameSettings) and applies at once.
// The back control (and a back press) closes it and returns to whoever opened it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <string_view>

namespace Engine {
class TextLabel;
}

namespace Tumbledome::UI {

class SettingsScreen : public Engine::Component {
public:
    Engine::Ref<Engine::TextLabel> hapticsText;
    Engine::Ref<Engine::TextLabel> cameraShakeText;
    Engine::Ref<Engine::TextLabel> stickSideText;
    Engine::Ref<Engine::TextLabel> holderMarkText;
    Engine::Ref<Engine::TextLabel> languageText;

    /// Shows the screen; `onClosed` runs when it closes.
    void Open(std::function<void()> onClosed = {});
    /// The menu's settings control: shows the screen, returning to the menu.
    void Show() { Open(); }
    /// The back control.
    void Close();
    bool IsOpen() const;

    /// The choice controls' actions.
    void CycleHaptics();
    void ToggleCameraShake();
    void CycleStickSide();
    void ToggleHolderMark();
    /// The next shipped language, shown at once and kept in the save.
    void CycleLanguage();
    /// Shows the stored settings on the controls.
    void Refresh();

    /// The message keys of the choices' values.
    static std::string_view HapticsName(int level);
    static std::string_view StickSideName(int side);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::function<void()> _onClosed;
};

} // namespace Tumbledome::UI
