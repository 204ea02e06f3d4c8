#pragma once
// Records the player's input as a replay (see ReplayFile.h): every frame where the
// joystick axis changed or the autopilot drew random numbers. Sits on the headless pilot
// right after the Autopilot (or, in a window, on an object of its own made before the
// game boots), so it sees each frame's input once it is decided, whatever device made it.
// When the game is back in the menu after a match, the replay of the run up to that
// frame is handed to `onMatchRecorded`.
//
// A window's run (RecordWindow) also notes every frame (its measured length, where the
// game stood paused, the heading the stick was turned by) and every choice that moved it
// on (PlayerChoices): a person's menus are theirs, not the autopilot's. A replay starts
// where the run does, so a very long run (hours of matches) outgrows what a replay may
// hold: from then on its matches are not kept, and the recorder stops growing.
#include "content/replay/ReplayFile.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

#include <functional>
#include <optional>

namespace Content {

class Autopilot;

class ReplayRecorder : public Engine::Component {
public:
    /// Everything but the inputs, the frames, the match and its result: set by the app.
    Replay header;
    /// The pilot whose random draws are recorded with the input (none: a person's input).
    Engine::Ref<Autopilot> pilot;
    /// Called with each match's replay at the end of the frame the menu comes back in.
    std::function<void(const Replay&)> onMatchRecorded;

    /// Records the run as a window's, from its first frame on: call before the game
    /// boots, with the choices deferred (PlayerChoices::Defer).
    void RecordWindow();
    /// Hands on the replay of a match that is over but whose result screen was not left
    /// (the window closes on it). Nothing when no match is over.
    void FinishInterrupted();
    /// The replay of the run up to this frame, for the match being played or just over
    /// (a replayed moment runs from it); none once the run outgrew what a replay holds.
    std::optional<Replay> SoFar() const;

    void Update() override;
    void LateUpdate() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameOver(bool won);
    void OnMenuEntered();
    void OnChoice(Tumbledome::Events::PlayerChoice choice);
    void OnPause(Engine::Clock& clock, Engine::World::PausePoint point);
    void Sample();
    void Emit(int match);
    Replay Build(int match) const;

    std::vector<ReplayInput> _inputs;
    std::vector<ReplayChoice> _choices;
    std::vector<ReplayFrame> _frames;
    Engine::Vec2 _lastAxis{0.0f};
    int _matches = 0;
    bool _won = false;
    bool _matchOver = false;
    int _stageAhead = 0; ///< the saved stage at the last menu entry: the next match's
    int _matchStage = 0; ///< the stage the match being kept was played at
    bool _savePending = false;
    bool _full = false;
    bool _window = false;
};

} // namespace Content
