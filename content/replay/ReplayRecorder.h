#pragma once
// Records the player's input as a replay (see ReplayFile.h): every frame where the
// joystick axis changed or the autopilot drew random numbers. Sits on the headless pilot
// right after the Autopilot, so it sees each frame's input once the pilot has decided it.
// When the game is back in the menu after a match, the replay of the run up to that
// frame is handed to `onMatchRecorded`. A replay starts where the run does, so a very
// long run (hours of matches) outgrows what a replay may hold: from then on its matches
// are not kept, and the recorder stops growing.
#include "content/replay/ReplayFile.h"
#include "engine/core/Component.h"

#include <functional>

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

    void Update() override;
    void LateUpdate() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameOver(bool won);
    void OnMenuEntered();

    std::vector<ReplayInput> _inputs;
    Engine::Vec2 _lastAxis{0.0f};
    int _matches = 0;
    bool _won = false;
    bool _matchOver = false;
    bool _savePending = false;
    bool _full = false;
};

} // namespace Content
