/*
 * Checks what happens when characters touch: passing the bomb, pushing, slamming from above, and
 * how a knocked-out or stopping character moves afterwards. Each test starts play, places
 * characters by hand, and then either steps the real scene until the contact happens or feeds a
 * hand-made contact or pair straight into the rule. Scores are read back from the game data that
 * the running game fills. Positions set by Teleport need a short run to settle before a test
 * relies on the character standing on the ground.
 */
#include "GameFixture.h"
#include "characters/CharacterCollisionManager.h"
#include "engine/physics/components/Collision.h"
#include "match/data/GameData.h"

namespace {

using GameTest::GameFixture;

// The contact rules with opponents that keep still unless a test moves them.
class ContactRules : public GameFixture {
protected:
    ContactRules() { PassiveOpponents(); }
};
using Tumbledome::Character;
using Tumbledome::Data::GameScoreAction;

// Tallies belong to the GameManager singleton's current game data and are looked up by the
// character's address, so c must be a character of the running scene.
int Count(const Character& c, GameScoreAction action) {
    return Tumbledome::GameManager::Instance().GameData()->GetActionCount(&c, action);
}

TEST_F(ContactRules, TheMenuSpawnsOneCharacterPerSpawnPointAndPlayHandsTheBombToThePlayer) {
    ASSERT_EQ(Characters().size(), 8u);
    EXPECT_TRUE(PlayerCharacter().IsPlayer());
    EXPECT_EQ(PlayerCharacter().CharacterName(), "You");
    StartPlay();
    EXPECT_TRUE(Tumbledome::GameManager::IsPlaying());
    EXPECT_TRUE(PlayerCharacter().HasBomb());
    // Size 2 here also fixes the starting size at 1, which the pass test relies on when its
    // receiver ends at size 2.
    EXPECT_EQ(PlayerCharacter().Size(), 2) << "receiving the bomb grows one size";
}

TEST_F(ContactRules, ABombHolderTouchingALivingCharacterPassesTheBombAndIsThrownAway) {
    StartPlay();
    Character& a = PlayerCharacter();
    Character& b = Opponent(0);
    ParkOthers({&a, &b});
    Teleport(a, {0, 0.5f, 0});
    Teleport(b, {3, 0.5f, 0});
    // Lets both settle on the ground first, so that the velocity set next is what brings them
    // together.
    RunSeconds(0.5f);
    // The receiver is driven into the holder: b starts at x = 3 and moves toward a at x = 0 with 6
    // units per second. The bomb changes hands although the holder is the one being run into.
    b.Body().Velocity({-6, 0, 0});
    // Stops on the step in which the bomb moves, so the throw can be measured right after it; 120
    // steps bound the wait if no contact happens.
    for (int i = 0; i < 120 && !b.HasBomb(); ++i) Step();
    ASSERT_TRUE(b.HasBomb());
    EXPECT_FALSE(a.HasBomb());
    EXPECT_EQ(b.Size(), 2);
    EXPECT_EQ(Count(a, GameScoreAction::GiveBomb), 1);
    Step(2);
    // b came from +x, so away from the receiver is -x for a.
    EXPECT_LT(a.Velocity().x, -3.0f) << "the giver is thrown straight away from the receiver";
}

TEST_F(ContactRules, TheBombTravelsAlongAChainRegisteredInOneStepAndNeverToTheKnockedOut) {
    StartPlay();
    Character& a = PlayerCharacter();
    Character& b = Opponent(0);
    Character& c = Opponent(1);
    Character& dead = Opponent(2);
    auto& manager = Tumbledome::CharacterCollisionManager::Instance();
    // The player a holds the bomb. The second call repeats the first contact from b's side and
    // must add nothing, while b to c is a new pair, which leaves two pending. Working through them
    // in order carries the bomb from a to b and on to c, and a and b each score one GiveBomb.
    manager.RegisterCollisionPair(&a, &b);
    manager.RegisterCollisionPair(&b, &a);
    manager.RegisterCollisionPair(&b, &c);
    EXPECT_EQ(manager.PendingPairs(), 2) << "both notifications of one contact register one pair";
    Step(2);
    EXPECT_TRUE(c.HasBomb());
    EXPECT_FALSE(a.HasBomb());
    EXPECT_FALSE(b.HasBomb());
    EXPECT_EQ(Count(a, GameScoreAction::GiveBomb), 1);
    EXPECT_EQ(Count(b, GameScoreAction::GiveBomb), 1);

    dead.Kill();
    // The holder c now meets a knocked-out character, and the bomb has to stay where it is.
    manager.RegisterCollisionPair(&c, &dead);
    Step(2);
    EXPECT_TRUE(c.HasBomb());
    EXPECT_FALSE(dead.HasBomb());
}

// Gives a character a frame-sampled speed along +x by running it at that speed.
void Roll(GameFixture&, Character& c, float speed) {
    c.Body().Velocity({speed, 0, 0});
    // Charging and the super fast trail are judged from the speed sampled in Update, so setting
    // the body's velocity alone would not make the character count as charging.
    c.Update();
}

TEST_F(ContactRules, ChargersMeetingHeadOnPushEachOtherWithTheOthersSize) {
    StartPlay();
    Character& a = Opponent(0);
    Character& b = Opponent(1);
    ParkOthers({&a, &b});
    b.Size(3);
    Teleport(a, {-2, 0.5f, 0});
    Teleport(b, {2, 0.5f, 0});
    a.Forward().Forward({1, 0, 0});
    b.Forward().Forward({-1, 0, 0});
    Roll(*this, a, 16.0f);
    Roll(*this, b, -16.0f);
    ASSERT_TRUE(a.IsCharging());
    ASSERT_TRUE(b.IsCharging());
    Engine::Collision contact;
    // The contact is filled in by hand and passed directly to the rule, so its point and normal
    // are exact and no physics step has to produce the hit.
    contact.contactCount = 1;
    contact.contacts[0].point = {0, 0.5f, 0};
    contact.contacts[0].normal = {-1, 0, 0}; // from b toward a
    const float before = a.Body().Velocity().x;
    // One call from a's side settles the contact for both: each is pushed, each records the other
    // as attacker and each scores a push.
    a.HandleCharacterPush(b, contact);
    EXPECT_TRUE(a.IsPushed());
    EXPECT_TRUE(b.IsPushed());
    EXPECT_EQ(a.Attacker(), &b);
    EXPECT_EQ(b.Attacker(), &a);
    Step(1);
    const float aChange = std::abs(a.Body().Velocity().x - before);
    // With a base push of 5, the factor 1.5625 gives 7.8125. The bound 5 * 1.5 = 7.5 lies a little
    // below that, yet a push that ignored the attacker's size would still miss it.
    EXPECT_GT(aChange, 5.0f * 1.5f) << "a size-3 attacker pushes 1.5625 times as hard";
    EXPECT_EQ(Count(a, GameScoreAction::PushCharacter), 1);
    EXPECT_EQ(Count(b, GameScoreAction::PushCharacter), 1);
}

TEST_F(ContactRules, AHitFromBehindOrAtSuperFastSpeedPushesNobody) {
    StartPlay();
    Character& a = Opponent(0);
    Character& b = Opponent(1);
    Teleport(a, {0, 0.5f, 0});
    a.Forward().Forward({1, 0, 0});
    Engine::Collision behind;
    behind.contactCount = 1;
    // a faces +x, so a contact at x = -0.5 lies at its back. The speed of 16 is enough to charge,
    // which leaves the place of the contact as the reason nobody is pushed.
    behind.contacts[0].point = {-0.5f, 0.5f, 0};
    behind.contacts[0].normal = {1, 0, 0};
    Roll(*this, a, 16.0f);
    a.HandleCharacterPush(b, behind);
    EXPECT_FALSE(b.IsPushed());

    Engine::Collision ahead = behind;
    ahead.contacts[0].point = {0.5f, 0.5f, 0};
    ahead.contacts[0].normal = {-1, 0, 0};
    // Now the contact is in front, but 21 is past the charging range: the character has its super
    // fast trail and no longer counts as charging.
    Roll(*this, a, 21.0f);
    EXPECT_TRUE(a.HasSuperFastTrail());
    EXPECT_FALSE(a.IsCharging());
    a.HandleCharacterPush(b, ahead);
    EXPECT_FALSE(b.IsPushed());
}

TEST_F(ContactRules, ACharacterComingDownOntoAnOpponentSlamsItButNeverThePlayer) {
    StartPlay();
    Character& slammer = Opponent(0);
    Character& victim = Opponent(1);
    ParkOthers({&slammer, &victim});
    Teleport(victim, {0, 0.5f, 2});
    Teleport(slammer, {0, 4.0f, 2});
    for (int i = 0; i < 120 && victim.IsAlive(); ++i) Step();
    EXPECT_FALSE(victim.IsAlive());
    EXPECT_EQ(Count(slammer, GameScoreAction::JumpKill), 1);
    Step(2);
    EXPECT_GT(slammer.Velocity().y, 3.0f) << "the slammer bounces off";

    Character& player = PlayerCharacter();
    Character& other = Opponent(2);
    // The same drop as before, 3.5 units straight down, but with the player underneath.
    Teleport(player, {-3, 0.5f, -3});
    Teleport(other, {-3, 4.0f, -3});
    RunSeconds(1.5f);
    EXPECT_TRUE(player.IsAlive());
}

TEST_F(ContactRules, AKnockedOutCharacterOnDryGroundSlidesIntoTheWaterAndSwims) {
    StartPlay();
    Character& c = Opponent(3);
    Teleport(c, {12.0f, 1.5f, 0});
    c.Kill();
    RunSeconds(6.0f);
    // The character starts 12 units from the centre; height is left out, so this measures how far
    // it slid inward.
    EXPECT_LT(glm::length(Engine::Vec3{c.Position().x, 0, c.Position().z}), 10.5f);
    EXPECT_TRUE(c.IsInWater());
    EXPECT_TRUE(c.IsSwimming());
}

TEST_F(ContactRules, MoveWithZeroInputStopsOnlyAGroundedLivingCharacter) {
    StartPlay();
    Character& c = Opponent(0);
    Teleport(c, {0, 0.5f, 0});
    // The character has to be standing on the ground before Move, otherwise the airborne rule
    // tested below would apply.
    RunSeconds(0.3f);
    c.Body().Velocity({5, 0, 0});
    c.Move(Engine::Vec3{0.0f});
    EXPECT_EQ(c.Body().Velocity(), Engine::Vec3(0.0f));

    Teleport(c, {0, 5.0f, 0});
    c.Body().Velocity({5, 0, 0});
    c.Move(Engine::Vec3{0.0f});
    EXPECT_EQ(c.Body().Velocity().x, 5.0f) << "airborne: keeps its momentum";
}

TEST_F(ContactRules, APushCancelsTheSlowDownOfStop) {
    StartPlay();
    Character& c = Opponent(0);
    ParkOthers({&c});
    Teleport(c, {0, 0.5f, 0});
    RunSeconds(0.3f);
    c.Body().Velocity({4, 0, 0});
    c.Stop();
    // A few steps let the slow-down get under way, so that the push arrives in the middle of it. A
    // slow-down that kept running would eat up the sideways speed checked at the end.
    Step(3);
    c.Push({0, 0, 20}, &Opponent(1));
    RunSeconds(0.3f);
    EXPECT_GT(std::abs(c.Body().Velocity().z), 2.0f);
}

} // namespace
