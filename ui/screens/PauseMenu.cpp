/*
 * Runs the pause as a state machine over Phase: Show switches the phase and the objects that go
 * with it, while Freeze holds or releases game time and sound. They are separate because the
 * countdown changes phase with the game still frozen; its end, a confirmed leave, the game state's
 * exit or destruction releases it. Update drives the countdown.
 */
#include "ui/screens/PauseMenu.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/TextLabel.h"
#include "match/manager/GameManager.h"
#include "services/haptics/HapticsManager.h"
#include "ui/screens/InGameScreen.h"
#include "ui/screens/SettingsScreen.h"

#include <cmath>
#include <string>

namespace Tumbledome::UI {

bool PauseMenu::CanPause() const { return inGameScreen && inGameScreen->IsVisible(); }

void PauseMenu::Freeze(bool frozen) {
    // Pausing again out of the countdown finds the game already frozen and changes nothing here.
    if (Engine::Time::Paused() == frozen) return;
    Engine::Time::Paused(frozen);
    Engine::AudioSystem::Current().Hold(frozen);
    if (frozen && Managers::HapticsManager::HasInstance()) Managers::HapticsManager::Instance().StopAll();
    Engine::Log::Message(frozen ? "Game paused" : "Game resumed");
}

void PauseMenu::Show(Phase phase) {
    _phase = phase;
    if (panel) panel->SetActive(phase == Phase::Paused);
    if (confirmation) confirmation->SetActive(phase == Phase::Confirming);
    if (countdown) countdown->SetActive(phase == Phase::Counting);
    // The phase is already set, so if closing runs the callback from OpenSettings, that leaves the
    // panel hidden.
    if (phase != Phase::Paused && settings && settings->IsOpen()) settings->Close();
}

void PauseMenu::Pause() {
    if (!CanPause()) return;
    // OnFocusLost sets this again after Pause returns; a pause the player chose leaves it false.
    _pausedByFocus = false;
    Freeze(true);
    Show(Phase::Paused);
}

void PauseMenu::Resume() {
    if (_phase == Phase::Running) return;
    _countdownLeft = countdownSeconds;
    Show(Phase::Counting);
    ShowCount();
}

void PauseMenu::ShowCount() {
    // Rounded up: 2.3 seconds left shows 3, and 1 stays until the time has run out.
    if (countdownText) countdownText->Text(std::to_string(static_cast<int>(std::ceil(_countdownLeft))));
}

void PauseMenu::OpenSettings() {
    if (_phase != Phase::Paused || !settings) return;
    if (panel) panel->SetActive(false);
    settings->Open([ref = Engine::Ref<PauseMenu>(this)] {
        if (PauseMenu* menu = ref.Get(); menu && menu->_phase == Phase::Paused && menu->panel)
            menu->panel->SetActive(true);
    });
}

void PauseMenu::AskLeave() {
    if (_phase == Phase::Paused) Show(Phase::Confirming);
}

void PauseMenu::CancelLeave() {
    if (_phase == Phase::Confirming) Show(Phase::Paused);
}

void PauseMenu::ConfirmLeave() {
    if (_phase != Phase::Confirming) return;
    Show(Phase::Running);
    Freeze(false);
    GameManager::Instance().Forfeit();
}

void PauseMenu::OnFocusLost() {
    if (_phase != Phase::Running && _phase != Phase::Counting) return;
    Pause();
    // Pause does nothing without a visible round; while Running that leaves the flag false.
    _pausedByFocus = IsPaused();
}

void PauseMenu::OnFocusGained() {
    // With the settings open the pause stays and the flag is still dropped, so the player must
    // resume by hand.
    if (_pausedByFocus && _phase == Phase::Paused && !(settings && settings->IsOpen())) Resume();
    _pausedByFocus = false;
}

bool PauseMenu::Back() {
    switch (_phase) {
    case Phase::Running:
        if (!CanPause()) return false;
        Pause();
        return true;
    case Phase::Paused:
        if (settings && settings->IsOpen()) {
            settings->Close();
            return true;
        }
        Resume();
        return true;
    case Phase::Confirming:
        CancelLeave();
        return true;
    case Phase::Counting:
        Pause();
        return true;
    }
    return false;
}

void PauseMenu::OnGameExit() {
    Show(Phase::Running);
    Freeze(false);
}

void PauseMenu::Update() {
    if (_phase != Phase::Counting) return;
    // Game time stands still here, so the countdown needs the frame's own time.
    _countdownLeft -= Engine::Time::FrameSeconds();
    if (_countdownLeft <= 0.0f) {
        Show(Phase::Running);
        Freeze(false);
        return;
    }
    ShowCount();
}

void PauseMenu::OnDestroy() {
    // A scene torn down while paused must not leave the next one frozen.
    if (_phase != Phase::Running) Freeze(false);
}

} // namespace Tumbledome::UI
