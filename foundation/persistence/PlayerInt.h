#pragma once
// One integer of the player's progress, bound to a key of the preferences store.
#include <climits>
#include <cstddef>
#include <functional>
#include <string>

namespace Engine {
class PreferencesBatch;
class StoredValues;
} // namespace Engine

namespace Kestrelworks::Internal::Persistence {

/// An in-memory copy of the integer stored under one preferences key.
///
/// The store read happens once, in the constructor; `Set` writes through to the current
/// store (Engine::Preferences::Current()) before it returns. Nothing else is expected to
/// write the key, so the copy and the store stay equal for the life of the process.
class PlayerInt {
public:
    /// Reads the store once: the stored integer under `key`, or `defaultValue` when the
    /// key is absent (or holds no integer). Reading never fails.
    PlayerInt(std::string key, int defaultValue);
    /// As above, for a value that must lie in `minimum`..`maximum`: a stored value outside
    /// (a hand-edited or damaged save) is refused with a warning naming the key, and the
    /// nearest valid value is used. Nothing is written back until the next `Set`.
    PlayerInt(std::string key, int defaultValue, int minimum, int maximum);

    /// Sets the in-memory value, then writes it under the key at once. When the store
    /// refuses the write, Engine::PreferencesError ("Could not store preference value")
    /// propagates and the in-memory value has already changed.
    void Set(int v);

    /// Adds the write of `v` under the key to `batch`; the in-memory value is unchanged
    /// until the caller reports the batch committed with `Committed`.
    void AddTo(Engine::PreferencesBatch& batch, int v) const;
    /// The value stored under the key as `stored` reads it (inside a batch's transaction),
    /// held to the range like the constructor's read; the in-memory value when none is stored.
    int Stored(const Engine::StoredValues& stored) const;
    /// Takes `v` as the in-memory value after a batch holding `AddTo(batch, v)` committed.
    void Committed(int v) { value = v; }

    /// The in-memory value; no store access.
    explicit operator int() const { return value; }
    /// The in-memory value; no store access.
    int Value() const { return value; }

    /// The preferences key this wrapper is bound to.
    const std::string& Key() const { return _key; }

    /// The value in decimal.
    std::string ToString() const;

    /// Two wrappers are equal when they are bound to the same key, whatever their values.
    bool operator==(const PlayerInt& other) const { return _key == other._key; }

protected:
    int value; ///< the in-memory copy

private:
    const std::string _key; ///< the preferences key, fixed at construction
    int _minimum = INT_MIN;
    int _maximum = INT_MAX;
};

} // namespace Kestrelworks::Internal::Persistence

/// Hashes by key, consistently with equality.
template <>
struct std::hash<Kestrelworks::Internal::Persistence::PlayerInt> {
    std::size_t operator()(const Kestrelworks::Internal::Persistence::PlayerInt& p) const noexcept {
        return std::hash<std::string>{}(p.Key());
    }
};
