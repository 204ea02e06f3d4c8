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
    if (full_) return;
    const std::uint64_t frame = gameObject().GetWorld().GetClock().frameCount;
    if (frame >= kMaxReplayFrames || inputs_.size() >= kMaxReplayInputs) {
        full_ = true;
        inputs_ = {};
        Engine::Log::Message("The run is longer than a replay holds: its later matches are not kept as replays",
                             Engine::LogCategory::Game);
        return;
    }
    const Engine::Vec2 axis = GameAssets::Get().joystickAxis->Value();
    const std::uint32_t draws = pilot ? pilot->TickDraws() : 0;
    if (axis == lastAxis_ && draws == 0) return;
    inputs_.push_back(ReplayInput{static_cast<std::uint32_t>(frame), axis, draws});
    lastAxis_ = axis;
}

void ReplayRecorder::OnGameOver(bool won) {
    won_ = won;
    matchOver_ = true;
}

void ReplayRecorder::OnMenuEntered() {
    if (!matchOver_) return;
    matchOver_ = false;
    ++matches_;
    savePending_ = true;
}

void ReplayRecorder::LateUpdate() {
    if (!savePending_) return;
    savePending_ = false;
    if (full_) return;
    Replay replay = header;
    replay.matchNumber = matches_;
    replay.won = won_;
    replay.recordedAt = static_cast<std::int64_t>(std::time(nullptr));
    replay.frames = static_cast<std::uint32_t>(gameObject().GetWorld().GetClock().frameCount);
    replay.inputs = inputs_;
    if (onMatchRecorded) onMatchRecorded(replay);
}

} // namespace Content
