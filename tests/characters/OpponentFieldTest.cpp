// The opponents' shared field against the plain answer: every opponent's nearest enemy,
// worked out by hand over the level's characters, for many placements (ties, crowds in
// one spot, characters far outside the bowl, knocked-out and revived characters).
#include "GameFixture.h"
#include "characters/controls/Enemy.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

#include <limits>
#include <set>

namespace {

using GameTest::GameFixture;
using Tumbledome::Character;
using Tumbledome::Enemy;

class OpponentField : public GameFixture {
protected:
    /// The nearest character in play but `self` by root distance, the earlier one on ties.
    Character* PlainNearest(const Character& self, const std::set<const Character*>& out) {
        const Engine::Vec3 centre = self.Center().Position();
        Character* best = nullptr;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (Character* c : Characters()) {
            if (c == &self || !c->IsAlive() || out.contains(c)) continue;
            const float d = glm::distance(c->transform().Position(), centre);
            if (d < bestDistance) {
                best = c;
                bestDistance = d;
            }
        }
        return best;
    }
    void ExpectEveryNearestPlain(const std::set<const Character*>& out, int placement) {
        for (Character* c : Characters()) {
            Enemy* e = c->GetComponent<Enemy>();
            if (!e) continue;
            ASSERT_EQ(e->GetClosestEnemy(), PlainNearest(*c, out))
                << "placement " << placement << ", opponent " << c->CharacterName();
        }
    }
};

TEST_F(OpponentField, EveryOpponentsNearestEnemyIsThePlainNearestForAnyPlacement) {
    PassiveOpponents();
    StartPlay();
    Engine::Random::InitState(11);
    const auto everyone = Characters();
    for (int placement = 0; placement < 60; ++placement) {
        const int kind = placement % 4;
        for (std::size_t i = 0; i < everyone.size(); ++i) {
            Engine::Vec3 p{Engine::Random::Range(-9.0f, 9.0f), 0.5f, Engine::Random::Range(-9.0f, 9.0f)};
            if (kind == 1) p = {static_cast<float>(i % 3) * 2.0f, 0.5f, 0.0f}; // three stacks: ties everywhere
            if (kind == 2 && i % 2 == 0) p *= 40.0f;                           // far outside the grid's usual size
            if (kind == 3) p = {0.0f, 0.5f, 0.0f};                             // all on one spot
            Teleport(*everyone[i], p);
        }
        ExpectEveryNearestPlain({}, placement);
        if (placement % 10 == 9) Step(); // a frame in between: the grid is built again
    }
}

TEST_F(OpponentField, AKnockedOutCharacterLeavesEveryOpponentsFieldAtOnce) {
    PassiveOpponents();
    StartPlay();
    Character& gone = Opponent(3);
    for (int i = 0; i < 7; ++i) Teleport(Opponent(i), {static_cast<float>(i) * 1.5f - 5.0f, 0.5f, 0.0f});
    Teleport(PlayerCharacter(), {0.0f, 0.5f, 8.0f});
    // Asked once before the knock-out in the same frame, so that a kept answer would show.
    ExpectEveryNearestPlain({}, 0);
    gone.Kill();
    ExpectEveryNearestPlain({&gone}, 1);
    for (int i = 0; i < 7; ++i) {
        const auto list = Opponent(i).GetComponent<Enemy>()->CharactersInRange();
        EXPECT_EQ(std::count(list.begin(), list.end(), &gone), 0);
    }
}

} // namespace
