#pragma once
// Pausing a match. The HUD's pause control, a back press during a round and the window
// losing its focus (minimised, sent to the background) open the pause screen; game time
// then stands still (Engine::Time::Paused: rounds' clocks, routines, tweens, physics and
// the haptic trains), sound is held and the haptics stop.
//
//   state      shown                              back            leads to
//   Running    the round                          pauses          Paused
//   Paused     resume, settings, leave the match  resumes         Counting, settings, Confirming
//   Confirming "Leave the match?" yes / no        closes it       Paused, or the match lost
//   Counting   3, 2, 1 over the frozen game       pauses again    Running after 3 s
//
// Resuming always counts 3, 2, 1 (real seconds, counted while the game is still frozen)
// before play goes on, so a player who comes back is not caught out. A pause the focus
// loss made is resumed that way when the focus comes back; a pause the player chose stays
// until the player resumes. Leaving counts as a loss: the match ends the way a knock-out
// of the player ends it (the lose screen) and nothing else saved changes. Losing the focus
// during the countdown pauses again. The game state's exit lifts any pause.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Button;
class SceneObject;
class TextLabel;
} // namespace Engine

namespace Tumbledome::UI {

class InGameScreen;
class SettingsScreen;

class PauseMenu : public Engine::Component {
public:
    enum class Phase { Running, Paused, Confirming, Counting };

    Engine::Ref<InGameScreen> inGameScreen;        ///< pausing is possible while it is visible
    Engine::Ref<Engine::SceneObject> panel;        ///< resume, settings, leave (active while paused)
    Engine::Ref<Engine::SceneObject> confirmation; ///< the leave question (active while confirming)
    Engine::Ref<Engine::Button> leaveYesButton;    ///< the question's default answer (framed as it opens)
    Engine::Ref<Engine::SceneObject> countdown;    ///< the 3-2-1 (active while counting)
    Engine::Ref<Engine::TextLabel> countdownText;
    Engine::Ref<SettingsScreen> settings; ///< opened from the pause screen
    float countdownSeconds = 3.0f;

    Phase CurrentPhase() const { return _phase; }
    bool IsPaused() const { return _phase != Phase::Running; }
    /// Whether a round is on screen to pause.
    bool CanPause() const;

    /// The HUD's pause control, and a back press during play.
    void Pause();
    /// The resume control: the countdown, then play.
    void Resume();
    /// The settings control.
    void OpenSettings();
    /// The leave control: asks first.
    void AskLeave();
    /// The question's yes: the match ends as a loss.
    void ConfirmLeave();
    /// The question's no.
    void CancelLeave();
    /// The window lost the focus.
    void OnFocusLost();
    /// The window has the focus again.
    void OnFocusGained();
    /// A back press; returns whether it meant something here.
    bool Back();
    /// Entry point for the game state's exit: play goes on unpaused, the screen closes.
    void OnGameExit();

    void Update() override;

protected:
    void OnDestroy() override;

private:
    void Show(Phase phase);
    void Freeze(bool frozen);
    void ShowCount();

    Phase _phase = Phase::Running;
    bool _pausedByFocus = false; ///< the pause came from a focus loss, not from the player
    float _countdownLeft = 0.0f;
};

} // namespace Tumbledome::UI
