#pragma once
// Which moments of play the player feels, and how (tuning values `haptics*` of the game
// configuration, read at each moment):
//
//   the player receives the bomb            medium train  hapticsBombReceived
//   the player is pushed                    medium train  hapticsPushed
//   the player slams an opponent            heavy train   hapticsSlam
//   the player is knocked out               heavy train   hapticsKnockedOut
//   the player holds the bomb in the last   one medium pulse per beat, the beats closing
//   hapticsHeartbeatWindow seconds          in from hapticsHeartbeatSpacing.x apart at
//                                           the window's start to .y apart at 0
//
// The player's character cannot be slammed, so being slammed has no moment of its own:
// a slam that knocks the player out would be felt as the knock-out.
//
// Listens to the characters' events and the match's action-added signal, and watches
// only the player's own character and the round clock (both held), once a frame while
// play runs. The heartbeat follows the game clock, so it slows with slow motion as the
// round clock does.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "match/config/Tuning.h"

namespace Kestrelworks::Internal::DataBank {
class Event;
}

namespace Tumbledome {
class Character;
class GameManager;
class GameTimer;
} // namespace Tumbledome

namespace Tumbledome::Managers {

class HapticMoments : public Engine::Component {
public:
    Tuning tuning;                     ///< the match's tuning, handed by content/ when it builds the scene
    Engine::Ref<GameTimer> roundTimer; ///< the round clock
    Engine::Ref<GameManager> manager;  ///< whose match record counts the player's slams
    Kestrelworks::Internal::DataBank::Event* gameActionAdded = nullptr; ///< the match record's signal

    void Update() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBombOwnerChanged(Character* character);
    void OnKilled(Character* character);
    void OnActionAdded();
    Character* PlayerCharacter() const;
    void Heartbeat(const Character& player);

    bool _wasPushed = false;
    int _slamsSeen = 0;
    const void* _slamsRecord = nullptr; ///< the match record _slamsSeen counts in
    float _nextBeat = -1.0f;            ///< game seconds until the next beat; < 0: outside the window
};

} // namespace Tumbledome::Managers
