/*
 * Copies the saved progress into two optional labels; nothing here watches the save, so a later
 * change shows only after another Refresh.
 */
#include "ui/screens/TournamentInfo.h"

#include "engine/ui/TextLabel.h"
#include "foundation/persistence/PlayerSave.h"

#include <fmt/format.h>

namespace Tumbledome::UI {

void TournamentInfo::Refresh() {
    const Data::PlayerSave& save = Data::PlayerSave::Instance();
    if (tournamentText) tournamentText->Text(fmt::format("Tournament {}", save.CurrentWorld() + 1));
    if (tournamentPositionText) tournamentPositionText->Text(save.GetTournamentPosition());
}

} // namespace Tumbledome::UI
