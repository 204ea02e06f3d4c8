#pragma once
// An on/off switch: a click while interactable flips it; every change of its state raises
// onValueChanged with the new state. An optional graphic (the check mark) is enabled
// exactly while it is on.
//
//   toggle.SetIsOnWithoutNotify(config.enabled);
//   toggle.onValueChanged.AddListener([&](bool on) { config.enabled = on; });
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Image;

class Toggle : public Selectable, public PointerClickHandler {
public:
    bool IsOn() const { return isOn_; }
    /// Sets the state; raises onValueChanged when it changes.
    void IsOn(bool on);
    /// Sets the state without raising onValueChanged (showing a stored value).
    void SetIsOnWithoutNotify(bool on);
    /// The check mark shown while on (may be absent).
    void Graphic(Image* graphic);

    CallbackList<bool> onValueChanged;

    void OnPointerClick(const PointerEventData& event) override;

private:
    void ShowState();

    bool isOn_ = false;
    Ref<Image> graphic_;
};

} // namespace Engine
