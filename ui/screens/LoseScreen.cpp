/*
 * Refreshes the timeline and the position, then starts the continue delay, but only while the
 * screen is visible.
 */
#include "ui/screens/LoseScreen.h"

#include "ui/tournament/TournamentTimeline.h"

namespace Tumbledome::UI {

void LoseScreen::OnShow() {
    if (!IsVisible()) return;
    if (timeline) timeline->Refresh(false);
    if (tournamentPosition) tournamentPosition->Refresh();
    RevealContinueAfter(continueDelay);
}

} // namespace Tumbledome::UI
