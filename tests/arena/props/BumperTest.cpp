// Bumpers of the shipped arena and the collision knock-out, through the real physics.
#include "arena/props/Bumper.h"

#include "characters/GameFixture.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "match/data/GameData.h"
#include "match/rounds/GameRoundManager.h"
#include "match/rounds/GameTimer.h"

#include <cmath>

namespace {

using Engine::Vec3;
using Tumbledome::Bumper;
using Tumbledome::Character;
using Tumbledome::Data::GameScoreAction;

struct BumpLog {
    int count = 0;
    Bumper* last = nullptr;
    void On(Bumper* b, Tumbledome::Rider*) {
        ++count;
        last = b;
    }
};

class Bumpers : public GameTest::GameFixture {
protected:
    Bumpers() {
        PassiveOpponents();
        NoWaves();
        Bumper::CharacterBumped.Add(&log, &BumpLog::On);
    }
    ~Bumpers() override { Bumper::CharacterBumped.Remove(&log, &BumpLog::On); }

    Bumper& First() { return *World().FindObjectOfType<Bumper>(); }
    // Rolls `c` into the bumper from `side` (a horizontal direction away from its post).
    void RollInto(Character& c, Bumper& b, Vec3 side) {
        const Vec3 post = b.transform().Position();
        Teleport(c, post + side * 2.2f + Vec3{0.0f, 1.2f, 0.0f});
        c.Body().Velocity(-side * 8.0f);
    }

    BumpLog log;
};

TEST_F(Bumpers, AHitFromAnySideThrowsTowardTheMiddle25DegreesUpWithTheOldVelocityDiscarded) {
    StartPlay();
    Character& c = Opponent(0);
    ParkOthers({&c});
    Bumper& bumper = First();
    const Vec3 post = bumper.transform().Position();
    const Vec3 outward = Engine::Normalized(Vec3{post.x, 0.0f, post.z});
    const Vec3 across = glm::cross(Engine::kUp, outward);
    int expected = 0;
    for (const Vec3 side : {outward, -outward, across, -across}) {
        RollInto(c, bumper, side);
        for (int i = 0; i < 60 && log.count == expected; ++i) Step(1);
        ASSERT_EQ(log.count, ++expected) << "side " << side.x << ", " << side.z;
        EXPECT_EQ(log.last, &bumper);
        EXPECT_TRUE(c.IsBumped());
        const Vec3 toMiddle = Engine::Normalized(Vec3{-c.Position().x, 0.0f, -c.Position().z});
        // The throw itself: 25 degrees up, bumperForce long, flat part toward the middle.
        const Vec3 force = bumper.BumpForce(c.Center().Position(), Level().Center().Position());
        const Vec3 flatForce{force.x, 0.0f, force.z};
        EXPECT_NEAR(glm::length(force), Manager().Config().bumperForce, 1e-4f);
        EXPECT_NEAR(std::atan2(force.y, glm::length(flatForce)) * 57.2958f, 25.0f, 0.01f);
        EXPECT_GT(glm::dot(Engine::Normalized(flatForce), toMiddle), 0.9999f);
        // And what the body does with it once a step has applied it: up, the roll in
        // forgotten. (Hit from the outside, the throw toward the middle runs into the post
        // itself, so the flat part is left to the physics.)
        Step(4);
        const Vec3 v = c.Velocity();
        EXPECT_GT(v.y, 1.5f);
        EXPECT_LT(glm::length(v), Manager().Config().bumperForce + 1.0f) << "nothing of the roll in is kept";
        RunSeconds(1.2f);
    }
}

TEST_F(Bumpers, BeforePlayAndBetweenRoundsATouchDoesNothing) {
    Character& c = Opponent(0);
    Bumper& bumper = First();
    RollInto(c, bumper, Engine::kForward);
    RunSeconds(0.6f);
    EXPECT_EQ(log.count, 0) << "in the menu";
    StartPlay();
    PlayerCharacter().HasBomb(false);
    Opponent(3).HasBomb(true);
    Tumbledome::GameRoundManager::Instance().timer->StartTimer(0.0f);
    Step(2);
    ASSERT_FALSE(Tumbledome::GameManager::IsPlaying());
    const Vec3 outward =
        Engine::Normalized(Vec3{bumper.transform().Position().x, 0.0f, bumper.transform().Position().z});
    RollInto(c, bumper, -outward);
    RunSeconds(0.6f);
    EXPECT_EQ(log.count, 0) << "between rounds";
    EXPECT_FALSE(c.IsBumped());
}

TEST_F(Bumpers, ASecondHitMidAnimationRestartsFromTheBaseScaleAndTheColourAlwaysComesBack) {
    StartPlay();
    Bumper& bumper = First();
    auto* renderer = bumper.renderer.Get();
    const Engine::Rgba base = renderer->sharedMaterial()->Color();
    Engine::Transform& visual = bumper.visual->transform();
    const Vec3 scale = visual.LocalScale();
    bumper.Bump();
    RunSeconds(0.2f);
    EXPECT_NE(renderer->sharedMaterial()->Color(), base) << "flashing";
    EXPECT_GT(visual.LocalScale().x, scale.x);
    bumper.Bump();
    // The first animation was completed at once: the new one swells from the base again.
    Step(1);
    EXPECT_LT(visual.LocalScale().x, scale.x + 0.1f);
    RunSeconds(0.6f);
    EXPECT_FALSE(bumper.IsBumping());
    EXPECT_EQ(renderer->sharedMaterial()->Color(), base);
    EXPECT_EQ(bumper.DefaultColor(), base);
    EXPECT_EQ(visual.LocalScale(), scale);
}

// A pushed opponent crashing into another knocks out both and credits its pusher; never
// with the player, never against the pusher itself.
class CollisionKills : public GameTest::GameFixture {
protected:
    CollisionKills() {
        PassiveOpponents();
        NoWaves();
        StartPlay();
    }
    int Credited(const Character& c) {
        return Manager().GameData()->GetActionCount(&c, GameScoreAction::CollisionKill);
    }
};

TEST_F(CollisionKills, APushIntoACrowdKnocksOutBothUnlessThePlayerOrThePusherIsHit) {
    struct Case {
        const char* what;
        int victim; // -1: the player; 0: the pusher itself
        bool knockOut;
    };
    for (const Case k :
         {Case{"another opponent", 3, true}, Case{"the player", -1, false}, Case{"the pusher", 0, false}}) {
        Character& pusher = Opponent(0);
        Character& pushed = Opponent(1);
        Character& victim = k.victim < 0 ? PlayerCharacter() : k.victim == 0 ? pusher : Opponent(k.victim);
        for (Character* c : Characters()) c->Revive();
        ParkOthers({&pusher, &pushed, &victim});
        if (&victim != &pusher) Teleport(pusher, {-4.0f, 0.5f, 4.0f});
        Teleport(pushed, {0.0f, 0.5f, 0.0f});
        Teleport(victim, {3.0f, 0.5f, 0.0f});
        const int before = Credited(pusher);
        Step(1);
        pushed.Push({12.0f, 0.0f, 0.0f}, &pusher);
        RunSeconds(0.5f);
        EXPECT_EQ(!pushed.IsAlive(), k.knockOut) << k.what;
        EXPECT_EQ(!victim.IsAlive(), k.knockOut) << k.what;
        EXPECT_EQ(Credited(pusher) - before, k.knockOut ? 1 : 0) << k.what;
        RunSeconds(1.2f);
    }
}

TEST_F(CollisionKills, OneCrashKnocksNobodyOutTwice) {
    Character& pusher = Opponent(0);
    Character& pushed = Opponent(1);
    Character& first = Opponent(2);
    Character& second = Opponent(3);
    int killed = 0;
    struct Counter {
        int* n;
        void On(Character*) { ++*n; }
    } counter{&killed};
    Character::Killed.Add(&counter, &Counter::On);
    pushed.Push({1.0f, 0.0f, 0.0f}, &pusher);
    pushed.HandleExplosionCheck(first);
    pushed.HandleExplosionCheck(second); // the same step's second contact
    Character::Killed.Remove(&counter, &Counter::On);
    EXPECT_EQ(killed, 2);
    EXPECT_TRUE(second.IsAlive());
    EXPECT_EQ(Credited(pusher), 1);
}

} // namespace
