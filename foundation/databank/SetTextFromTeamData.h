#pragma once
// Shows a team's name ("Team1", "Team2") in a text label.
#include "engine/core/Object.h"
#include "engine/ui/TextLabel.h"
#include "foundation/databank/SetFromData.h"
#include "foundation/databank/Team.h"

namespace Tumbledome {

class SetTextFromTeamData : public SetFromData<Team> {
public:
    Engine::Ref<Engine::TextLabel> text; ///< the label written (authored)

    /// Sets the label's text to the team's enumeration name; nothing without a label.
    void Set(Team team) override;
};

} // namespace Tumbledome
