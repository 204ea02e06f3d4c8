/*
 * Reads and writes the settings through two helpers, Read and Write, with a small in-memory map
 * standing in for values the store refused. Read asks that map first and the store second; Write
 * tries the store first and falls back to the map. The sound volume takes another path, straight
 * to the audio system, but raises the same Changed event.
 */
#include "services/settings/GameSettings.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <string>

namespace Tumbledome::Services {

namespace {

// Values a refusing store could not keep, for the rest of the run on that store.
struct RunOverrides {
    // Used only to recognise the store by its address.
    const Engine::Preferences* store = nullptr;
    std::map<std::string, int, std::less<>> values;
};
RunOverrides gOverrides;

RunOverrides& Overrides() {
    const Engine::Preferences* current = &Engine::Preferences::Current();
    // A different store must not inherit values refused by the previous one, so the map is emptied
    // on the first access after a switch.
    if (gOverrides.store != current) {
        gOverrides.store = current;
        gOverrides.values.clear();
    }
    return gOverrides;
}

} // namespace

int GameSettings::Read(std::string_view key, int defaultValue, int min, int max) {
    RunOverrides& overrides = Overrides();
    // A refused value wins over the older one still in the store. It is returned as written; the
    // clamp applies to stored values only.
    if (auto it = overrides.values.find(key); it != overrides.values.end()) return it->second;
    return std::clamp(Engine::Preferences::Current().GetInt(key, defaultValue), min, max);
}

void GameSettings::Write(std::string_view key, int value) {
    RunOverrides& overrides = Overrides();
    try {
        Engine::Preferences::Current().SetInt(key, value);
        // Runs only if SetInt did not throw. Without it, an old refused value would go on hiding
        // the newly stored one.
        overrides.values.erase(std::string(key));
    } catch (const Engine::PreferencesError& e) {
        Engine::Log::Warning(
            fmt::format("Could not store the setting \"{}\" ({}): it applies for this run only", key, e.what()),
            Engine::LogCategory::Save);
        overrides.values[std::string(key)] = value;
    }
    // Raised after the value is in place in the store or the map, so a listener that reads the
    // setting gets the new one. Setting the same value again raises it too.
    Changed.Invoke();
}

// The range matches the enumerators, so a stored 7 is read as 2, Strong, and the cast stays within
// the enumeration.
HapticsLevel GameSettings::Haptics() { return static_cast<HapticsLevel>(Read(kHapticsLevelKey, 2, 0, 2)); }
void GameSettings::Haptics(HapticsLevel level) { Write(kHapticsLevelKey, static_cast<int>(level)); }
// After clamping, a stored 5 counts as on and a stored -3 as off.
bool GameSettings::CameraShake() { return Read(kCameraShakeKey, 1, 0, 1) == 1; }
void GameSettings::CameraShake(bool on) { Write(kCameraShakeKey, on ? 1 : 0); }
StickSide GameSettings::Stick() { return static_cast<StickSide>(Read(kStickSideKey, 0, 0, 2)); }
void GameSettings::Stick(StickSide side) { Write(kStickSideKey, static_cast<int>(side)); }
bool GameSettings::HolderShapeMark() { return Read(kHolderShapeMarkKey, 0, 0, 1) == 1; }
void GameSettings::HolderShapeMark(bool on) { Write(kHolderShapeMarkKey, on ? 1 : 0); }
float GameSettings::SoundVolume() { return Engine::AudioSystem::Current().MasterVolume(); }

void GameSettings::SoundVolume(float volume) {
    Engine::AudioSystem::Current().MasterVolume(volume);
    // Write is not involved here, so the event has to be raised by hand.
    Changed.Invoke();
}

} // namespace Tumbledome::Services
