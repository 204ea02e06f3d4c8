/*
 * Turns pointer clicks and direct presses into AnyClicked, then onClick.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::Press() {
    if (!IsInteractable()) return;
    AnyClicked.Invoke(this);
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

} // namespace Engine
