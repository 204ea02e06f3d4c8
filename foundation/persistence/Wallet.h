#pragma once
// The player's coins: the total of every won level's result, kept under "wallet_coins"
// in the preferences store. It is read from the store at each use (a few times per
// match), so it cannot drift from what was committed; it is written only together with
// the tournament advance of the level that earned the coins, in one transaction
// (see match/outcome/MatchOutcome).
#include <climits>
#include <string_view>

namespace Engine {
class PreferencesBatch;
}

namespace Tumbledome::Data {

class Wallet {
public:
    static constexpr std::string_view kKey = "wallet_coins";

    /// The stored total; 0 when none is stored.
    static int Coins();
    /// Adds to `batch` the credit of `earned` coins to the total stored when the batch
    /// commits (read and written in its transaction, so a credit committed meanwhile by
    /// another game on the same save is kept too). `totalBefore`, when given, receives the
    /// total the credit was added to.
    static void Credit(Engine::PreferencesBatch& batch, int earned, int* totalBefore = nullptr);
    /// `coins` + `earned`, held at INT_MAX instead of wrapping; a negative `earned` adds nothing.
    static int Credited(int coins, int earned) {
        if (earned <= 0) return coins;
        return coins > INT_MAX - earned ? INT_MAX : coins + earned;
    }
};

} // namespace Tumbledome::Data
