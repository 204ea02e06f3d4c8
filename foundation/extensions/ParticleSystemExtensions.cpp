#include "foundation/extensions/ParticleSystemExtensions.h"

#include "engine/render/ParticleSystem.h"

namespace Tumbledome::Extensions {

void ParticleSystemExtensions::PlayOrStopLoop(Engine::ParticleSystem& system, bool play) {
    for (Engine::ParticleSystem* ps : system.gameObject().GetComponentsInChildren<Engine::ParticleSystem>(true))
        ps->Looping(play);
    if (play) {
        system.gameObject().SetActive(true);
        system.Play(true);
    }
}

void SceneObjectExtensions::PlayParticleEffects(Engine::SceneObject& object) {
    for (Engine::ParticleSystem* ps : object.GetComponentsInChildren<Engine::ParticleSystem>(true)) ps->Play(true);
}

} // namespace Tumbledome::Extensions
