/*
 * Shows the team's text form in a label, or does nothing when there is no label.
 */
#include "foundation/databank/SetTextFromTeamData.h"

namespace Tumbledome {

void SetTextFromTeamData::Set(Team team) {
    if (Engine::TextLabel* label = text.Get()) label->Text(ToString(team));
}

} // namespace Tumbledome
