/*
 * Looks up the current store on every call, caching nothing.
 */
#include "foundation/persistence/Wallet.h"

#include "engine/prefs/Preferences.h"

namespace Tumbledome::Data {

int Wallet::Coins() { return Engine::Preferences::Current().GetInt(kKey, 0); }

} // namespace Tumbledome::Data
