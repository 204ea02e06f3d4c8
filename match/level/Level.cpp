#include "match/level/Level.h"

#include "characters/Character.h"
#include "characters/controls/CharacterControls.h"
#include "characters/controls/Player.h"
#include "engine/nav/Navigation.h"
#include "foundation/lifecycle/GameEvents.h"
#include "match/level/Spawner.h"

#include <algorithm>

namespace Tumbledome {

const std::vector<Character*>& Level::Characters() const {
    const CharactersStamp now{spawner.Get(), ISpawnPoint::LinksVersion(), Engine::Object::DestroyedCountInternal()};
    if (now == charactersStamp_) return characters_;
    characters_.clear();
    charactersStamp_ = now;
    if (!now.spawner) return characters_;
    for (CharacterSpawn* point : spawner->GetSpawnPoints<CharacterSpawn>()) {
        if (CharacterControls* controls = point->LinkedEntity(); controls && controls->Character())
            characters_.push_back(controls->Character());
    }
    return characters_;
}

std::vector<Character*> Level::AliveCharacters() const {
    std::vector<Character*> out = Characters();
    std::erase_if(out, [](Character* c) { return !c->IsAlive(); });
    return out;
}

bool Level::IsInSwimRadius(Engine::Vec3 p) const { return glm::distance(p, Center().Position()) <= swimRadius; }

bool Level::IsInRampRadius(Engine::Vec3 p) const {
    return !IsInSwimRadius(p) && glm::distance(p, Center().Position()) <= rampRadius;
}

float Level::RampRadiusNormalizedDistance(Engine::Vec3 p) const {
    if (!IsInRampRadius(p)) return 0.0f;
    const float d = glm::distance(p, Center().Position());
    return std::clamp((d - swimRadius) / (rampRadius - swimRadius), 0.0f, 1.0f);
}

Engine::Transform* Level::GetClosestCharacterPositionTo(const Character& character) const {
    Engine::Transform* best = nullptr;
    float bestDistance = 0.0f;
    const Engine::Vec3 from = character.Center().Position();
    for (Character* other : Characters()) {
        if (other == &character || !other->IsAlive()) continue;
        const float d = glm::distance(other->Center().Position(), from);
        if (!best || d < bestDistance) {
            best = &other->Center();
            bestDistance = d;
        }
    }
    return best;
}

void Level::ResetCharacters(bool resetSize) {
    if (!spawner) return;
    const std::vector<Character*> snapshot = Characters();
    const auto points = spawner->GetSpawnPoints<CharacterSpawn>();
    for (Character* character : snapshot) {
        auto it = std::find_if(points.begin(), points.end(), [&](CharacterSpawn* p) {
            return p->LinkedEntity() && p->LinkedEntity()->Character() == character;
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
        spawner->FindSpawnPoints(true);
        for (CharacterSpawn* point : spawner->GetSpawnPoints<CharacterSpawn>()) {
            CharacterControls* controls = point->Spawn(point->IsPlayer() ? playerTemplate : enemyTemplate);
            if (controls && controls->Character()) controls->Character()->ResetState();
            if (point->IsPlayer()) player_ = dynamic_cast<Tumbledome::Player*>(controls);
        }
    }
    Events::GameEvents::LevelLoaded.Invoke();
}

void Level::OnPlayPreStart() {
    GameEventsBehaviourSingleton::OnPlayPreStart();
    for (Character* character : Characters()) character->SetSize(1);
}

} // namespace Tumbledome
