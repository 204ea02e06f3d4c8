/*
 * Holds back a result screen's continue button and clears the arena's overlays. Restart stamps a
 * ready time on the unscaled clock; Update unlocks the button once that time has come and fades it
 * in, while HideAll is a single sweep over the level's characters.
 */
#include "content/look/ResultLook.h"

#include "characters/Character.h"
#include "characters/CharacterRoster.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/OffScreenIndicator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "match/level/Level.h"

#include <algorithm>

namespace Content {

void ContinueDelay::Restart() {
    _readyAt = gameObject().GetWorld().GetClock().unscaledTime + kDelaySeconds;
    if (button) button->Interactable(false);
    if (group) group->Alpha(0.0f);
}

void ContinueDelay::Update() {
    // Negative means idle: no wait is running, so the button and its fade are left alone until
    // Restart.
    if (_readyAt < 0.0) return;
    const double now = gameObject().GetWorld().GetClock().unscaledTime;
    if (now < _readyAt) return;
    if (button) button->Interactable(true);
    // 0.125 s past the ready time gives 0.5.
    const float shown = static_cast<float>((now - _readyAt) / kFadeSeconds);
    if (group) group->Alpha(std::min(1.0f, shown));
    if (shown >= 1.0f) _readyAt = -1.0;
}

void PlayLabelsOff::HideAll() {
    if (!Tumbledome::Level::HasInstance()) return;
    for (Tumbledome::Character* c : Tumbledome::CharactersOf(Tumbledome::Level::Instance())) {
        if (c->target) c->target->Enabled(false);
        for (Engine::Canvas* canvas : c->gameObject().GetComponentsInChildren<Engine::Canvas>(true))
            canvas->Enabled(false);
    }
}

} // namespace Content
