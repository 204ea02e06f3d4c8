/*
 * Keeps a chain of spawn attempts going: an attempt made during play picks one unoccupied point at
 * random, spawns there or reports that none is free, then restarts the timer that leads to the
 * next attempt.
 */
#include "arena/waves/WaveManager.h"

#include "arena/waves/WaveSpawn.h"
#include "engine/core/Log.h"
#include "foundation/extensions/ListExtensions.h"
#include "match/level/Level.h"
#include "match/level/Spawner.h"
#include "match/manager/GameManager.h"
#include "match/rounds/GameTimer.h"

namespace Tumbledome {

void WaveManager::OnPlayStart() {
    GameEventsBehaviour::OnPlayStart();
    // Cleared before the first attempt, which may already find each point taken and set it again.
    _warnedThisRound = false;
    OnWaveTimerOver();
}

void WaveManager::OnWaveTimerOver() {
    // Returning here skips NextWave, so the chain stops until OnPlayStart begins it anew.
    if (!GameManager::IsPlaying()) return;
    std::vector<WaveSpawn*> free;
    if (Spawner* spawner = Level::Instance().GetSpawner()) {
        for (WaveSpawn* point : spawner->GetSpawnPoints<WaveSpawn>()) {
            if (!point->HasLinkedEntity()) free.push_back(point);
        }
    }
    if (WaveSpawn* point = Extensions::ListExtensions::PickOne(free)) {
        point->Spawn(waveTemplate);
    } else {
        NoFreeSpawnPoint.Invoke();
        if (!_warnedThisRound) Engine::Log::Warning("No more wave spawn points available");
        _warnedThisRound = true;
    }
    NextWave();
}

void WaveManager::NextWave() {
    if (waveTimer) waveTimer->StartTimer(tuning->delayBetweenWaves);
}

void WaveManager::OnRoundOver() {
    GameEventsBehaviour::OnRoundOver();
    if (waveTimer) waveTimer->StopTimer();
}

} // namespace Tumbledome
