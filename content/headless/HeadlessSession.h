#pragma once
// A headless run of the real game: boot, then either a number of frames or a number of
// matches played by the autopilot through the menus, and the report's game figures.
#include "content/GameRuntime.h"
#include "content/replay/ReplayFile.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>

namespace Content {

class MatchRecorder;
class MenuDriver;
class ReplayRecorder;

/// What a session does with replays: plays one back in place of the autopilot, or
/// records the autopilot's matches.
struct SessionReplays {
    /// Played back (kept alive by the caller for the session's life); the autopilot is
    /// then built but left disabled.
    const Replay* playback = nullptr;
    /// Recorded with this header when set (and nothing is played back).
    std::optional<Replay> recordHeader;
    /// Records the run as a window's (see ReplayRecorder::RecordWindow).
    bool window = false;
    /// Gets each recorded match's replay, when the menu is back after it.
    std::function<void(const Replay&)> onMatchRecorded;
};

class HeadlessSession {
public:
    explicit HeadlessSession(GameRuntime& runtime, SessionReplays replays = {});

    /// Runs `frames` frames (the menu idles; nobody presses anything).
    void RunFrames(int frames);
    /// Plays `matches` matches in a row, back to the menu after each. Stops early after
    /// `maxFrames` frames (a safety net; a match never needs that long). Returns whether
    /// every match finished. `afterFrame`, when given, runs after every frame (tests look
    /// at the scene through it).
    bool PlayMatches(int matches, long long maxFrames, const std::function<void()>& afterFrame = {});

    /// Asks for `matches` matches to be played through the menus; the caller runs the
    /// frames (a window watching a replay) until MatchesDone.
    void WantMatches(int matches);
    /// True once the wanted matches are over and the game is back in the menu.
    bool MatchesDone() const;

    /// Ends the first match `afterSeconds` into its play: won (every opponent out) or lost.
    void EndFirstMatch(bool win, float afterSeconds);

    /// Turns the autopilot off: the player's character gets no input at all.
    void IdlePlayer();

    /// Hands on the replay of a match whose result screen is still up (the window closes).
    void FinishRecording();

    /// Adds "matches" and "analyticsEvents" to the report.
    void AddToReport(nlohmann::ordered_json& report) const;

private:
    GameRuntime& _runtime;
    MatchRecorder* _recorder = nullptr;
    MenuDriver* _driver = nullptr;
    ReplayRecorder* _replayRecorder = nullptr;
};

inline constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

} // namespace Content
