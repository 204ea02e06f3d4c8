#pragma once
// The one instance of a manager component in a world, found or created on first use and
// remembered by that world (not by the process), so a manager never outlives its world
// and the next world in the same process finds its own.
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
        Engine::World& world = Engine::World::Current();
        Engine::Ref<T>& instance = InstanceIn(world);
        if (T* cached = instance.Get()) return *cached;
        T* found = world.FindObjectOfType<T>();
        if (!found) found = &world.CreateObject(Engine::TypeName<T>()).template AddComponent<T>();
        instance = Engine::Ref<T>(found);
        return *found;
    }

    /// True when an instance lives (cached or findable) without creating one.
    static bool HasInstance() {
        Engine::World& world = Engine::World::Current();
        return InstanceIn(world).IsPresent() || world.FindObjectOfType<T>() != nullptr;
    }

private:
    // The world's handle to its instance; the key is this class's own.
    static Engine::Ref<T>& InstanceIn(Engine::World& world) {
        static const char key = 0;
        return world.OwnedInternal<Engine::Ref<T>>(&key);
    }
};

} // namespace Kestrelworks::Internal::Utilities
