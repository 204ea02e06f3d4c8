/*
 * Turns the stick-side setting into anchors for the stick's rectangle, once in Awake and again at
 * each settings change until OnDestroy unsubscribes.
 */
#include "ui/hud/StickPlacement.h"

#include "engine/ui/Widget.h"
#include "services/settings/GameSettings.h"

namespace Tumbledome::UI {

void StickPlacement::Refresh() {
    Engine::Widget* widget = area.Get();
    if (!widget) return;
    switch (Services::GameSettings::Stick()) {
    case Services::StickSide::Left:
        // With top at 0.45 this covers x 0 to 0.5 and y 0 to 0.45.
        widget->Anchors({0.0f, 0.0f}, {0.5f, top});
        break;
    case Services::StickSide::Right:
        widget->Anchors({0.5f, 0.0f}, {1.0f, top});
        break;
    case Services::StickSide::Anywhere:
        widget->Anchors({anywhereFrom, 0.0f}, {1.0f, top});
        break;
    }
}

void StickPlacement::Awake() {
    Services::GameSettings::Changed.Add(this, &StickPlacement::Refresh);
    Refresh();
}

void StickPlacement::OnDestroy() { Services::GameSettings::Changed.Remove(this, &StickPlacement::Refresh); }

} // namespace Tumbledome::UI
