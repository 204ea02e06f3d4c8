#include "foundation/persistence/PlayerInt.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

#include <algorithm>
#include <utility>

namespace Kestrelworks::Internal::Persistence {

// The store is looked up at each access rather than kept: the application (or a test)
// may install its store after a wrapper exists, and a kept pointer could outlive it.
PlayerInt::PlayerInt(std::string key, int defaultValue)
    : value(Engine::Preferences::Current().GetInt(key, defaultValue)), _key(std::move(key)) {}

PlayerInt::PlayerInt(std::string key, int defaultValue, int minimum, int maximum)
    : PlayerInt(std::move(key), defaultValue) {
    _minimum = minimum;
    _maximum = maximum;
    const int valid = std::clamp(value, minimum, maximum);
    if (valid == value) return;
    Engine::Log::Warning(fmt::format("The saved value {} of \"{}\" is outside {}..{}: {} is used instead", value, _key,
                                     minimum, maximum, valid),
                         Engine::LogCategory::Save);
    value = valid;
}

void PlayerInt::Set(int v) {
    // Memory first: when the store refuses, the game keeps playing with the new value and
    // the caller learns that it was not saved.
    value = v;
    Engine::Preferences::Current().SetInt(_key, v);
}

int PlayerInt::Stored(const Engine::StoredValues& stored) const {
    return std::clamp(stored.GetInt(_key, value), _minimum, _maximum);
}

void PlayerInt::AddTo(Engine::PreferencesBatch& batch, int v) const { batch.SetInt(_key, v); }

std::string PlayerInt::ToString() const { return std::to_string(value); }

} // namespace Kestrelworks::Internal::Persistence
