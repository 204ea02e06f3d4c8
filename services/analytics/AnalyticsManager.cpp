/*
 * Reports each play of a level to Roostkit: a start event, then a complete or fail event with the
 * time played. The clock runs on frame time between the two calls and is reset by the start.
 */
#include "services/analytics/AnalyticsManager.h"

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "foundation/persistence/PlayerSave.h"
#include "services/roostkit/Roostkit.h"

#include <fmt/format.h>

namespace Tumbledome::Managers {

using Kestrelworks::Roostkit::ProgressionStatus;
using Kestrelworks::Roostkit::Roostkit;

std::string AnalyticsManager::FormatId(int id) { return fmt::format("{:03}", id); }

// World 2, level 5 gives "W002L005". The save is read at each call, so it must still point to the
// played level when OnPlayStop runs.
std::string AnalyticsManager::GetLevelId() {
    auto& save = Data::PlayerSave::Instance();
    return fmt::format("W{:03}L{:03}", save.CurrentWorld(), save.CurrentLevel());
}

void AnalyticsManager::OnAwake() { gameObject().GetWorld().DontDestroyOnLoad(gameObject()); }

void AnalyticsManager::OnPlayStart() {
    GameEventsBehaviour::OnPlayStart();
    Roostkit::Instance().TrackProgressionEvent(ProgressionStatus::Start, fmt::format("Level {}", GetLevelId()), 0);
    _trackGameplayTime = true;
    _currentGameplayTime = 0.0f;
}

void AnalyticsManager::OnPlayStop(bool win) {
    GameEventsBehaviour::OnPlayStop(win);
    _trackGameplayTime = false;
    // One read of the id keeps both events on the same level.
    const std::string id = GetLevelId();
    Roostkit::Instance().TrackProgressionEvent(win ? ProgressionStatus::Complete : ProgressionStatus::Fail,
                                               fmt::format("Level {}", id), 0);
    // The duration goes out in whole seconds, 41.7 as 42, under a name such as
    // "Levels:W002L005:CompletedDuration".
    Roostkit::Instance().TrackDesignEvent(fmt::format("Levels:{}:{}", id, win ? "CompletedDuration" : "FailedDuration"),
                                          static_cast<float>(Engine::RoundToInt(_currentGameplayTime)));
}

void AnalyticsManager::Update() {
    if (_trackGameplayTime) _currentGameplayTime += Engine::Time::DeltaTime();
}

} // namespace Tumbledome::Managers
