#pragma once
// What a result screen shows over the arena: its continue button comes after a short
// wait (a finger still on the stick when the match ends would otherwise dismiss the
// screen before it is read), and the arena's floating labels and edge arrows go while it
// shows (they belong to play; the victory view comes close to the winner).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {
class Button;
class CanvasGroup;
} // namespace Engine

namespace Content {

class ContinueDelay : public Engine::Component {
public:
    /// Real seconds between the screen showing and its button taking presses.
    static constexpr float kDelaySeconds = 1.0f;
    static constexpr float kFadeSeconds = 0.25f;

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::CanvasGroup> group; ///< the button's fade

    /// The screen shows: the button hides and waits (bound to the state's entry).
    void Restart();
    void Update() override;

private:
    double _readyAt = -1.0; ///< real time at which the button shows; < 0 once shown
};

/// Bound to the result states' entries: hides every character's floating canvases
/// (names, the bomb's seconds, the ring round the player) and edge arrows. The level
/// makes the characters afresh at the next menu.
class PlayLabelsOff : public Engine::Component {
public:
    void HideAll();
};

} // namespace Content
