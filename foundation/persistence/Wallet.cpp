/*
 * Reads the coin total and adds credits to a batch as updates worked out at commit.
 */
#include "foundation/persistence/Wallet.h"

#include "engine/prefs/Preferences.h"

namespace Tumbledome::Data {

int Wallet::Coins() { return Engine::Preferences::Current().GetInt(kKey, 0); }

void Wallet::Credit(Engine::PreferencesBatch& batch, int earned, int* totalBefore) {
    batch.Update([earned, totalBefore](const Engine::StoredValues& stored, Engine::PreferencesBatch& writes) {
        const int coins = stored.GetInt(kKey, 0);
        if (totalBefore) *totalBefore = coins;
        // With 50 stored and 20 earned this writes 70, while totalBefore receives 50.
        writes.SetInt(kKey, Credited(coins, earned));
    });
}

} // namespace Tumbledome::Data
