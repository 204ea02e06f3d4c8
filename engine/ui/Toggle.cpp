/*
 * Holds an on/off state and mirrors it to a graphic; a click goes through IsOn, so it notifies
 * just as a change from code does.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Image.h"

namespace Engine {

void Toggle::IsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    // The graphic is updated before listeners run.
    ShowState();
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::Graphic(Image* graphic) {
    graphic_ = graphic;
    ShowState();
}

void Toggle::ShowState() {
    if (Image* graphic = graphic_.Get()) graphic->Enabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) IsOn(!isOn_);
}

} // namespace Engine
