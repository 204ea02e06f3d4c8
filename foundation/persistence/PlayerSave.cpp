#include "foundation/persistence/PlayerSave.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string_view>

namespace Tumbledome::Data {

namespace {

constexpr std::array<std::string_view, PlayerSave::kStageCount> kStageNames = {
    "1st turn", "Quarter", "Semi Final", "Final"};

// Double-checked creation instead of a function-local static: tests must be able to drop
// the object and start again against a fresh store. The atomic pointer is the fast path
// of every later call; the mutex is taken only until the object exists.
std::atomic<PlayerSave*> gInstance{nullptr};
std::mutex gCreation;
std::unique_ptr<PlayerSave> gOwned;

} // namespace

PlayerSave::PlayerSave()
    : _currentWorld("current_world", 0, 0, kMaxWorld),
      _currentLevel("current_level", 0, 0, kStageCount - 1),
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

void PlayerSave::AdvanceToNextLevel(Engine::PreferencesBatch extraWrites) {
    const bool wonFinal = CurrentLevel() + 1 >= kStageCount;
    const int level = wonFinal ? 0 : CurrentLevel() + 1;
    const int world = wonFinal ? std::min(CurrentWorld() + 1, kMaxWorld) : CurrentWorld();
    // The advance comes last, so a stray write of the same keys among the extras cannot
    // override it.
    _currentLevel.AddTo(extraWrites, level);
    _currentWorld.AddTo(extraWrites, world);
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
