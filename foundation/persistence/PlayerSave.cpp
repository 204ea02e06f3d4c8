#include "foundation/persistence/PlayerSave.h"

#include "engine/core/Log.h"
#include "foundation/i18n/Localization.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string_view>

namespace Tumbledome::Data {

namespace {

// Message keys: shown in the player's language where a label shows them.
constexpr std::array<std::string_view, PlayerSave::kStageCount> kStageNames = {
    I18n::Tx("1st turn"), I18n::Tx("Quarter"), I18n::Tx("Semi Final"), I18n::Tx("Final")};

// Double-checked creation instead of a function-local static: tests must be able to drop
// the object and start again against a fresh store. The atomic pointer is the fast path
// of every later call; the mutex is taken only until the object exists.
std::atomic<PlayerSave*> gInstance{nullptr};
std::mutex gCreation;
std::unique_ptr<PlayerSave> gOwned;
std::unique_ptr<PlayerSave> gAside;

} // namespace

PlayerSave::PlayerSave()
    : _currentWorld("current_world", 0, 0, kMaxWorld), _currentLevel("current_level", 0, 0, kStageCount - 1),
      _hasSeenTutorial("has_seen_tutorial", false) {}

PlayerSave& PlayerSave::Instance() {
    if (PlayerSave* existing = gInstance.load(std::memory_order_acquire)) return *existing;
    std::lock_guard lock(gCreation);
    if (!gOwned) {
        Engine::Log::Message("Create player save object", Engine::LogCategory::Save);
        gOwned.reset(new PlayerSave());
        gInstance.store(gOwned.get(), std::memory_order_release);
    }
    return *gOwned;
}

void PlayerSave::ResetInternal() {
    std::lock_guard lock(gCreation);
    gInstance.store(nullptr, std::memory_order_release);
    gOwned.reset();
}

void PlayerSave::SetAsideInternal() {
    std::lock_guard lock(gCreation);
    gInstance.store(nullptr, std::memory_order_release);
    gAside = std::move(gOwned);
}

void PlayerSave::PutBackInternal() {
    std::lock_guard lock(gCreation);
    gOwned = std::move(gAside);
    gInstance.store(gOwned.get(), std::memory_order_release);
}

void PlayerSave::AdvanceToNextLevel(Engine::PreferencesBatch extraWrites) {
    // Worked out from the stage stored when the batch commits, not the one read at start:
    // another game on the same save may have moved it since.
    int level = 0;
    int world = 0;
    // The advance comes last, so a stray write of the same keys among the extras cannot
    // override it.
    extraWrites.Update([&](const Engine::StoredValues& stored, Engine::PreferencesBatch& writes) {
        const int storedLevel = _currentLevel.Stored(stored);
        const int storedWorld = _currentWorld.Stored(stored);
        const bool wonFinal = storedLevel + 1 >= kStageCount;
        level = wonFinal ? 0 : storedLevel + 1;
        world = wonFinal ? std::min(storedWorld + 1, kMaxWorld) : storedWorld;
        _currentLevel.AddTo(writes, level);
        _currentWorld.AddTo(writes, world);
    });
    Engine::Preferences::Current().Commit(extraWrites);
    _currentLevel.Committed(level);
    _currentWorld.Committed(world);
}

std::string PlayerSave::GetTournamentPosition(int position) {
    if (position < 0 || position >= kStageCount) return {};
    return std::string(kStageNames[static_cast<size_t>(position)]);
}

std::string PlayerSave::GetTournamentPosition() const { return GetTournamentPosition(CurrentLevel()); }

} // namespace Tumbledome::Data
