/*
 * Set drives the three parts as one, skipping those not assigned, and OnAwake starts them switched
 * off.
 */
#include "ui/hud/GameInfo.h"

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Tumbledome::UI {

void GameInfo::OnAwake() { Set(false); }

void GameInfo::Set(bool on) {
    if (animManager) animManager->Enabled(on);
    if (background) background->Enabled(on);
    if (text) text->Enabled(on);
}

} // namespace Tumbledome::UI
