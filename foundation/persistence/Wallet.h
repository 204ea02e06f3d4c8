#pragma once
// The player's coins: the total of every won level's result, kept under "wallet_coins"
// in the preferences store. It is read from the store at each use (a few times per
// match), so it cannot drift from what was committed; it is written only together with
// the tournament advance of the level that earned the coins, in one transaction
// (see the victory screen).
#include <climits>
#include <string_view>

namespace Tumbledome::Data {

class Wallet {
public:
    static constexpr std::string_view kKey = "wallet_coins";

    /// The stored total; 0 when none is stored.
    static int Coins();
    /// `coins` + `earned`, held at INT_MAX instead of wrapping; a negative `earned` adds nothing.
    static int Credited(int coins, int earned) {
        if (earned <= 0) return coins;
        return coins > INT_MAX - earned ? INT_MAX : coins + earned;
    }
};

} // namespace Tumbledome::Data
