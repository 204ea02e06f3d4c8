#pragma once
// The menu's header: which tournament the player is in and the stage reached in it,
// read from the saved progress.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class TextLabel;
}

namespace Tumbledome::UI {

class TournamentInfo : public Engine::Component {
public:
    Engine::Ref<Engine::TextLabel> tournamentText;         ///< "Tournament 1"
    Engine::Ref<Engine::TextLabel> tournamentPositionText; ///< "1st turn", "Quarter", ...

    /// Writes both texts from the saved progress (the tournament number counts from 1).
    void Refresh();
    /// Entry point for the menu state's entry.
    void OnMenuEnter() { Refresh(); }
};

} // namespace Tumbledome::UI
