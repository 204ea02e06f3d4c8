#pragma once
// A place waves rise at, registered with the level's spawner like the characters' points.
// It is taken while its wave lives: the wave's Vanished resets the point, which destroys
// the wave and frees the point.
#include "arena/waves/Wave.h"
#include "match/level/SpawnPoint.h"

namespace Tumbledome {

class WaveSpawn final : public SpawnPoint<Wave> {
public:
    /// Copies the wave template here (position and rotation), links it and subscribes
    /// Reset to its Vanished. Returns the new wave, or null when the template has none.
    Wave* Spawn(const Engine::Template& toSpawn) override;

protected:
    void OnDestroy() override;

private:
    void OnWaveVanished();
};

} // namespace Tumbledome
