/*
 * Builds the text of the error thrown when a value is read before any was stored.
 */
#include "foundation/databank/DataProvider.h"

#include <fmt/format.h>

namespace Kestrelworks::Internal::DataBank {

namespace {

std::string MissingKeyText(const Engine::DataAsset* key) {
    // Tested first because the other message calls key->Name(), which needs a real asset.
    if (!key) return "Data bank: no value is stored for a null key";
    return fmt::format("Data bank: no value is stored for data asset '{}' (it was never enabled)", key->Name());
}

} // namespace

MissingKeyError::MissingKeyError(const Engine::DataAsset* key) : std::out_of_range(MissingKeyText(key)) {}

} // namespace Kestrelworks::Internal::DataBank
