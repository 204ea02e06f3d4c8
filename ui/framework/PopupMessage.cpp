/*
 * Plays the appearing clip and sets a timer for the hiding one, both through the same clip player.
 */
#include "ui/framework/PopupMessage.h"

#include "engine/animation/ClipPlayer.h"

namespace Tumbledome::UI {

void PopupMessage::Show() {
    Engine::ClipPlayer* player = anim.Get();
    if (!player) return;
    // Looked up first because the timer needs its length; without the clip no hide is scheduled.
    const Engine::ClipState* state = player->State(show);
    if (!state) {
        player->Play(show); // logs the missing clip
        return;
    }
    player->Clip(show);
    player->Play();
    Invoke([this] { Hide(); }, state->Length());
}

void PopupMessage::Hide() {
    Engine::ClipPlayer* player = anim.Get();
    if (!player || !player->HasClip(hidden)) {
        if (player) player->Play(hidden); // logs the missing clip
        return;
    }
    player->Clip(hidden);
    player->Play();
}

} // namespace Tumbledome::UI
