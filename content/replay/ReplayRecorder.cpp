/*
 * Gathers a run's input, and in a window its frames and choices too, then hands a copy to
 * onMatchRecorded after each match. GameOver marks a match as over, the next menu entry fixes its
 * number and stage, and LateUpdate of that frame emits it. The lists are not cleared between
 * matches, so the replay of match 3 also holds matches 1 and 2. Once _full is set it stays set,
 * and nothing more is recorded or handed on.
 */
#include "content/replay/ReplayRecorder.h"

#include "characters/controls/Player.h"
#include "content/GameAssets.h"
#include "content/headless/Autopilot.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "foundation/lifecycle/GameEvents.h"
#include "foundation/persistence/PlayerSave.h"

#include <ctime>
#include <utility>

namespace Content {

namespace {

// What a replay's lists take in the file, to stop before a replay grows past its limit.
std::size_t ListBytes(std::size_t inputs, std::size_t choices, std::size_t frames) {
    // For example, 10 inputs, 2 choices and 100 frames take 160 + 10 + 900 = 1070 bytes.
    return inputs * 16 + choices * 5 + frames * 9;
}

} // namespace

void ReplayRecorder::Awake() {
    Tumbledome::Events::GameEvents::GameOver.Add(this, &ReplayRecorder::OnGameOver);
    GameAssets::Get().menuEnter->OnInvoked().Add(this, &ReplayRecorder::OnMenuEntered);
    Tumbledome::Events::PlayerChoices::Made.Add(this, &ReplayRecorder::OnChoice);
}

void ReplayRecorder::OnDestroy() {
    Tumbledome::Events::GameEvents::GameOver.Remove(this, &ReplayRecorder::OnGameOver);
    GameAssets::Get().menuEnter->OnInvoked().Remove(this, &ReplayRecorder::OnMenuEntered);
    Tumbledome::Events::PlayerChoices::Made.Remove(this, &ReplayRecorder::OnChoice);
    if (_window) gameObject().GetWorld().pauseProbeInternal = nullptr;
}

void ReplayRecorder::RecordWindow() {
    _window = true;
    gameObject().GetWorld().pauseProbeInternal = [this](Engine::Clock& clock, Engine::World::PausePoint point) {
        OnPause(clock, point);
    };
}

void ReplayRecorder::OnPause(Engine::Clock& clock, Engine::World::PausePoint point) {
    if (_full) return;
    if (point == Engine::World::PausePoint::FrameStart) {
        // Both pause flags start from the value at the frame's start; the later call in the same
        // frame overwrites the second one.
        _frames.push_back(ReplayFrame{clock.frameSeconds, clock.paused, clock.paused});
    } else if (!_frames.empty()) {
        _frames.back().pausedAtRoutines = clock.paused;
    }
}

void ReplayRecorder::OnChoice(Tumbledome::Events::PlayerChoice choice) {
    if (_window && !_full)
        _choices.push_back(
            ReplayChoice{static_cast<std::uint32_t>(gameObject().GetWorld().GetClock().frameCount), choice});
}

// A headless run notes the input right after the autopilot decided it; a window's at the
// frame's end, once every device (keys, on-screen stick, pad, a demo's autopilot) has
// written it: the pilot that plays it back writes it before any of them.
void ReplayRecorder::Update() {
    if (!_window) Sample();
}

void ReplayRecorder::Sample() {
    if (_full) return;
    const std::uint64_t frame = gameObject().GetWorld().GetClock().frameCount;
    // The 4096 bytes held back leave room for what ListBytes does not count.
    if (frame >= kMaxReplayFrames || _inputs.size() >= kMaxReplayInputs ||
        ListBytes(_inputs.size(), _choices.size(), _frames.size()) > kMaxReplayBytes - 4096) {
        _full = true;
        _inputs = {};
        _choices = {};
        _frames = {};
        Engine::Log::Message("The run is longer than a replay holds: its later matches are not kept as replays",
                             Engine::LogCategory::Game);
        return;
    }
    const Engine::Vec2 axis = GameAssets::Get().joystickAxis->Value();
    const std::uint32_t draws = pilot ? pilot->TickDraws() : 0;
    // Only changes are stored, as playback leaves the axis alone between inputs. Draws are noted
    // even when the axis stands still, because the pilot must skip them in that very frame.
    if (axis == _lastAxis && draws == 0) return;
    _inputs.push_back(ReplayInput{static_cast<std::uint32_t>(frame), axis, draws});
    _lastAxis = axis;
}

void ReplayRecorder::OnGameOver(bool won) {
    _won = won;
    _matchOver = true;
}

void ReplayRecorder::OnMenuEntered() {
    // The saved stage on entering the menu is the next match's: the one that ended has
    // already moved it on.
    const int next = Tumbledome::Data::PlayerSave::Instance().CurrentLevel();
    // A menu entry with no match behind it, such as the first one, only notes the stage the next
    // match will use.
    if (!_matchOver) {
        _stageAhead = next;
        return;
    }
    // With _stageAhead at 1 and the save now at 2, the finished match gets stage 1 and 2 waits for
    // the next.
    _matchStage = std::exchange(_stageAhead, next);
    _matchOver = false;
    ++_matches;
    _savePending = true;
}

void ReplayRecorder::LateUpdate() {
    if (_window) {
        // Sampling comes before Emit, so a replay handed on in this frame includes the frame's own
        // input and heading.
        Sample();
        if (!_full && !_frames.empty()) _frames.back().steeringYaw = Tumbledome::Player::LastSteeringYawInternal();
    }
    if (!_savePending) return;
    _savePending = false;
    Emit(_matches);
}

void ReplayRecorder::FinishInterrupted() {
    if (!_matchOver) return;
    _matchOver = false;
    _matchStage = _stageAhead;
    // _matches is left as it is: after 2 matches left through the menu, this one goes out as match
    // 3. Clearing _matchOver above makes a second call do nothing.
    Emit(_matches + 1);
}

void ReplayRecorder::Emit(int match) {
    if (_full) return;
    if (onMatchRecorded) onMatchRecorded(Build(match));
}

std::optional<Replay> ReplayRecorder::SoFar() const {
    if (_full) return std::nullopt;
    return Build(_matches + 1);
}

Replay ReplayRecorder::Build(int match) const {
    Replay replay = header;
    replay.matchNumber = match;
    replay.won = _won;
    replay.matchStage = _matchStage;
    replay.recordedAt = static_cast<std::int64_t>(std::time(nullptr));
    replay.frames = static_cast<std::uint32_t>(gameObject().GetWorld().GetClock().frameCount);
    replay.inputs = _inputs;
    replay.window = _window;
    replay.choices = _choices;
    replay.frameList = _frames;
    return replay;
}

} // namespace Content
