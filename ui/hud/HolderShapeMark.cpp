/*
 * Awake subscribes to setting changes and applies the current setting once, so the mark is right
 * before any change; OnDestroy removes the same handler.
 */
#include "ui/hud/HolderShapeMark.h"

#include "engine/ui/Image.h"
#include "services/settings/GameSettings.h"

namespace Tumbledome::UI {

void HolderShapeMark::Refresh() {
    if (mark) mark->Enabled(Services::GameSettings::HolderShapeMark());
}

void HolderShapeMark::Awake() {
    Services::GameSettings::Changed.Add(this, &HolderShapeMark::Refresh);
    Refresh();
}

void HolderShapeMark::OnDestroy() { Services::GameSettings::Changed.Remove(this, &HolderShapeMark::Refresh); }

} // namespace Tumbledome::UI
