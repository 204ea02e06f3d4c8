#pragma once
// What the back and confirm presses of keys and pads mean on the screens shown now.
// The window only reports the presses (back: Escape, a phone's back key, the pad's Start,
// Back or B; confirm: Enter, keypad Enter, the pad's A); the meaning is decided here, so
// that it is the same headless and in the window.
//
//   screen shown          back                          confirm
//   quit question open    closes it (its no control)    quits (its yes control)
//   a result screen       continues to the menu (its continue control, through the fade)
//   the menu              opens the quit question       plays (the play control)
//   anything else         nothing                       nothing
//
// During a round (and its start sequence) both presses do nothing: the game has no
// pause, and a stray press on a phone must not throw a match away.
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
class MainMenuScreen;
class QuitQuestion;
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
    Engine::Ref<FadeCover> cover; ///< the fade over every screen (optional)

    /// A back press, acted on now. Returns whether it did anything.
    bool Back();
    /// A confirm press, acted on now. Returns whether it did anything.
    bool Confirm();
    /// Presses that arrive between frames (the window's events) wait for the next
    /// frame's Update and are acted on there in their order, inside the frame as a tap
    /// is, so whatever they start (a state change, objects destroyed) happens where the
    /// frame expects it.
    void QueueBack() { _queued.push_back(Press::Back); }
    void QueueConfirm() { _queued.push_back(Press::Confirm); }

    void Update() override;

private:
    enum class Press { Back, Confirm };

    /// Whether a tap could reach `button` now.
    bool Reachable(const Engine::Button* button) const;
    /// Clicks `button` when a tap could reach it.
    bool Click(Engine::Button* button) const;
    /// The continue control of the result screen shown, or null.
    Engine::Button* ShownResultContinue() const;

    std::vector<Press> _queued;
};

} // namespace Tumbledome::UI
