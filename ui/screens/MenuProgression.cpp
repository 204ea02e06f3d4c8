/*
 * Turns the saved tournament and stage into the timeline's progression and labels it with the
 * world's name.
 */
#include "ui/screens/MenuProgression.h"

#include "engine/ui/TextLabel.h"
#include "foundation/i18n/LocalizedText.h"
#include "foundation/persistence/PlayerSave.h"
#include "results/ProgressionTimeline.h"
#include "ui/screens/WalletCounter.h"

namespace Tumbledome::UI {

void MenuProgression::Refresh() {
    const Data::PlayerSave& save = Data::PlayerSave::Instance();
    if (wallet) wallet->ShowStored();
    // Checked after the wallet, which shows its total even without worlds.
    if (worlds.worlds.empty() || !timeline) return;
    timeline->SetProgression(worlds.Progression(save.CurrentWorld(), save.CurrentLevel()));
    if (worldName) I18n::Show(*worldName, timeline->CurrentWorld().Name);
}

} // namespace Tumbledome::UI
