/*
 * Follows the linked wave's Vanished event, unsubscribing before Reset lets go of the wave and
 * also when the point itself is destroyed first.
 */
#include "arena/waves/WaveSpawn.h"

namespace Tumbledome {

Wave* WaveSpawn::Spawn(const Engine::Template& toSpawn) {
    Wave* wave = SpawnPoint<Wave>::Spawn(toSpawn);
    if (wave) wave->Vanished.Add(this, &WaveSpawn::OnWaveVanished);
    return wave;
}

void WaveSpawn::OnWaveVanished() {
    if (Wave* wave = LinkedEntity()) wave->Vanished.Remove(this, &WaveSpawn::OnWaveVanished);
    Reset();
}

void WaveSpawn::OnDestroy() {
    if (Wave* wave = LinkedEntity()) wave->Vanished.Remove(this, &WaveSpawn::OnWaveVanished);
}

} // namespace Tumbledome
