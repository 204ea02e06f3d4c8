#pragma once
// Plays a replay's input back: in its recorded frame, each input is written to the
// joystick axis (the same path a person's input takes) and the random generator is moved
// on by the draws the recording's autopilot made there. Takes the autopilot's place on
// the headless pilot (the autopilot stays, disabled, so the scene is built the same).
//
// A window's run (Replay::window) also takes every frame's recorded length, pause flags
// and steering heading, and makes each recorded choice (PlayerChoices, deferred as when
// recording) in the frame before the one it took effect in; the menu driver presses
// nothing until the recording is over.
#include "content/replay/ReplayFile.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

#include <cstddef>

namespace Content {

class MenuDriver;

class ReplayPilot : public Engine::Component {
public:
    /// The replay played; kept alive by the caller for the pilot's life.
    const Replay* replay = nullptr;
    /// Held back while a window's recording plays, let go after it.
    Engine::Ref<MenuDriver> driver;

    /// Takes over the frames when the replay is a window's: call once `replay` and
    /// `driver` are set, before the game boots.
    void Arm();

    void Update() override;
    void LateUpdate() override;

protected:
    void OnDestroy() override;

private:
    void OnPause(Engine::Clock& clock, Engine::World::PausePoint point);
    void Make(Tumbledome::Events::PlayerChoice choice);

    std::size_t _next = 0;
    std::size_t _nextChoice = 0;
    bool _armed = false;
};

} // namespace Content
