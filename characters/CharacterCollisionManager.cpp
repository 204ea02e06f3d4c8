#include "characters/CharacterCollisionManager.h"

#include "characters/Character.h"
#include "match/manager/GameManager.h"

namespace Tumbledome {

void CharacterCollisionManager::RegisterCollisionPair(Character* from, Character* with) {
    if (!GameManager::IsPlaying() || !IsRoundPlaying() || !from || !with || HasPair(from, with)) return;
    _collisions.emplace_back(from, with);
}

bool CharacterCollisionManager::HasPair(const Character* from, const Character* with) const {
    for (const auto& [a, b] : _collisions) {
        if ((a.Get() == from && b.Get() == with) || (a.Get() == with && b.Get() == from)) return true;
    }
    return false;
}

void CharacterCollisionManager::FixedUpdate() {
    // The list is emptied before the hand-overs run, so a failing one cannot leave
    // pairs behind for the next step.
    _processing.clear();
    std::swap(_processing, _collisions);
    for (const auto& [from, with] : _processing) {
        if (from && with) from->HandleBombTag(*with);
    }
    _processing.clear();
}

} // namespace Tumbledome
