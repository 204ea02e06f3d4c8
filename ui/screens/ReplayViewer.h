#pragma once
// The controls over a replay being watched: back (leaves it), pause, and the speeds of
// half, normal, twice and four times. The same choices come from keys and pads (Esc or
// the pad's back for back, space or confirm for pause, 1 to 4 for the speeds). The viewer
// only says what was chosen; whoever runs the replay reads it and never lets any of it
// reach the match.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class TextLabel;
}

namespace Tumbledome::UI {

class ReplayViewer : public Engine::Component {
public:
    Engine::Ref<Engine::TextLabel> stateText; ///< shows "II" while paused, else the speed

    void TogglePause();
    void Speed(float speed);
    void HalfSpeed() { Speed(0.5f); }
    void NormalSpeed() { Speed(1.0f); }
    void DoubleSpeed() { Speed(2.0f); }
    void QuadrupleSpeed() { Speed(4.0f); }
    /// The back control: the viewer is done.
    void Back() { _back = true; }

    float CurrentSpeed() const { return _speed; }
    bool Paused() const { return _paused; }
    bool BackChosen() const { return _back; }

    void Start() override { ShowState(); }

private:
    void ShowState();
    float _speed = 1.0f;
    bool _paused = false;
    bool _back = false;
};

} // namespace Tumbledome::UI
