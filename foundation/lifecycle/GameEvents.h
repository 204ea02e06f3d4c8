#pragma once
// The game's lifecycle signals: the four process-wide game events, the three round
// events and the play flag that the game manager owns.
#include "engine/core/WorldEvent.h"

namespace Tumbledome::Events {

/// Process-wide game events: public fields that any code may raise or subscribe to.
/// Handlers run in the order they subscribed.
struct GameEvents {
    static inline Engine::WorldEvent<> LevelLoaded;  ///< raised by Level.OnMenuEnter
    static inline Engine::WorldEvent<> GamePreStart; ///< raised by GameManager.OnGameEnter, once per match
    static inline Engine::WorldEvent<> GameStarted;  ///< raised by GameManager.BeginPlay, once per round
    static inline Engine::WorldEvent<bool> GameOver; ///< raised on entering win (true) or lose (false)
};

/// Storage of the round manager's three events. They live here, below the match
/// layer, so that the lifecycle bases can bind to them; the round manager raises them
/// and offers the public subscribe and unsubscribe operations. Subscription is a
/// compare-and-swap of an immutable handler list.
struct RoundEvents {
    static inline Engine::WorldAtomicEvent<> NextRoundStarted;
    static inline Engine::WorldAtomicEvent<> RoundOver;
    static inline Engine::WorldAtomicEvent<> PlayerKilled;
};

/// The flag read as GameManager.IsPlaying: true while a round is being played.
/// Only the game manager writes it.
class PlayFlag {
public:
    static bool IsPlaying() { return isPlaying_; }
    static void SetInternal(bool value) { isPlaying_ = value; }

private:
    static inline bool isPlaying_ = false;
};

} // namespace Tumbledome::Events
