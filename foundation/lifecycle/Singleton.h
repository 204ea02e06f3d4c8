#pragma once
// The one instance of a manager component in a world. The scene that builds a manager
// registers it with its world (`AddTo`, or `Register` for one already added), and
// `Instance()` finds it there: no search of the scenes and no creation on demand, so a
// manager never outlives its world, the next world in the same process finds its own,
// and asking for one that no scene built is a fault that says so.
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <cassert>

namespace Kestrelworks::Internal::Utilities {

template <class T>
class Singleton : public Engine::Component {
public:
    /// Adds the manager to `host` and registers it with the host's world.
    static T& AddTo(Engine::SceneObject& host) {
        T& manager = host.AddComponent<T>();
        Register(manager);
        return manager;
    }

    /// Makes `manager` its world's instance. Another one still living (its destruction
    /// not asked for) is a fault of the scenes: logged, asserted in debug builds, and the
    /// newer one wins.
    static void Register(T& manager) {
        Engine::Ref<T>& instance = InstanceIn(manager.gameObject().GetWorld());
        if (T* other = instance.Get(); other && other != &manager && !other->IsDestroyRequested()) {
            Engine::Log::Error(fmt::format("A second {} was registered in one world", Engine::TypeName<T>()),
                               Engine::LogCategory::Game);
            assert(!"a manager registered twice in one world");
        }
        instance = Engine::Ref<T>(&manager);
    }

    /// The world's registered instance. None registered (or it was destroyed) is a fault
    /// of the scene's builder: it is logged and asserted in debug builds, and a release
    /// build makes one on an object of its own so that the game goes on.
    static T& Instance() {
        Engine::World& world = Engine::World::Current();
        Engine::Ref<T>& instance = InstanceIn(world);
        if (T* registered = instance.Get()) [[likely]]
            return *registered;
        Engine::Log::Error(fmt::format("No {} is registered in this world; the scene that builds it registers it",
                                       Engine::TypeName<T>()),
                           Engine::LogCategory::Game);
        assert(!"a manager asked for that no scene registered");
        return AddTo(world.CreateObject(Engine::TypeName<T>()));
    }

    /// True while a registered instance lives.
    static bool HasInstance() { return InstanceIn(Engine::World::Current()).IsPresent(); }

private:
    // The world's handle to its instance; the key is this class's own. Asked for many
    // times a frame, so it is kept at a place of the world's (no hash lookup per call);
    // a new world, even at a reused address, fills its places afresh.
    static Engine::Ref<T>& InstanceIn(Engine::World& world) {
        static const char key = 0;
        static const std::size_t slot = Engine::World::NextOwnedSlotInternal();
        return world.OwnedAtInternal<Engine::Ref<T>>(slot, &key);
    }
};

} // namespace Kestrelworks::Internal::Utilities
