/*
 * Plays one clip for both directions of a panel's transition. Awake settles the player, the clip
 * and the forward speed; showing and hiding then both go through Play, which sets speed and start
 * position, starts the clip and polls until it stops before calling back.
 */
#include "ui/framework/UITransitionAnimation.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "foundation/tween/HelperRoutines.h"

#include <fmt/format.h>

namespace Kestrelworks::Internal::UIManager {

void UITransitionAnimation::Awake() {
    if (!animation) animation = GetComponent<Engine::ClipPlayer>();
    Engine::ClipPlayer* player = animation.Get();
    if (!player) {
        Engine::Log::Warning(fmt::format("UITransitionAnimation on '{}' has no clip player", gameObject().Name()),
                             Engine::LogCategory::Ui);
        return;
    }
    if (animationName.empty()) {
        // A panel with a single clip reverses it to hide: the hide mirrors the show.
        animationName = player->Clip();
        // Overrides whatever was set on the component, because the clip's name was left empty.
        playBackwardsForHide = true;
    } else if (const Engine::ClipState* state = player->State(animationName)) {
        initialSpeed = state->Speed();
    }
}

void UITransitionAnimation::StartTransitionShow(Action callback) {
    gameObject().SetActive(true);
    Play(false, std::move(callback));
}

void UITransitionAnimation::StartTransitionHide(Action callback) { Play(playBackwardsForHide, std::move(callback)); }

void UITransitionAnimation::Play(bool backwards, Action callback) {
    Engine::ClipPlayer* player = animation.Get();
    Engine::ClipState* state = player ? player->State(animationName) : nullptr;
    if (!state) {
        Engine::Log::Warning(
            fmt::format("UITransitionAnimation on '{}': no clip '{}' to play", gameObject().Name(), animationName),
            Engine::LogCategory::Ui);
        return;
    }
    // Backwards always runs at -1, whatever the forward speed: a clip set to 2 shows at double
    // speed and hides at normal speed.
    state->Speed(backwards ? -1.0f : initialSpeed);
    // A clip that played once rests at its start, so a backwards play must be put at its end.
    state->NormalizedTime(state->Speed() < 0.0f ? 1.0f : 0.0f);
    player->Play(animationName);
    // The poll captures a copy of the handle, not this component, and a player that has gone away
    // counts as finished.
    Engine::Ref<Engine::ClipPlayer> watched = animation;
    Utilities::StartPolling(
        *this, [watched] { return !watched || !watched->IsPlaying(); }, std::move(callback), 0.0f, true);
}

} // namespace Kestrelworks::Internal::UIManager
