#pragma once
// Presses the game's buttons in headless runs: the menu's play control until the wanted
// number of matches has been played, and each result screen's continue control.
#include "engine/core/Component.h"

namespace Content {

class MatchRecorder;

class MenuDriver : public Engine::Component {
public:
    int matchesWanted = 1;
    /// Off: a result screen stays (a screenshot of it at any later moment).
    bool pressContinue = true;
    /// Off: someone else chooses play (a replay of a window's match, at its recorded frame).
    bool pressPlay = true;
    Engine::Ref<MatchRecorder> recorder;
    /// True once every wanted match has finished and the game is back in the menu.
    bool Done() const { return _done; }
    void Update() override;

private:
    enum class Screen { Other, Menu, Result };

    enum class Control { Play, Continue };
    /// Presses the control when it is listed (woken, on an active object) and can be
    /// pressed: the menu's play, or the first result screen's continue that can.
    bool PressIfReady(Control control);
    const void* _state = nullptr; ///< the game state last seen (compared, never read)
    Screen _screen = Screen::Other;
    bool _done = false;
    int _pressedForMatch = -1;
    int _continuedForMatch = 0;
};

} // namespace Content
