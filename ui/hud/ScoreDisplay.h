#pragma once
// A team score label kept for scenes that bind a team-scored event to it. It has no
// behaviour: the handler ignores the team and leaves the text as it is.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/databank/Team.h"

namespace Engine {
class TextLabel;
}

namespace Tumbledome::UI {

class ScoreDisplay : public Engine::Component {
public:
    Engine::Ref<Engine::TextLabel> text;

    /// Entry point for a team-scored event; does nothing.
    void OnTeamScoreChanged(Team team) {}
};

} // namespace Tumbledome::UI
