#pragma once
// The coin total at the top of the menu and the victory screen: a coin icon, where the
// result's flying coins land, and the number, which can count up to a new total.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {
class TextLabel;
class Widget;
} // namespace Engine

namespace Tumbledome::UI {

class WalletCounter : public Engine::Component {
public:
    Engine::Ref<Engine::TextLabel> text;
    Engine::Ref<Engine::Widget> coinIcon; ///< where flying coins land

    /// Shows `coins` at once (stopping a count-up).
    void Show(int coins);
    /// Shows the stored total (the menu's entry binding).
    void ShowStored();
    /// Counts from the amount shown to `coins` over `seconds` of game time.
    void CountTo(int coins, float seconds);
    int Shown() const { return _shown; }

private:
    void Write(int coins);

    int _shown = 0;
    Engine::RoutineHandle _countUp;
};

} // namespace Tumbledome::UI
