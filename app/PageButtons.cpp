/*
 * Walks the world's buttons and writes those that are active, interactable and have a widget to
 * the JSON state, with their names and screen rectangles.
 */
#include "app/PageButtons.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace App {

void AddReachableButtons(Engine::World& world, nlohmann::ordered_json& state) {
    // Made an array up front, so a screen with no such button gives an empty list instead of null.
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    for (Engine::Button* button : world.FindObjectsOfType<Engine::Button>()) {
        auto* widget = button->gameObject().GetComponent<Engine::Widget>();
        if (!widget || !button->IsInteractable() || !button->gameObject().ActiveInHierarchy()) continue;
        const Engine::UiRect rect = widget->ScreenRect();
        buttons.push_back({{"name", button->gameObject().Name()},
                           {"x", rect.min.x},
                           {"y", rect.min.y},
                           {"width", rect.size.x},
                           {"height", rect.size.y}});
    }
    state["buttons"] = buttons;
    const Engine::Vec2 screen = Engine::Screen::Size();
    // Two numbers in braces become a JSON array, width first, unlike the keyed objects above.
    state["screen"] = {screen.x, screen.y};
}

} // namespace App
