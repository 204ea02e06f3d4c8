#pragma once
// The tournament's four stages on the result screens, and the label with the stage name.
// Both read the stage just played: the victory screen refreshes them before it advances
// the save (with the stage it captured), the lose screen leaves the save alone.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class TextLabel;
}

namespace Tumbledome::UI {

class TournamentStep;

class TournamentTimeline : public Engine::Component {
public:
    Engine::Ref<TournamentStep> firstTurn;
    Engine::Ref<TournamentStep> quarter;
    Engine::Ref<TournamentStep> semi;
    Engine::Ref<TournamentStep> final;

    /// Marks the saved stage won (`win`) or failed, those before it won, those after it
    /// unplayed, and makes it the current step. A stage outside 0..3 changes no status
    /// and marks no step current.
    void Refresh(bool win);
    /// The same for `level`.
    void Refresh(bool win, int level);
};

class TournamentPosition : public Engine::Component {
public:
    Engine::Ref<Engine::TextLabel> tournamentPositionText;
    /// The saved stage's name.
    void Refresh();
    /// The name of `level` ("" outside 0..3).
    void Refresh(int level);
};

} // namespace Tumbledome::UI
