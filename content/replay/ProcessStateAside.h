#pragma once
// What the process keeps for the one game it runs, set aside for as long as a second
// runtime runs beside it (a replayed moment, while the result screen waits), and put back
// as it was afterwards: the data bank's registries (values and subscriptions), the cached
// player save, the installed preferences store, sound and rumble, the random sequence, the
// play flag, the analytics file, the runner the game's state machine asset answers to.
// The second runtime gets a store of its own in `folder`, no sound, counted rumble and
// fresh registries holding the authored values, as a run of its own would. Make it before
// that runtime and destroy it after (its own end resets what it used, then this puts the
// game's back).
//
// The class-wide events, managers and clocks are the world's already; the language is the
// one the game speaks (the second runtime is given it).
#include "engine/core/Random.h"
#include "engine/haptics/HapticsBackend.h"
#include "engine/prefs/Preferences.h"

#include <filesystem>
#include <memory>

namespace Engine {
class AudioSystem;
}
namespace Kestrelworks::Internal::GameState {
class StateMachineRunner;
}

namespace Content {

class ProcessStateAside {
public:
    explicit ProcessStateAside(const std::filesystem::path& folder);
    ~ProcessStateAside();
    ProcessStateAside(const ProcessStateAside&) = delete;
    ProcessStateAside& operator=(const ProcessStateAside&) = delete;

private:
    Engine::Preferences _store;
    Engine::RecordingHapticsBackend _haptics;
    Engine::Preferences* _previousStore = nullptr;
    Engine::AudioSystem* _previousAudio = nullptr;
    Engine::HapticsBackend* _previousHaptics = nullptr;
    Engine::Random::Saved _random;
    std::filesystem::path _analyticsFile;
    bool _playing = false;
    std::weak_ptr<Kestrelworks::Internal::GameState::StateMachineRunner> _stateRunner;
};

} // namespace Content
