/*
 * Swaps process-wide state for a second runtime's own on construction and puts it back on
 * destruction. The members hold what was replaced, along with the store and haptics installed
 * instead, so the object must outlive that runtime.
 */
#include "content/replay/ProcessStateAside.h"

#include "content/GameAssets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/DataAsset.h"
#include "foundation/databank/RegistryResets.h"
#include "foundation/lifecycle/GameEvents.h"
#include "foundation/persistence/PlayerSave.h"
#include "foundation/statemachine/StateMachineDescription.h"
#include "services/roostkit/Roostkit.h"

namespace Content {

using Kestrelworks::Internal::DataBank::RegistryResets;
using Kestrelworks::Roostkit::Roostkit;

ProcessStateAside::ProcessStateAside(const std::filesystem::path& folder)
    : _store(Engine::Preferences::FileIn(folder)), _random(Engine::Random::Save()),
      _analyticsFile(Roostkit::EventsFile()), _playing(Tumbledome::Events::PlayFlag::IsPlaying()) {
    // Held weakly, so saving the runner does not keep it alive.
    if (const auto* machine = GameAssets::Get().stateMachine) _stateRunner = machine->RunnerInternal();
    _previousStore = Engine::Preferences::SetCurrent(&_store);
    _previousAudio = Engine::AudioSystem::SetCurrent(nullptr); // the silent one
    _previousHaptics = Engine::Haptics::SetCurrent(&_haptics);
    Roostkit::EventsFile(folder / "analytics.jsonl");
    // Must come before the reload, which would otherwise write authored values over the running
    // game's registries.
    RegistryResets::SwapAllAside();
    // The fresh registries hold the authored values, as at the start of a process.
    Engine::AssetRegistry::ReloadAll();
    Tumbledome::Data::PlayerSave::SetAsideInternal();
}

ProcessStateAside::~ProcessStateAside() {
    // Reset before the swap, so that it clears the second runtime's values; after it, the game's
    // own would be lost.
    RegistryResets::ResetAll();
    RegistryResets::SwapAllAside();
    Tumbledome::Data::PlayerSave::ResetInternal();
    Tumbledome::Data::PlayerSave::PutBackInternal();
    Tumbledome::Events::PlayFlag::SetInternal(_playing);
    if (auto* machine = GameAssets::Get().stateMachine) machine->Runner(_stateRunner);
    Roostkit::EventsFile(_analyticsFile);
    Engine::Random::Restore(_random);
    Engine::Haptics::SetCurrent(_previousHaptics);
    Engine::AudioSystem::SetCurrent(_previousAudio);
    // The store is a member, destroyed once this body ends, so it must no longer be the current
    // one.
    Engine::Preferences::SetCurrent(_previousStore);
}

} // namespace Content
