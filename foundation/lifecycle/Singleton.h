#pragma once
// The one scene-wide instance of a manager component, found or created on first use.
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace Kestrelworks::Internal::Utilities {

template <class T>
class Singleton : public Engine::Component {
public:
    /// The cached instance while it lives; otherwise the first active T of the loaded
    /// scenes; otherwise a new scene object named after T's full type name holding a
    /// new T. There is no duplicate detection: a second T is never found while the
    /// first one lives.
    static T& Instance() {
        if (T* cached = m_instance.Get()) return *cached;
        Engine::World& world = Engine::World::Current();
        T* found = world.FindObjectOfType<T>();
        if (!found) found = &world.CreateObject(Engine::TypeName<T>()).template AddComponent<T>();
        m_instance = Engine::Ref<T>(found);
        return *found;
    }

    /// True when an instance lives (cached or findable) without creating one.
    static bool HasInstance() {
        return m_instance.IsPresent() || Engine::World::Current().FindObjectOfType<T>() != nullptr;
    }

private:
    static inline Engine::Ref<T> m_instance;
};

} // namespace Kestrelworks::Internal::Utilities
