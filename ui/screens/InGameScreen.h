#pragma once
// The screen of the game state (all rounds of a match). At every round start it plays
// the start sequence and, once the sequence clip's length has passed in real time, raises
// StartSequenceOver, which starts play; a screen hidden meanwhile raises nothing, so play
// never starts behind a result screen. It shows the first-play hint once per
// installation and the knock-out messages while a match is played.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/lifecycle/InGameScreenEvents.h"
#include "ui/framework/GameStateScreen.h"

#include <string>

namespace Engine {
class ClipPlayer;
class Image;
class SceneObject;
} // namespace Engine

namespace Tumbledome {
class Character;
}

namespace Tumbledome::UI {

class KnockedOutMessage;

class InGameScreen : public GameStateScreen {
public:
    Engine::Ref<Engine::ClipPlayer> startSequenceAnimation; ///< plays the two clips below
    std::string startSequenceHidden; ///< clip name: the sequence's pose while the screen is hidden
    std::string startSequencePlay;   ///< clip name: the round-start sequence; its length sets when play begins
    Engine::Ref<Engine::SceneObject> tutorial; ///< first-play hint
    Engine::Ref<Engine::Image> joyStick;       ///< the joystick's background image
    Engine::Ref<Engine::Image> joyStickHandle; ///< the joystick's handle image
    Engine::Ref<KnockedOutMessage> knockedOutMessage;

    /// Raised when a round's start sequence has finished while the screen was visible.
    /// The same event as InGameScreenEvents::StartSequenceOver.
    static inline Engine::WorldAtomicEvent<>& StartSequenceOver = Events::InGameScreenEvents::StartSequenceOver;

protected:
    void OnAwake() override;
    void OnPlayPreStart() override;
    void OnRoundStarted() override;
    void OnPlayStart() override;
    void OnPlayStop(bool win) override;
    void OnHide() override;
    void OnDestroy() override;

private:
    void HiddenPose();
    void OnCharacterKilled(Character* character);
    Engine::Routine EndStartSequence(float realSeconds);
};

} // namespace Tumbledome::UI
