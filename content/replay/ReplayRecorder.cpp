#include "content/replay/ReplayRecorder.h"

#include "content/GameAssets.h"
#include "content/headless/Autopilot.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "foundation/lifecycle/GameEvents.h"

#include <ctime>

namespace Content {

void ReplayRecorder::Awake() {
    Tumbledome::Events::GameEvents::GameOver.Add(this, &ReplayRecorder::OnGameOver);
    GameAssets::Get().menuEnter->OnInvoked().Add(this, &ReplayRecorder::OnMenuEntered);
}

void ReplayRecorder::OnDestroy() {
    Tumbledome::Events::GameEvents::GameOver.Remove(this, &ReplayRecorder::OnGameOver);
    GameAssets::Get().menuEnter->OnInvoked().Remove(this, &ReplayRecorder::OnMenuEntered);
}

void ReplayRecorder::Update() {
    if (_full) return;
    const std::uint64_t frame = gameObject().GetWorld().GetClock().frameCount;
    if (frame >= kMaxReplayFrames || _inputs.size() >= kMaxReplayInputs) {
        _full = true;
        _inputs = {};
        Engine::Log::Message("The run is longer than a replay holds: its later matches are not kept as replays",
                             Engine::LogCategory::Game);
        return;
    }
    const Engine::Vec2 axis = GameAssets::Get().joystickAxis->Value();
    const std::uint32_t draws = pilot ? pilot->TickDraws() : 0;
    if (axis == _lastAxis && draws == 0) return;
    _inputs.push_back(ReplayInput{static_cast<std::uint32_t>(frame), axis, draws});
    _lastAxis = axis;
}

void ReplayRecorder::OnGameOver(bool won) {
    _won = won;
    _matchOver = true;
}

void ReplayRecorder::OnMenuEntered() {
    if (!_matchOver) return;
    _matchOver = false;
    ++_matches;
    _savePending = true;
}

void ReplayRecorder::LateUpdate() {
    if (!_savePending) return;
    _savePending = false;
    if (_full) return;
    Replay replay = header;
    replay.matchNumber = _matches;
    replay.won = _won;
    replay.recordedAt = static_cast<std::int64_t>(std::time(nullptr));
    replay.frames = static_cast<std::uint32_t>(gameObject().GetWorld().GetClock().frameCount);
    replay.inputs = _inputs;
    if (onMatchRecorded) onMatchRecorded(replay);
}

} // namespace Content
