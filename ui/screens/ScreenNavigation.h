#pragma once
// What the back and confirm presses of keys and pads mean on the screens shown now.
// The window only reports the presses (back: Escape, a phone's back key, the pad's Start,
// Back or B; confirm: Enter, keypad Enter, the pad's A); the meaning is decided here, so
// that it is the same headless and in the window.
//
//   screen shown          back                          confirm
//   tester's panel open   closes it                     presses the focused control
//   quit question open    closes it (its no control)    quits (its yes control)
//   settings open         closes them                   presses the focused control
//   saved matches open    closes them                   presses the focused control
//   a round               pauses (PauseMenu)            presses the focused control
//   the pause screen      resumes, or closes the leave question (PauseMenu::Back)
//   a result screen       continues to the menu (its continue control, through the fade)
//   the menu              opens the quit question       plays (the play control)
//   anything else         nothing                       nothing
//
// A confirm with a control focused (FocusNavigator) presses that control instead; focus
// moves (arrows, Tab, d-pad) go to the navigator, except during a round that is being
// played, where the arrows steer.
//
// A press acts as a tap on the same control would, and only when a tap could reach it:
// the control is interactable, its panel accepts touches (its show has finished), and
// the fade cover is not over the screen. So a press while the scene is still being
// revealed, or during the fade to the menu, is ignored like a tap.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace Engine {
class Button;
}

namespace Tumbledome::UI {

class FadeCover;
class FocusNavigator;
class MainMenuScreen;
class PauseMenu;
class SettingsScreen;
class QuitQuestion;
class ReplaysScreen;
class ResultScreen;

class ScreenNavigation : public Engine::Component {
public:
    /// A result screen and its continue control.
    struct ResultControls {
        Engine::Ref<ResultScreen> screen;
        Engine::Ref<Engine::Button> continueButton;
    };

    Engine::Ref<MainMenuScreen> menu;
    Engine::Ref<Engine::Button> playButton; ///< the menu's play control
    std::vector<ResultControls> results;
    Engine::Ref<QuitQuestion> quitQuestion;
    Engine::Ref<FadeCover> cover;         ///< the fade over every screen (optional)
    Engine::Ref<PauseMenu> pause;         ///< optional
    Engine::Ref<SettingsScreen> settings; ///< optional
    Engine::Ref<ReplaysScreen> replays;   ///< optional
    Engine::Ref<FocusNavigator> focus;    ///< optional

    /// A back press, acted on now. Returns whether it did anything.
    bool Back();
    /// A confirm press, acted on now. Returns whether it did anything.
    bool Confirm();
    /// Presses that arrive between frames (the window's events) wait for the next
    /// frame's Update and are acted on there in their order, inside the frame as a tap
    /// is, so whatever they start (a state change, objects destroyed) happens where the
    /// frame expects it.
    void QueueBack() { _queued.push_back({Press::Back}); }
    void QueueConfirm() { _queued.push_back({Press::Confirm}); }
    void QueueMove(int dx, int dy) { _queued.push_back({Press::Move, dx, dy}); }
    void QueueTab(bool forward) { _queued.push_back({Press::Tab, forward ? 1 : -1}); }
    /// A focus move, acted on now; ignored while a round is being played unpaused.
    bool Move(int dx, int dy);
    /// Tab (forward) or Shift+Tab: the focus goes on to the next control in reading
    /// order, also from a slider, whose value it never changes.
    bool Tab(bool forward);

    void Update() override;

private:
    enum class Press { Back, Confirm, Move, Tab };
    struct Queued {
        Press press;
        int dx = 0;
        int dy = 0;
    };

    /// Whether a tap could reach `button` now.
    bool Reachable(const Engine::Button* button) const;
    /// Clicks `button` when a tap could reach it.
    bool Click(Engine::Button* button) const;
    /// The continue control of the result screen shown, or null.
    Engine::Button* ShownResultContinue() const;

    std::vector<Queued> _queued;
};

} // namespace Tumbledome::UI
