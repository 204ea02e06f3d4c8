/*
 * Maps a bool to 1 or 0 and leaves reading and storing it to PlayerInt.
 */
#include "foundation/persistence/PlayerFlag.h"

#include <utility>

namespace Kestrelworks::Internal::Persistence {

PlayerFlag::PlayerFlag(std::string key, bool defaultValue) : PlayerInt(std::move(key), defaultValue ? 1 : 0) {}

void PlayerFlag::Set(bool b) { PlayerInt::Set(b ? 1 : 0); }

} // namespace Kestrelworks::Internal::Persistence
