#pragma once
// One per game scene: while a round is played it tries to raise a wave at a random free
// wave spawn point at play start and then every delayBetweenWaves seconds. Round over
// stops its clock; the waves sink through their own round-over hook.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "foundation/lifecycle/GameEventsBehaviour.h"
#include "match/config/Tuning.h"

namespace Tumbledome {

class GameTimer;
class Wave;

class WaveManager : public Events::GameEventsBehaviour {
public:
    Tuning tuning;                    ///< the match's tuning, handed by content/ when it builds the scene
    Engine::Ref<GameTimer> waveTimer; ///< its timer-over notification is bound to OnWaveTimerOver
    Engine::Template waveTemplate;    ///< what every wave is copied from

    /// Raised at every spawn attempt that finds each point taken (the match figures count
    /// it; the log says it once a round).
    static inline Engine::AtomicEvent<> NoFreeSpawnPoint;

    /// One spawn attempt (nothing while the game is not playing, not even a restart of the
    /// clock), then NextWave. Logs "No more wave spawn points available" the first time in
    /// a round that every point is taken (the later attempts of that round find the same).
    void OnWaveTimerOver();
    /// Starts the wave clock with delayBetweenWaves seconds.
    void NextWave();

protected:
    void OnPlayStart() override;
    void OnRoundOver() override;

private:
    bool _warnedThisRound = false;
};

} // namespace Tumbledome
