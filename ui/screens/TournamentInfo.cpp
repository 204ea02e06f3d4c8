/*
 * Fills the menu's header from the player save, skipping a label that is not set; a stored world
 * of 0 reads as tournament 1.
 */
#include "ui/screens/TournamentInfo.h"

#include "engine/ui/TextLabel.h"
#include "foundation/i18n/LocalizedText.h"
#include "foundation/persistence/PlayerSave.h"

namespace Tumbledome::UI {

void TournamentInfo::Refresh() {
    const Data::PlayerSave& save = Data::PlayerSave::Instance();
    if (tournamentText) I18n::Show(*tournamentText, I18n::Tx("Tournament {0}"), save.CurrentWorld() + 1);
    if (tournamentPositionText) I18n::Show(*tournamentPositionText, save.GetTournamentPosition());
}

} // namespace Tumbledome::UI
