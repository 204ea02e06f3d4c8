/*
 * Raises the shared click event, then the button's own, unless it is not interactable.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::Press() {
    if (!IsInteractable()) return;
    AnyClicked.InvokeGuarded("Button.AnyClicked", this);
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

} // namespace Engine
