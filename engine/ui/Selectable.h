#pragma once
// The base of widgets the player operates (buttons, toggles, sliders, text inputs): an
// interactable switch of their own, combined with the canvas groups above them.
#include "engine/core/Component.h"

namespace Engine {

class Selectable : public Component {
public:
    /// The widget's own switch.
    bool Interactable() const { return interactable_; }
    void Interactable(bool value) { interactable_ = value; }
    /// Reacts to the player now: its own switch is on, no canvas group above stops
    /// interaction, and it is enabled on an active object.
    bool IsInteractable() const;

private:
    bool interactable_ = true;
};

} // namespace Engine
