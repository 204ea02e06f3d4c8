#include "engine/ui/Button.h"

namespace Engine {

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

} // namespace Engine
