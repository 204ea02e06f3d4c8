#pragma once
// A headless run of the real game: boot, then either a number of frames or a number of
// matches played by the autopilot through the menus, and the report's game figures.
#include "content/GameRuntime.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>

namespace Content {

class MatchRecorder;
class MenuDriver;

class HeadlessSession {
public:
    explicit HeadlessSession(GameRuntime& runtime);

    /// Runs `frames` frames (the menu idles; nobody presses anything).
    void RunFrames(int frames);
    /// Plays `matches` matches in a row, back to the menu after each. Stops early after
    /// `maxFrames` frames (a safety net; a match never needs that long). Returns whether
    /// every match finished. `afterFrame`, when given, runs after every frame (tests look
    /// at the scene through it).
    bool PlayMatches(int matches, long long maxFrames, const std::function<void()>& afterFrame = {});

    /// Ends the first match `afterSeconds` into its play: won (every opponent out) or lost.
    void EndFirstMatch(bool win, float afterSeconds);

    /// Adds "matches" and "analyticsEvents" to the report.
    void AddToReport(nlohmann::ordered_json& report) const;

private:
    GameRuntime& _runtime;
    MatchRecorder* _recorder = nullptr;
    MenuDriver* _driver = nullptr;
};

inline constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

} // namespace Content
