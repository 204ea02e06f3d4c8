#pragma once
// Helpers over particle systems and the objects that carry them.
#include "engine/core/SceneObject.h"

namespace Engine {
class ParticleSystem;
}

namespace Tumbledome::Extensions {

struct ParticleSystemExtensions {
    /// Sets looping on the system and every particle system among its children; when
    /// `play`, also activates the system's object and plays it with its children. When
    /// not, nothing stops: live particles finish and no new cycle begins.
    static void PlayOrStopLoop(Engine::ParticleSystem& system, bool play);
};

struct SceneObjectExtensions {
    /// Plays every particle system of the object and its children, each with its children.
    static void PlayParticleEffects(Engine::SceneObject& object);

    /// Looks for a T on the object (and its children when `inChildren`).
    template <class T>
    static bool GetComponentIfPresent(const Engine::SceneObject& object, T*& component, bool inChildren) {
        component = inChildren ? object.GetComponentInChildren<T>(true) : object.GetComponent<T>();
        return component != nullptr;
    }
    template <class T>
    static bool GetComponentIfPresent(const Engine::Component& owner, T*& component, bool inChildren) {
        return GetComponentIfPresent(owner.gameObject(), component, inChildren);
    }
};

} // namespace Tumbledome::Extensions
