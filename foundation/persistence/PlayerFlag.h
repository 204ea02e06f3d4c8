#pragma once
// A yes/no value of the player's progress, stored as the integer 1 or 0.
#include "foundation/persistence/PlayerInt.h"

namespace Kestrelworks::Internal::Persistence {

/// A PlayerInt holding a bool: true is written as 1, false as 0. Any stored value above
/// zero reads as true, so a value written by hand or by an older build still counts.
class PlayerFlag : public PlayerInt {
public:
    /// Reads the store once, with 1 or 0 as the default for `defaultValue`.
    PlayerFlag(std::string key, bool defaultValue);

    /// Sets the in-memory value to 1 or 0, then writes it at once; a refused write
    /// propagates Engine::PreferencesError with the in-memory value already changed.
    void Set(bool b);

    /// True when the in-memory value is above zero; no store access.
    explicit operator bool() const { return value > 0; }
    /// As the bool conversion.
    bool IsSet() const { return value > 0; }
};

} // namespace Kestrelworks::Internal::Persistence

/// Hashes by key, as PlayerInt.
template <>
struct std::hash<Kestrelworks::Internal::Persistence::PlayerFlag>
    : std::hash<Kestrelworks::Internal::Persistence::PlayerInt> {};
