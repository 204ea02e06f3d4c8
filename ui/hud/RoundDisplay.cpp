/*
 * Writes the round number into the HUD label and switches that label with the component's
 * enabling, skipping each step when no label is set.
 */
#include "ui/hud/RoundDisplay.h"

#include "engine/ui/TextLabel.h"
#include "foundation/i18n/LocalizedText.h"

namespace Tumbledome::UI {

void RoundDisplay::OnCurrentRoundChanged(int round) {
    if (text) I18n::Show(*text, I18n::Tx("Round {0}"), round);
}

void RoundDisplay::OnEnable() {
    if (text) text->Enabled(true);
}

void RoundDisplay::OnDisable() {
    if (text) text->Enabled(false);
}

void RoundDisplay::OnLoadLevel() {
    GameEventsBehaviour::OnLoadLevel();
    if (text) text->Enabled(false);
}

} // namespace Tumbledome::UI
