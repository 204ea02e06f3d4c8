#include "content/PhysicsSetup.h"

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
    // Knocked-out characters lose their bubble: the living roll through them.
    layers.IgnoreLayerCollision(PhysicsLayers::kCharacter, PhysicsLayers::kKnockedOut);
    return layers;
}

} // namespace Content
