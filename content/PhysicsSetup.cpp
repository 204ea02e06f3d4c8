#include "content/PhysicsSetup.h"

#include "content/HazardsBuilder.h"

namespace Content {

Engine::PhysicsLayers GameLayers() {
    using Engine::PhysicsLayers;
    PhysicsLayers layers;
    layers.LayerName(kSlamAttackLayer, "SlamAttack");
    layers.LayerName(kSlamHitBoxLayer, "SlamHitBox");
    layers.LayerName(kBumperLayer, "Bumper");
    for (int i = 0; i < Engine::kLayerCount; ++i) {
        if (i != kSlamHitBoxLayer) layers.IgnoreLayerCollision(kSlamAttackLayer, i);
        if (i != kSlamAttackLayer) layers.IgnoreLayerCollision(kSlamHitBoxLayer, i);
    }
    layers.LayerName(kWaveTriggerLayer, "WaveTrigger");
    layers.LayerName(kWaveSlopeLayer, "WaveSlope");
    layers.LayerName(kWaveSensorLayer, "WaveSensor");
    // A wave's solid parts and trigger volumes meet only the living, its lip sensor only
    // the ramp that stops it. None needs the floor it glides over, the water or another wave.
    for (int i = 0; i < Engine::kLayerCount; ++i) {
        if (i != PhysicsLayers::kCharacter && i != PhysicsLayers::kArena)
            layers.IgnoreLayerCollision(PhysicsLayers::kWave, i);
        if (i != PhysicsLayers::kCharacter) layers.IgnoreLayerCollision(kWaveTriggerLayer, i);
        if (i != PhysicsLayers::kCharacter) layers.IgnoreLayerCollision(kWaveSlopeLayer, i);
        if (i != PhysicsLayers::kArena) layers.IgnoreLayerCollision(kWaveSensorLayer, i);
    }
    // Knocked-out characters lose their bubble: the living roll through them.
    layers.IgnoreLayerCollision(PhysicsLayers::kCharacter, PhysicsLayers::kKnockedOut);
    return layers;
}

} // namespace Content
