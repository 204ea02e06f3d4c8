#pragma once
// Plays a replay's input back: in its recorded frame, each input is written to the
// joystick axis (the same path a person's input takes) and the random generator is moved
// on by the draws the recording's autopilot made there. Takes the autopilot's place on
// the headless pilot (the autopilot stays, disabled, so the scene is built the same).
#include "content/replay/ReplayFile.h"
#include "engine/core/Component.h"

#include <cstddef>

namespace Content {

class ReplayPilot : public Engine::Component {
public:
    /// The replay played; kept alive by the caller for the pilot's life.
    const Replay* replay = nullptr;

    void Update() override;

private:
    std::size_t _next = 0;
};

} // namespace Content
