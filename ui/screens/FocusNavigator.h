#pragma once
// Keyboard and gamepad focus over the screens' controls. Moves (arrows, Tab, the pad's
// d-pad or a flick of its stick) go to the nearest reachable control in that direction
// on the panel in front, or on along the reading order when none lies that way; the
// first move with nothing focused focuses the panel's first control. Left and right on
// a slider step it instead. Confirm presses the focused control as a tap would (a
// button clicks, a toggle flips, a text input starts editing). The focused control
// wears a frame (a "frame" sprite drawn over it, made the first time it is focused), so
// the player always sees where Enter or A will act; inside a scrolled list it is scrolled
// into view.
//
// Panels are listed front to back; the first one that shows a reachable control
// (interactable, its touches allowed, on an active object) is in front, so the focus
// never lands behind a question or a pause screen. A focused control that stops being
// reachable (its screen hid) loses the focus.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace Engine {
class Image;
class Selectable;
class SceneObject;
} // namespace Engine

namespace Tumbledome::UI {

class FocusNavigator : public Engine::Component {
public:
    /// Panels, front to back.
    std::vector<Engine::Ref<Engine::SceneObject>> layers;
    /// Subtrees whose controls never take the focus (the stick).
    std::vector<Engine::Ref<Engine::SceneObject>> excluded;
    /// The default answers of questions: one that comes up on the panel in front while
    /// nothing there is focused is framed at once, so Enter answers it.
    std::vector<Engine::Ref<Engine::Selectable>> defaultAnswers;

    Engine::Selectable* Focused() const { return _focused.Get(); }
    /// A move of (dx, dy), one of the four directions with y up. Returns whether the
    /// focus moved or a slider stepped.
    bool Move(int dx, int dy);
    /// The next control in reading order (the previous one backwards), round to the
    /// start; a focused slider keeps its value. Returns whether the focus moved.
    bool Next(bool forward);
    /// Presses the focused control; false when nothing is focused or the focused control
    /// is not on the panel in front.
    bool PressFocused();
    /// Focuses `selectable` (null clears).
    void Focus(Engine::Selectable* selectable);

    /// The reachable controls of the panel in front, in reading order.
    std::vector<Engine::Selectable*> Candidates() const;

    void LateUpdate() override;

private:
    bool Reachable(const Engine::Selectable& selectable) const;
    std::vector<Engine::Selectable*> ReachableUnder(Engine::SceneObject& root) const;

    Engine::Ref<Engine::Selectable> _focused;
    Engine::Ref<Engine::Image> _frame;
};

} // namespace Tumbledome::UI
