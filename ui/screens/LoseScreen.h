#pragma once
// The lose state's screen: the tournament timeline with the stage just lost marked
// "Fail" and the stage's name. The save is left as it is, so the same stage is played
// again. Continue appears after a short delay.
#include "ui/screens/ResultScreen.h"

#include "engine/core/Object.h"

namespace Tumbledome::UI {

class TournamentPosition;
class TournamentTimeline;

class LoseScreen : public ResultScreen {
public:
    Engine::Ref<TournamentPosition> tournamentPosition;
    Engine::Ref<TournamentTimeline> timeline;
    float continueDelay = 1.0f; ///< seconds from the end of the show to the continue control

protected:
    void OnShow() override;
};

} // namespace Tumbledome::UI
