/*
 * Copies the world, stage, tutorial flag, coins and haptics level between the current store and a
 * ReplaySave; the two functions must cover the same fields.
 */
#include "content/replay/ReplaySaveState.h"

#include "engine/prefs/Preferences.h"
#include "foundation/persistence/PlayerSave.h"
#include "foundation/persistence/Wallet.h"
#include "services/settings/GameSettings.h"

namespace Content {

ReplaySave ReadReplaySave() {
    const auto& save = Tumbledome::Data::PlayerSave::Instance();
    ReplaySave state;
    state.world = save.CurrentWorld();
    state.stage = save.CurrentLevel();
    state.tutorialSeen = save.HasSeenTutorial();
    state.wallet = Tumbledome::Data::Wallet::Coins();
    // The enum travels as its number, so renumbering HapticsLevel would change what existing
    // replays mean.
    state.hapticsLevel = static_cast<int>(Tumbledome::Services::GameSettings::Haptics());
    return state;
}

void WriteReplaySave(const ReplaySave& state) {
    auto& save = Tumbledome::Data::PlayerSave::Instance();
    save.CurrentWorld(state.world);
    save.CurrentLevel(state.stage);
    save.HasSeenTutorial(state.tutorialSeen);
    // The amount replaces whatever the store holds under the wallet's key.
    Engine::Preferences::Current().SetInt(Tumbledome::Data::Wallet::kKey, state.wallet);
    Tumbledome::Services::GameSettings::Haptics(static_cast<Tumbledome::Services::HapticsLevel>(state.hapticsLevel));
}

} // namespace Content
