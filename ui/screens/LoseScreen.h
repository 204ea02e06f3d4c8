#pragma once
// The lose state's screen: the tournament timeline with the stage just lost marked
// "Fail", the stage's name and, in plain words, what ended the player's match. The save is left as it is, so the same
// stage is played again. Continue appears after a short delay.
#include "engine/core/Object.h"
#include "foundation/i18n/Localization.h"
#include "ui/screens/ResultScreen.h"

namespace Engine {
class TextLabel;
}

namespace Tumbledome {
enum class MatchEndCause;
}

namespace Tumbledome::UI {

class TournamentPosition;
class TournamentTimeline;

class LoseScreen : public ResultScreen {
public:
    Engine::Ref<TournamentPosition> tournamentPosition;
    Engine::Ref<TournamentTimeline> timeline;
    Engine::Ref<Engine::TextLabel> reason; ///< what ended the match, written at each show
    float continueDelay = 1.0f;            ///< seconds from the end of the show to the continue control

    /// The words the screen gives for a lost match's end.
    static I18n::Key ReasonFor(MatchEndCause cause);

protected:
    void OnShow() override;
};

} // namespace Tumbledome::UI
