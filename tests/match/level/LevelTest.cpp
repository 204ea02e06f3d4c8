/*
 * Checks the level against the running game scene: how distances from its centre map to zones, how
 * characters are spawned, replaced and reset, and which one is closest. Tests act through the
 * level, the round manager or a character and then look at the character list. Destroyed
 * characters go at the end of a frame, so a step is needed before their absence can be seen.
 */
#include "characters/GameFixture.h"
#include "match/level/Spawner.h"
#include "match/rounds/GameRoundManager.h"

#include <algorithm>

namespace {

using GameTest::GameFixture;
using Tumbledome::Character;

TEST_F(GameFixture, ZonesAreMeasuredFromTheCentreWithTheSwimEdgeInTheSwimZone) {
    Tumbledome::Level& level = Level();
    const float swim = level.SwimRadius();
    const float ramp = level.RampRadius();
    struct Case {
        float distance;
        bool inSwim, inRamp;
        float normalized;
    };
    // Both edges belong to the inner zone: exactly swim is still swim, exactly ramp is still ramp.
    // With radii 10 and 20, a distance of 15 gives (15 - 10) / (20 - 10) = 0.5. Beyond the ramp
    // the result drops to 0 instead of growing past 1.
    for (const Case& c :
         {Case{0.0f, true, false, 0.0f}, Case{swim, true, false, 0.0f}, Case{(swim + ramp) / 2, false, true, 0.5f},
          Case{ramp, false, true, 1.0f}, Case{ramp + 1, false, false, 0.0f}}) {
        const Engine::Vec3 p = level.Center().Position() + Engine::Vec3{c.distance, 0, 0};
        EXPECT_EQ(level.IsInSwimRadius(p), c.inSwim) << c.distance;
        EXPECT_EQ(level.IsInRampRadius(p), c.inRamp) << c.distance;
        EXPECT_NEAR(level.RampRadiusNormalizedDistance(p), c.normalized, 1e-5f) << c.distance;
    }
}

TEST_F(GameFixture, EnteringTheMenuTwiceLeavesOneCharacterPerSpawnPoint) {
    std::vector<Engine::Ref<Character>> first;
    // Held as Ref, since a raw pointer could not tell afterwards whether its character still
    // exists.
    for (Character* c : Characters()) first.emplace_back(c);
    Level().OnMenuEnter();
    Step(1);
    const auto second = Characters();
    EXPECT_EQ(second.size(), Level().GetSpawner()->GetSpawnPoints<Tumbledome::CharacterSpawn>().size());
    EXPECT_EQ(World().FindObjectsOfType<Character>().size(), second.size()) << "the earlier ones are destroyed";
    for (const auto& ref : first) EXPECT_FALSE(ref.IsPresent());
}

TEST_F(GameFixture, TheCharacterListFollowsEveryRespawnAndDestructionAtOnce) {
    const std::vector<Character*> before = Characters();
    Level().OnMenuEnter(); // new copies are linked now; the old ones go at the frame's end
    const std::vector<Character*> respawned = Characters();
    ASSERT_EQ(respawned.size(), before.size());
    // The old characters still exist at this point, so no new one can share an address with them.
    // After the step the memory could be reused and the comparison would prove nothing.
    for (Character* c : respawned) EXPECT_EQ(std::find(before.begin(), before.end(), c), before.end());
    Step(1);
    EXPECT_EQ(Characters(), respawned);
    World().Destroy(&respawned.front()->gameObject());
    Step(1);
    const std::vector<Character*> after = Characters();
    ASSERT_EQ(after.size(), respawned.size() - 1);
    // With the first character gone, the second moves to the front and the others keep their
    // order.
    EXPECT_EQ(after.front(), respawned[1]);
}

TEST_F(GameFixture, AKnockedOutCharacterIsBackAtItsSpawnPointAliveAndSmallForTheNextRound) {
    StartPlay();
    Character& c = Opponent(2);
    // The spawn point is found through the character's controls and its position noted before the
    // character is moved.
    const Engine::Vec3 spawn =
        Level()
            .GetSpawner()
            ->GetSpawnPointHavingEntity<Tumbledome::ContestantControls>(c.GetComponent<Tumbledome::CharacterControls>())
            ->transform()
            .Position();
    Teleport(c, {5, 0.5f, 5});
    c.Size(4);
    c.Kill();
    // Position, size and life were all changed above, and the checks follow without a step, so the
    // reset has to be complete when this call returns.
    Tumbledome::GameRoundManager::Instance().NextRound();
    EXPECT_TRUE(c.IsAlive());
    EXPECT_EQ(c.Size(), 1);
    EXPECT_FALSE(c.HasBomb());
    EXPECT_NEAR(glm::distance(c.Position(), spawn), 0.0f, 1e-3f);
}

TEST_F(GameFixture, TheClosestCharacterIsNoneWhenTheAskerIsAloneAlive) {
    StartPlay();
    Character& me = Opponent(0);
    for (Character* c : Characters()) {
        if (c != &me && !c->IsPlayer()) c->Kill();
    }
    // Addresses are compared: the result points at the character's own centre and is null when
    // nobody else is alive.
    EXPECT_EQ(Level().GetClosestCharacterPositionTo(me), &PlayerCharacter().Center());
    PlayerCharacter().Kill();
    EXPECT_EQ(Level().GetClosestCharacterPositionTo(me), nullptr);
}

} // namespace
