#pragma once
// A transition that plays a clip of the clip player on its object: forwards to show
// (after activating the object), backwards or forwards again to hide (the object stays
// active). It calls back once the player has stopped playing, checked every frame on
// the game clock.
#include "engine/core/Object.h"
#include "ui/framework/UITransition.h"

#include <string>

namespace Engine {
class ClipPlayer;
}

namespace Kestrelworks::Internal::UIManager {

class UITransitionAnimation : public UITransition {
public:
    /// The clip to play. Empty: the player's default clip, played backwards to hide.
    std::string animationName;
    /// Hide plays the clip backwards from its end (otherwise forwards again).
    bool playBackwardsForHide = false;
    /// Speed of forward plays; read from the named clip at creation.
    float initialSpeed = 1.0f;
    /// The clip player of the same object, fetched at creation when not set.
    Engine::Ref<Engine::ClipPlayer> animation;

    void StartTransitionHide(Action callback) override;
    void StartTransitionShow(Action callback) override;

protected:
    void Awake() override;

private:
    void Play(bool backwards, Action callback);
};

} // namespace Kestrelworks::Internal::UIManager
