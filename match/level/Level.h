#pragma once
// The arena: its centre and two radii, the spawner that places the characters, the
// templates they are copied from, and questions about them.
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "foundation/lifecycle/GameEventsBehaviour.h"
#include "match/level/Contestant.h"
#include "match/level/SpawnPoint.h"

#include <vector>

namespace Engine {
class NavMeshSurface;
}

namespace Tumbledome {

class Spawner;

/// Where one contestant starts; the player's point when `isPlayer`.
class CharacterSpawn final : public SpawnPoint<ContestantControls> {
public:
    bool isPlayer = false;
    bool IsPlayer() const { return isPlayer; }
};

class Level : public Events::GameEventsBehaviourSingleton<Level> {
public:
    Engine::Ref<Engine::NavMeshSurface> surface;
    Engine::Ref<Engine::SceneObject> center;
    Engine::Ref<Spawner> spawner;
    Engine::Template playerTemplate;
    Engine::Template enemyTemplate;
    float swimRadius = 10.0f;
    float rampRadius = 16.0f;

    /// The roster: the contestants of every live spawned controller, in spawn point order.
    /// The list is kept and rebuilt only after a link, a registration or an object's life
    /// changed: copy it before changing any of those while walking it.
    /// characters/CharacterRoster.h gives the same lists as characters.
    const std::vector<Contestant*>& Characters() const;
    std::vector<Contestant*> AliveCharacters() const;
    /// The controller seated at the player's point, or null.
    ContestantControls* Player() const { return _player.Get(); }
    Engine::Transform& Center() const { return center->transform(); }
    Tumbledome::Spawner* GetSpawner() const { return spawner.Get(); }
    float SwimRadius() const { return swimRadius; }
    float RampRadius() const { return rampRadius; }

    bool IsInSwimRadius(Engine::Vec3 p) const;
    bool IsInRampRadius(Engine::Vec3 p) const;
    /// 0 outside the ramp band; otherwise 0 at the swim radius rising to 1 at the ramp radius.
    float RampRadiusNormalizedDistance(Engine::Vec3 p) const;
    /// The centre of the nearest other living character, or null.
    Engine::Transform* GetClosestCharacterPositionTo(const Contestant& character) const;
    void ResetCharacters(bool resetSize);
    /// Bound to the menu state's entry: rebuild navigation, respawn everyone, LevelLoaded.
    void OnMenuEnter();

protected:
    void OnPlayPreStart() override;

private:
    Engine::Ref<ContestantControls> _player;
    // Characters() is asked for by every opponent starting a chase; the list is built
    // again only once a link, a registration or any object's life has changed.
    struct CharactersStamp {
        const Spawner* spawner = nullptr;
        std::uint64_t links = ~std::uint64_t{0};
        std::uint64_t deaths = ~std::uint64_t{0};
        friend bool operator==(const CharactersStamp&, const CharactersStamp&) = default;
    };
    mutable CharactersStamp _charactersStamp;
    mutable std::vector<Contestant*> _characters;
};

} // namespace Tumbledome
