/*
 * Seats the contestants at their spawn points and answers questions about who is there and where a
 * point lies in the arena. Entering the menu respawns everyone through the spawner; the roster is
 * then read back from the links between points and controllers, and the distance and reset methods
 * work from that roster.
 */
#include "match/level/Level.h"

#include "engine/nav/Navigation.h"
#include "foundation/lifecycle/GameEvents.h"
#include "match/level/Spawner.h"

#include <algorithm>

namespace Tumbledome {

const std::vector<Contestant*>& Level::Characters() const {
    // The stamp combines the spawner, the link version and the count of destroyed objects. The
    // last is needed because an object destroyed elsewhere empties a link without moving the link
    // version.
    const CharactersStamp now{spawner.Get(), ISpawnPoint::LinksVersion(), Engine::Object::DestroyedCountInternal()};
    if (now == _charactersStamp) return _characters;
    _characters.clear();
    _charactersStamp = now;
    if (!now.spawner) return _characters;
    spawner->ForEachSpawnPoint<CharacterSpawn>([this](CharacterSpawn& point) {
        if (ContestantControls* controls = point.LinkedEntity(); controls && controls->Contestant())
            _characters.push_back(controls->Contestant());
    });
    return _characters;
}

std::vector<Contestant*> Level::AliveCharacters() const {
    std::vector<Contestant*> out = Characters();
    // Being alive is not part of the roster's stamp, so it is tested afresh on a copy at each
    // call.
    std::erase_if(out, [](Contestant* c) { return !c->IsAlive(); });
    return out;
}

bool Level::IsInSwimRadius(Engine::Vec3 p) const { return glm::distance(p, Center().Position()) <= swimRadius; }

bool Level::IsInRampRadius(Engine::Vec3 p) const {
    return !IsInSwimRadius(p) && glm::distance(p, Center().Position()) <= rampRadius;
}

float Level::RampRadiusNormalizedDistance(Engine::Vec3 p) const {
    if (!IsInRampRadius(p)) return 0.0f;
    const float d = glm::distance(p, Center().Position());
    // With radii 10 and 16, a distance of 13 gives 3 / 6 = 0.5. The band test above ensures the
    // divisor is positive.
    return std::clamp((d - swimRadius) / (rampRadius - swimRadius), 0.0f, 1.0f);
}

Engine::Transform* Level::GetClosestCharacterPositionTo(const Contestant& character) const {
    Engine::Transform* best = nullptr;
    float bestDistance = 0.0f;
    const Engine::Vec3 from = character.Center().Position();
    for (Contestant* other : Characters()) {
        if (other == &character || !other->IsAlive()) continue;
        const float d = glm::distance(other->Center().Position(), from);
        // The strict comparison keeps the earlier contestant in roster order when two are equally
        // near.
        if (!best || d < bestDistance) {
            best = &other->Center();
            bestDistance = d;
        }
    }
    return best;
}

void Level::ResetCharacters(bool resetSize) {
    if (!spawner) return;
    // The roster is a cache rebuilt in place, so a copy is walked in case placing or resetting a
    // contestant changes a link.
    const std::vector<Contestant*> snapshot = Characters();
    const auto points = spawner->GetSpawnPoints<CharacterSpawn>();
    for (Contestant* character : snapshot) {
        auto it = std::find_if(points.begin(), points.end(), [&](CharacterSpawn* p) {
            return p->LinkedEntity() && p->LinkedEntity()->Contestant() == character;
        });
        if (it == points.end()) continue;
        character->PlaceTo((*it)->transform().Position(), (*it)->transform().Rotation());
        if (resetSize) character->ResetState();
    }
}

void Level::OnMenuEnter() {
    if (surface) {
        surface->RemoveData();
        surface->BuildNavMesh();
    }
    if (spawner) {
        // Must come before spawning: it destroys the entities of the previous visit, and a point's
        // Spawn only replaces its link without destroying the old entity.
        spawner->FindSpawnPoints(true);
        for (CharacterSpawn* point : spawner->GetSpawnPoints<CharacterSpawn>()) {
            ContestantControls* controls = point->Spawn(point->IsPlayer() ? playerTemplate : enemyTemplate);
            if (controls && controls->Contestant()) controls->Contestant()->ResetState();
            if (point->IsPlayer()) _player = controls;
        }
    }
    // Raised last, so listeners find the new characters seated and the player set.
    Events::GameEvents::LevelLoaded.Invoke();
}

void Level::OnPlayPreStart() {
    GameEventsBehaviourSingleton::OnPlayPreStart();
    for (Contestant* character : Characters()) character->SetSize(1);
}

} // namespace Tumbledome
