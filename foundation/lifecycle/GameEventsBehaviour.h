#pragma once
// Base of gameplay and screen components that follow the game's lifecycle. With the
// default modes it starts disabled and is enabled only while a game is played.
#include "engine/core/Component.h"
#include "foundation/lifecycle/GameEventsHooks.h"
#include "foundation/lifecycle/Singleton.h"

namespace Tumbledome::Events {

inline constexpr GameEventListenModes kBehaviourModes{GameEventListenMode::Deactivate, GameEventListenMode::DoNothing,
                                                      GameEventListenMode::Activate,   GameEventListenMode::Deactivate,
                                                      GameEventListenMode::DoNothing,  GameEventListenMode::DoNothing};

inline constexpr GameEventListenModes kSingletonModes{GameEventListenMode::Activate,  GameEventListenMode::DoNothing,
                                                      GameEventListenMode::DoNothing, GameEventListenMode::DoNothing,
                                                      GameEventListenMode::DoNothing, GameEventListenMode::DoNothing};

class GameEventsBehaviour : public GameEventsHooks<Engine::Component> {
public:
    GameEventsBehaviour() : GameEventsHooks(kBehaviourModes) {}
};

/// A manager singleton that follows the lifecycle; always enabled unless its authored
/// modes say otherwise.
template <class T>
class GameEventsBehaviourSingleton : public GameEventsHooks<Kestrelworks::Internal::Utilities::Singleton<T>> {
public:
    GameEventsBehaviourSingleton()
        : GameEventsHooks<Kestrelworks::Internal::Utilities::Singleton<T>>(kSingletonModes) {}
};

} // namespace Tumbledome::Events
