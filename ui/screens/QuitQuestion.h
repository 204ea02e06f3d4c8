#pragma once
// The menu's "Quit the game?" question: a panel over the menu with a yes and a no
// control. While open it covers the menu, so nothing beneath can be pressed. Yes closes
// it and raises QuitChosen, which the window run answers by closing the window; no
// closes it. It lives on its own object, which is active exactly while it is open.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/WorldEvent.h"

namespace Engine {
class Button;
}

namespace Tumbledome::UI {

class QuitQuestion : public Engine::Component {
public:
    Engine::Ref<Engine::Button> yesButton;
    Engine::Ref<Engine::Button> noButton;

    /// The player chose to quit the game.
    static inline Engine::WorldEvent<> QuitChosen;

    void Open();
    /// Entry point for the no control and for leaving the menu.
    void Close();
    bool IsOpen() const;
    /// The yes control's action: closes the question and raises QuitChosen.
    void Yes();
};

} // namespace Tumbledome::UI
