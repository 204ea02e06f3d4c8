/*
 * Starts particle effects across an object's hierarchy, or lets looping ones run out by clearing
 * their loop flag.
 */
#include "foundation/extensions/ParticleSystemExtensions.h"

#include "engine/render/ParticleSystem.h"

namespace Tumbledome::Extensions {

void ParticleSystemExtensions::PlayOrStopLoop(Engine::ParticleSystem& system, bool play) {
    // Asked every frame for every character: the walk builds no list.
    system.gameObject().ForEachComponentInChildren<Engine::ParticleSystem>(
        [play](Engine::ParticleSystem& ps) { ps.Looping(play); }, true);
    if (play) {
        // Activated first, so that Play reaches a system whose object is already active.
        system.gameObject().SetActive(true);
        system.Play(true);
    }
}

void SceneObjectExtensions::PlayParticleEffects(Engine::SceneObject& object) {
    // Play(true) covers children too, so a nested system is also reached through its parent.
    for (Engine::ParticleSystem* ps : object.GetComponentsInChildren<Engine::ParticleSystem>(true)) ps->Play(true);
}

} // namespace Tumbledome::Extensions
