/*
 * Puts a coin total on a label, at once or by counting up; both ways first stop a running count,
 * which would otherwise overwrite the new number.
 */
#include "ui/screens/WalletCounter.h"

#include "engine/ui/TextLabel.h"
#include "foundation/i18n/LocalizedText.h"
#include "foundation/persistence/Wallet.h"
#include "foundation/tween/Tween.h"

namespace Tumbledome::UI {

void WalletCounter::Write(int coins) {
    _shown = coins;
    if (text) text->Source([coins] { return I18n::Localization::Number(coins); });
}

void WalletCounter::Show(int coins) {
    StopRoutine(_countUp);
    Write(coins);
}

void WalletCounter::ShowStored() { Show(Data::Wallet::Coins()); }

void WalletCounter::CountTo(int coins, float seconds) {
    StopRoutine(_countUp);
    // Starts from the number last written: a count from 100 to 200 interrupted at 150 goes on from
    // 150.
    _countUp = StartRoutine(
        Kestrelworks::Internal::Utilities::Tween::IntTween(_shown, coins, seconds, [this](int v) { Write(v); }, {}));
}

} // namespace Tumbledome::UI
