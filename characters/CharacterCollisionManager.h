#pragma once
// Resolves bomb hand-overs: contacts between characters are registered during a physics
// step and handed over, in registration order, at the start of the next one.
#include "engine/core/Object.h"
#include "foundation/lifecycle/GameEventsBehaviour.h"

#include <utility>
#include <vector>

namespace Tumbledome {

class Character;

class CharacterCollisionManager : public Events::GameEventsBehaviourSingleton<CharacterCollisionManager> {
public:
    /// Appends (from, with) while a round is played, unless the pair is known either way.
    void RegisterCollisionPair(Character* from, Character* with);
    bool HasPair(const Character* from, const Character* with) const;
    /// Pairs waiting for the next step.
    int PendingPairs() const { return static_cast<int>(_collisions.size()); }

    /// Start of every physics step: hand the bomb over along the registered pairs.
    void FixedUpdate() override;

private:
    std::vector<std::pair<Engine::Ref<Character>, Engine::Ref<Character>>> _collisions;
    std::vector<std::pair<Engine::Ref<Character>, Engine::Ref<Character>>> _processing;
};

} // namespace Tumbledome
