#include "ui/screens/WalletCounter.h"

#include "engine/ui/TextLabel.h"
#include "foundation/i18n/LocalizedText.h"
#include "foundation/persistence/Wallet.h"
#include "foundation/tween/Tween.h"

namespace Tumbledome::UI {

void WalletCounter::Write(int coins) {
    shown_ = coins;
    if (text) text->Source([coins] { return I18n::Localization::Number(coins); });
}

void WalletCounter::Show(int coins) {
    StopRoutine(countUp_);
    Write(coins);
}

void WalletCounter::ShowStored() { Show(Data::Wallet::Coins()); }

void WalletCounter::CountTo(int coins, float seconds) {
    StopRoutine(countUp_);
    countUp_ = StartRoutine(Kestrelworks::Internal::Utilities::Tween::IntTween(
        shown_, coins, seconds, [this](int v) { Write(v); }, {}));
}

} // namespace Tumbledome::UI
