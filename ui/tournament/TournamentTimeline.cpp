/*
 * Turns one level index into a status and a current flag for each stage, and into the text of a
 * separate name label. The overloads without a level read it from the save and pass it on.
 */
#include "ui/tournament/TournamentTimeline.h"

#include "engine/ui/TextLabel.h"
#include "foundation/i18n/LocalizedText.h"
#include "foundation/persistence/PlayerSave.h"
#include "ui/tournament/TournamentStep.h"

#include <array>

namespace Tumbledome::UI {

void TournamentTimeline::Refresh(bool win) { Refresh(win, Data::PlayerSave::Instance().CurrentLevel()); }

void TournamentTimeline::Refresh(bool win, int level) {
    const std::array<TournamentStep*, 4> steps{firstTurn.Get(), quarter.Get(), semi.Get(), final.Get()};
    const bool known = level >= 0 && level < static_cast<int>(steps.size());
    for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
        TournamentStep* step = steps[static_cast<std::size_t>(i)];
        if (!step) continue;
        if (known) {
            using Status = TournamentStep::Status;
            // With level 2 and win false, stages 0 and 1 show Win, 2 Fail and 3 Incomplete.
            step->SetStatus(i < level    ? Status::Win
                            : i == level ? (win ? Status::Win : Status::Fail)
                                         : Status::Incomplete);
        }
        // Runs for an unknown level too: with 4 no index matches, so an earlier pulse is cleared.
        step->SetCurrent(i == level);
    }
}

void TournamentPosition::Refresh() { Refresh(Data::PlayerSave::Instance().CurrentLevel()); }

void TournamentPosition::Refresh(int level) {
    if (tournamentPositionText) I18n::Show(*tournamentPositionText, Data::PlayerSave::GetTournamentPosition(level));
}

} // namespace Tumbledome::UI
