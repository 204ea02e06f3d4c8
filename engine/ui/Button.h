#pragma once
// A button: a click (press and release over it, no drag taking the press away) while it
// is interactable raises onClick. The widget needs something that catches pointers (an
// Image, or Widget::RaycastTarget).
//
//   auto& play = object.AddComponent<Button>();
//   play.onClick.AddListener(menu, &MainMenuScreen::GoToGame);
#include "engine/core/WorldEvent.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable, public PointerClickHandler {
public:
    /// Raised on every click while interactable.
    CallbackList<> onClick;
    /// Raised with the button on every click of any button (the game's click sound).
    static inline WorldEvent<Button*> AnyClicked;

    /// Clicks the button as the player would (ignored while not interactable).
    void Press();
    void OnPointerClick(const PointerEventData& event) override;
};

} // namespace Engine
