/*
 * The text is written even while the label is off, so a round number that arrives early is in
 * place when OnEnable turns the label on.
 */
#include "ui/hud/RoundDisplay.h"

#include "engine/ui/TextLabel.h"

#include <fmt/format.h>

namespace Tumbledome::UI {

void RoundDisplay::OnCurrentRoundChanged(int round) {
    if (text) text->Text(fmt::format("Round {}", round));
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
