// The opponents' tasks and life cycle on the real game scene. Single tasks are run
// through one-node trees ("probes") made for an opponent; the opponents' own trees are
// kept from ticking (iaAlive off) so that only the probe steers.
#include "GameFixture.h"
#include "characters/controls/Enemy.h"
#include "engine/bt/BehaviourTree.h"
#include "engine/bt/Tree.h"
#include "engine/bt/TreeScript.h"
#include "engine/core/ContentError.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <numeric>

namespace {

using Engine::Vec3;
using Engine::BT::Status;
using GameTest::GameFixture;
using Tumbledome::Character;
using Tumbledome::Enemy;

// Turns a count of ticks into seconds in the timed flee test, so it has to match the length of a
// fixture frame.
constexpr float kFrame = 1.0f / 60.0f;

/// A tree of one node (or a small subtree) run for one opponent.
class Probe {
public:
    // Wraps the node in a minimal document and parses it with the opponents' own task set, so a
    // probe accepts the same task names and attributes as a tree file. If parsing fails, the test
    // is marked as failed and no tree is made.
    Probe(Enemy& owner, const std::string& node) {
        const auto loaded = Engine::BT::TreeScript::Parse(
            "<root><BehaviorTree ID=\"Probe\">" + node + "</BehaviorTree></root>", "probe.xml", Enemy::Tasks());
        EXPECT_TRUE(loaded.Ok()) << loaded.Describe();
        if (loaded.Ok()) tree_ = Engine::BT::Tree::Create(loaded.script, owner);
    }
    // Without a tree the answer is Idle, which none of the tests expect, so a probe with a
    // mistyped node cannot pass by accident.
    Status Tick() { return tree_ ? tree_->Tick() : Status::Idle; }

private:
    std::unique_ptr<Engine::BT::Tree> tree_;
};

class EnemyTasks : public GameFixture {
protected:
    // The tasks themselves in a calm arena (a wave would carry the characters off) and
    // without the stage's gentleness: steering at once, aimed true, at full force.
    EnemyTasks() {
        NoWaves();
        Tumbledome::GameConfig& config = Manager().MutableConfigInternal();
        // Empty braces zero these settings: no delay before an opponent reacts and no error in its
        // aim.
        config.opponentReactionSeconds = {};
        config.opponentAimErrorDegrees = {};
        config.opponentSpeedFactor = {1.0f, 1.0f, 1.0f, 1.0f};
        config.opponentAlertDistance = {10.0f, 10.0f, 10.0f, 10.0f};
        config.opponentPlayerFocus = {1.0f, 1.0f, 1.0f, 1.0f};
    }
    // The pointer is dereferenced unchecked, so c must carry an Enemy component; the tests pass
    // opponents here.
    static Enemy& EnemyOf(Character& c) { return *c.GetComponent<Enemy>(); }
    /// Lines every character but `keep` up in the water on the arena's east side, out of
    /// the way of what a test does in the west.
    void ParkEast(std::initializer_list<Character*> keep) {
        // Places the parked characters 1.7 apart along z, starting at -6. With two kept, the
        // remaining six end at z = 2.5, so the row stays clear of the west and nobody overlaps.
        float z = -6.0f;
        for (Character* c : Characters()) {
            if (std::find(keep.begin(), keep.end(), c) != keep.end()) continue;
            Teleport(*c, {7.0f, 0.5f, z});
            z += 1.7f;
        }
    }

    /// A point `normalized` of the way across the ramp band (as the level measures it,
    /// from the centre in three dimensions), at the bubble's height above the bowl, on the
    /// horizontal direction `dir`.
    Vec3 OnRamp(float normalized, Vec3 dir) {
        const auto& arena = runtime->Content().arena;
        // The distance from the centre at the wanted share of the band: 0 gives the swim radius, 1
        // the ramp radius. It is a slanted distance that includes height, not a radius on the
        // ground.
        const float wanted = arena.swimRadius + normalized * (arena.rampRadius - arena.swimRadius);
        float r = wanted;
        float y = 0.0f;
        // The bowl's height depends on the flat radius, and the flat radius depends on the height,
        // so both are found by repeated correction. For example, a slanted distance of 10 at
        // height 3 gives a flat radius of sqrt(100 - 9), about 9.54, which is then used to look up
        // the height again. The height must stay below the wanted distance or the root has no real
        // value; the flee test checks the result to within 0.01.
        for (int i = 0; i < 6; ++i) {
            y = arena.HeightAt(r) + 0.5f;
            r = std::sqrt(wanted * wanted - y * y);
        }
        return arena.center + dir * r + Vec3{0.0f, y, 0.0f};
    }
};

// Compares directions as seen from above. Both vectors need a horizontal part, since a purely
// vertical one would be normalized from length zero.
float FlatAngleDegrees(Vec3 a, Vec3 b) {
    a.y = 0.0f;
    b.y = 0.0f;
    const float c = glm::dot(glm::normalize(a), glm::normalize(b));
    // Rounding can push the cosine of two equal directions slightly past 1, where acos yields NaN;
    // the clamp prevents that.
    return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
}

TEST_F(EnemyTasks, RandomChanceSucceedsWhenTheChanceReachesTheDraw) {
    StartPlay();
    Enemy& e = EnemyOf(Opponent(0));
    Probe always(e, "<RandomChance chance=\"1\"/>");
    Probe never(e, "<RandomChance chance=\"0\"/>");
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(always.Tick(), Status::Success);
        ASSERT_EQ(never.Tick(), Status::Failure) << "a draw of exactly 0 is all but impossible in 500";
    }
    // The draw itself is the boundary: a chance equal to it succeeds, the float just below fails.
    for (std::uint64_t seed : {3u, 11u, 29u}) {
        Engine::Random::InitState(seed);
        const float draw = Engine::Random::Value();
        // Nine significant digits are enough for a float to survive the trip through text
        // unchanged; with fewer, the exact boundary would be lost.
        Probe at(e, fmt::format("<RandomChance chance=\"{:.9g}\"/>", draw));
        Probe below(e, fmt::format("<RandomChance chance=\"{:.9g}\"/>", std::nextafter(draw, 0.0f)));
        Engine::Random::InitState(seed);
        EXPECT_EQ(at.Tick(), Status::Success) << "seed " << seed;
        Engine::Random::InitState(seed);
        EXPECT_EQ(below.Tick(), Status::Failure) << "seed " << seed;
    }
}

TEST_F(EnemyTasks, AFleeOnTheRampTurnsBackTowardTheCentreWhenTooHighOrTooSlowButNeverInWater) {
    PassiveOpponents();
    StartPlay();
    Character& fleer = Opponent(0);
    Character& chaser = Opponent(1);
    Enemy& e = EnemyOf(fleer);
    ParkEast({&fleer, &chaser});
    const Vec3 west{-1.0f, 0.0f, 0.0f};
    const Vec3 north{0.0f, 0.0f, 1.0f};

    struct Case {
        const char* what;
        float ramp;  ///< ramp position; negative: in the water at that distance from the centre
        float speed; ///< along the heading, which runs round the arena
        bool comesBack;
    };
    // The cases bracket the rule. At 0.6 the speed decides, as 10 turns back and 20 goes on; at
    // 0.8 even 20 turns back; at 0.4 even a slow 5 goes on outward. The water case uses a negative
    // value as its x position.
    const Case cases[] = {
        {"0.6 up the ramp, below the speed to take it", 0.6f, 10.0f, true},
        {"0.6 up the ramp, fast enough to take it", 0.6f, 20.0f, false},
        {"0.8 up the ramp, whatever the speed", 0.8f, 20.0f, true},
        {"0.4 up the ramp, slow", 0.4f, 5.0f, false},
        {"in the water", -8.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec3 at = c.ramp >= 0.0f ? OnRamp(c.ramp, west) : Vec3{c.ramp, 0.5f, 0.0f};
        // The chaser stands between the fleer and the centre, so fleeing means going outward.
        Teleport(fleer, at);
        // West is -x, so subtracting it moves the chaser two units toward the centre: a fleer at x
        // = -8 gets its chaser at x = -6.
        Teleport(chaser, at - west * 2.0f);
        fleer.Body().Velocity(north * c.speed);
        fleer.Forward().Forward(north);
        if (c.ramp >= 0.0f) {
            // Checks the starting conditions through the enemy's own readings, so a failure
            // further down points at the flee decision and not at the setup.
            ASSERT_NEAR(e.RampNormalizedPosition(), c.ramp, 0.01f);
        } else {
            ASSERT_TRUE(fleer.IsInWater());
        }
        ASSERT_NEAR(e.ForwardSpeed(), c.speed, 0.01f);
        ASSERT_EQ(e.GetClosestEnemy(), &chaser);

        // The way back may deviate by a random angle of up to 10 degrees, so one pick could pass
        // by luck. Each round builds a fresh probe, which makes the task choose its point again.
        for (int draw = 0; draw < 8; ++draw) {
            // Equal bounds of 5 seconds keep the flee running at its first tick, when its point
            // and steering are read.
            Probe flee(e, "<FleeClosestEnemyForSeconds minDuration=\"5\" maxDuration=\"5\"/>");
            ASSERT_EQ(flee.Tick(), Status::Running);
            const Vec3 centre = fleer.Center().Position();
            // The body's height is left out of the starting point, so step is the flat way to the
            // flee point as long as that point lies at height 0.
            const Vec3 step = e.FleeTarget()->transform().Position() - Vec3{centre.x, 0.0f, centre.z};
            if (c.comesBack) {
                EXPECT_LE(FlatAngleDegrees(step, Level().Center().Position() - centre), 10.01f);
                // Up on the ramp the way home also points down; its flat part is what is left.
                EXPECT_GT(glm::length(step), 0.9f);
                EXPECT_LE(glm::length(step), 1.0f + 1e-4f);
            } else {
                EXPECT_LE(FlatAngleDegrees(step, west), 0.05f);
                EXPECT_NEAR(glm::length(step), 1.0f, 1e-4f) << "the flee point is one unit away";
            }
            EXPECT_NEAR(glm::length(e.Axis), 1.0f, 1e-4f);
            // The axis is two-dimensional: its x is the world's x and its y is the world's z.
            EXPECT_LE(FlatAngleDegrees(Vec3{e.Axis.x, 0.0f, e.Axis.y}, step), 0.05f) << "steering toward the point";
        }
    }
}

TEST_F(EnemyTasks, ATimedFleeEndsBetweenItsBoundsEarlyEndsBeingTheMoreLikely) {
    PassiveOpponents();
    StartPlay();
    Enemy& e = EnemyOf(Opponent(0));
    // The world is not stepped: each tick is one frame of the last frame's length.
    Probe flee(e, "<FleeClosestEnemyForSeconds minDuration=\"1\" maxDuration=\"3\"/>");
    std::vector<float> lasted;
    for (int run = 0; run < 200; ++run) {
        int ticks = 0;
        Status s = Status::Running;
        // The cap of 400 ticks is about 6.7 seconds, well past the 3-second maximum, and stops a
        // flee that does not end from hanging the test.
        while (s == Status::Running && ticks < 400) {
            s = flee.Tick();
            ++ticks;
        }
        ASSERT_EQ(s, Status::Success);
        // A run of 61 ticks therefore lasted 60 frames, which is 1 second.
        lasted.push_back(static_cast<float>(ticks - 1) * kFrame); // reads 0 on the first tick
    }
    const auto [shortest, longest] = std::minmax_element(lasted.begin(), lasted.end());
    EXPECT_GE(*shortest, 1.0f - 1e-4f);
    // The end is noticed on a tick, so a run may go past its maximum by up to one frame.
    EXPECT_LE(*longest, 3.0f + kFrame + 1e-4f);
    EXPECT_GT(*longest, 1.1f) << "not always the shortest duration";
    const float mean = std::accumulate(lasted.begin(), lasted.end(), 0.0f) / static_cast<float>(lasted.size());
    // Drawing anew on each tick means that, 1.5 seconds in, every tick has a chance of (1.5 - 1) /
    // 2, one in four, to draw a duration already passed. These chances add up quickly, so few runs
    // get far beyond 1 second. A single draw per run would average 2 seconds and fail here.
    EXPECT_LT(mean, 1.5f) << "a duration drawn anew on every tick ends runs early (about 1.23 s on average)";
}

TEST_F(EnemyTasks, TheBombHoldersOwnFleeFromTheBombOwnerFailsAtOnce) {
    PassiveOpponents();
    StartPlay();
    Character& holder = Opponent(0);
    // Play gave the bomb to the player; it is taken away first so that there is exactly one
    // holder.
    PlayerCharacter().HasBomb(false);
    holder.HasBomb(true);
    Probe own(EnemyOf(holder), "<FleeBombOwnerForSeconds minDuration=\"1\" maxDuration=\"2\"/>");
    // A character is not among its own enemies, so the holder finds no bomb owner to flee from.
    EXPECT_EQ(own.Tick(), Status::Failure);
    Probe other(EnemyOf(Opponent(1)), "<FleeBombOwnerForSeconds minDuration=\"1\" maxDuration=\"2\"/>");
    EXPECT_EQ(other.Tick(), Status::Running) << "anyone else finds the holder among its enemies";
}

TEST_F(EnemyTasks, OnlyTheClosestEnemyCountsAsTheBombOwnerNearby) {
    PassiveOpponents();
    StartPlay();
    Character& me = Opponent(0);
    Character& neighbour = Opponent(1);
    Character& holder = PlayerCharacter();
    ParkEast({&me, &neighbour, &holder});
    // The holder is 6 units from me and the neighbour 3, so both are in range but the neighbour is
    // the closest.
    Teleport(me, {-6.0f, 0.5f, 0.0f});
    Teleport(holder, {0.0f, 0.5f, 0.0f});
    Teleport(neighbour, {-9.0f, 0.5f, 0.0f});
    Enemy& e = EnemyOf(me);
    Probe closeToBomb(e, "<IsCloseToBombOwner/>");
    Probe closeToEnemy(e, "<IsCloseToEnemy/>");
    EXPECT_EQ(closeToEnemy.Tick(), Status::Success);
    EXPECT_EQ(closeToBomb.Tick(), Status::Failure) << "the holder is in range, but the neighbour is closer";

    // The neighbour is now 7 units away and the holder, still at 6, becomes the closest.
    Teleport(neighbour, {-6.0f, 0.5f, 7.0f});
    EXPECT_EQ(closeToBomb.Tick(), Status::Success);

    // Both are now just out of range: the holder is 11 units away and the neighbour sqrt(9.5² +
    // 4²), about 10.3. The parked characters are farther off still.
    Teleport(me, {-8.5f, 0.5f, 0.0f});
    Teleport(holder, {2.5f, 0.5f, 0.0f});
    Teleport(neighbour, {1.0f, 0.5f, 4.0f});
    EXPECT_EQ(closeToBomb.Tick(), Status::Failure) << "nobody within closeEnemyDistance (10)";
    EXPECT_EQ(closeToEnemy.Tick(), Status::Failure);
}

TEST_F(EnemyTasks, MovementTasksRunOnlyWhileTheAgentIsOn) {
    PassiveOpponents();
    Enemy& e = EnemyOf(Opponent(0));
    const char* chase = "<MoveTowardsRandomEnemyForSeconds minDuration=\"5\" maxDuration=\"5\"/>";
    // Each check builds a new probe, so no running state carries over from one to the next.
    EXPECT_EQ(Probe(e, chase).Tick(), Status::Failure) << "in the menu";
    EXPECT_EQ(Probe(e, "<MoveTowardsRandomSwimPosition/>").Tick(), Status::Failure) << "in the menu";
    StartPlay();
    EXPECT_EQ(Probe(e, chase).Tick(), Status::Running);
    // Called on this one enemy while the game itself goes on playing, which shows that the
    // opponent's own switch decides and not the state of the game.
    e.OnMenuEnter();
    EXPECT_EQ(Probe(e, chase).Tick(), Status::Failure) << "after the menu was entered";
}

TEST_F(EnemyTasks, SteeringPointsAlongTheGroundTowardTheTarget) {
    PassiveOpponents();
    StartPlay();
    Character& c = Opponent(0);
    Teleport(c, {2.0f, 0.5f, 2.0f});
    Enemy& e = EnemyOf(c);
    struct Case {
        Vec3 target;
        Engine::Vec2 axis;
    };
    const float h = std::sqrt(0.5f);
    // Targets are seen from (2, 2) on the ground, and their height must not matter. The third is
    // (-2, 2) away, which normalizes to (-h, h) with h about 0.707. The last has no flat direction
    // at all and checks that a fixed one is used in place of a division by zero.
    const Case cases[] = {
        {{7.0f, 0.5f, 2.0f}, {1.0f, 0.0f}},
        {{2.0f, 3.0f, -1.0f}, {0.0f, -1.0f}},
        {{0.0f, -4.0f, 4.0f}, {-h, h}},
        {{2.0f, 9.0f, 2.0f}, {1.0f, 0.0f}}, // straight above: along +x
    };
    for (const Case& k : cases) {
        e.SetAxisTowardsPosition(k.target);
        EXPECT_NEAR(e.Axis.x, k.axis.x, 1e-5f);
        EXPECT_NEAR(e.Axis.y, k.axis.y, 1e-5f);
    }
}

TEST_F(EnemyTasks, WithTheAiSwitchedOffOpponentsKeepTheirLastAxis) {
    StartPlay();
    // Gives the trees time to choose a direction, since the rest of the test needs axes that are
    // not zero.
    RunSeconds(1.0f);
    std::vector<Engine::Vec2> axes;
    int steering = 0;
    for (int i = 0; i < 7; ++i) {
        axes.push_back(EnemyOf(Opponent(i)).Axis);
        if (glm::length(axes.back()) > 0.5f) ++steering;
    }
    ASSERT_GE(steering, 5) << "the trees steer during play";
    // Switched off in the middle of play, after the axes were noted, so any later change would
    // have to come from something other than the trees.
    PassiveOpponents();
    RunSeconds(0.5f);
    ASSERT_TRUE(Tumbledome::GameManager::IsPlaying());
    for (int i = 0; i < 7; ++i) {
        Character& c = Opponent(i);
        // Characters that were hit or knocked out in the meantime are left out; the rule is
        // checked on undisturbed ones.
        if (c.IsPushed() || c.IsBumped() || !c.IsAlive()) continue;
        EXPECT_EQ(EnemyOf(c).Axis, axes[static_cast<std::size_t>(i)]) << c.CharacterName();
    }
}

TEST_F(EnemyTasks, AKnockedOutCharacterRevivedForTheNextRoundIsIgnoredUntilThatRoundStarts) {
    PassiveOpponents();
    StartPlay();
    Character& me = Opponent(0);
    Character& knockedOut = Opponent(1);
    Character& holder = Opponent(2);
    Enemy& e = EnemyOf(me);
    // Everyone but the opponent itself: eight characters less one.
    ASSERT_EQ(e.CharactersInRange().size(), 7u);
    knockedOut.Kill();
    const auto inRange = [&](const Character& c) {
        const auto list = e.CharactersInRange();
        return std::find(list.begin(), list.end(), &c) != list.end();
    };
    EXPECT_FALSE(inRange(knockedOut));

    // The round ends with its bomb holder; the next one revives everybody.
    PlayerCharacter().HasBomb(false);
    // Handing the bomb over before the knock-out makes this character's fall the end of the round.
    holder.HasBomb(true);
    holder.Kill();
    // Waits past the delay between rounds, far enough for the revival but not for play to start
    // again. In this gap a character is alive and must still be ignored.
    RunSeconds(0.5f + Manager().Config().delayBetweenRounds + 0.2f);
    ASSERT_FALSE(Tumbledome::GameManager::IsPlaying());
    ASSERT_TRUE(knockedOut.IsAlive()) << "revived for round 2";
    EXPECT_FALSE(inRange(knockedOut));
    EXPECT_FALSE(inRange(holder));
    // One unit apart, the revived character would be the closest enemy if it were counted, so the
    // check below cannot pass merely because of distance.
    Teleport(me, {0.0f, 0.5f, 0.0f});
    Teleport(knockedOut, {1.0f, 0.5f, 0.0f});
    EXPECT_NE(e.GetClosestEnemy(), &knockedOut) << "neither chased nor fled while ignored";

    // The round's start sequence ends, and play starts again.
    for (int i = 0; i < 600 && !Tumbledome::GameManager::IsPlaying(); ++i) Step();
    ASSERT_TRUE(Tumbledome::GameManager::IsPlaying());
    EXPECT_EQ(e.CharactersInRange().size(), 7u);
    // Neither has been moved by the test since, so the same neighbour is found as soon as it
    // counts again.
    EXPECT_EQ(e.GetClosestEnemy(), &knockedOut);
}

TEST_F(EnemyTasks, AKnockedOutSwimmerReachesEachPointItSwimsTo) {
    PassiveOpponents();
    StartPlay();
    Character& c = Opponent(3);
    Enemy& e = EnemyOf(c);
    Teleport(c, {3.0f, 0.5f, 3.0f});
    c.Kill();
    // The knocked-out character needs some time before it swims, and the swim task is tried only
    // once it does; 240 steps bound the wait.
    for (int i = 0; i < 240 && !c.IsSwimming(); ++i) Step();
    ASSERT_TRUE(c.IsSwimming());
    Probe swim(e, "<MoveTowardsRandomSwimPosition/>");
    // The same probe is reused: after a success, the next tick starts a new run with a newly
    // chosen point.
    for (int run = 0; run < 3; ++run) {
        ASSERT_EQ(swim.Tick(), Status::Running);
        const Vec3 goal = e.FleeTarget()->transform().Position();
        EXPECT_LE(glm::length(Vec3{goal.x, 0.0f, goal.z} - Level().Center().Position()), Level().SwimRadius());
        Status s = Status::Running;
        // The world moves first and the task then looks at the new position, for at most 12
        // seconds of swimming per point.
        for (int frame = 0; frame < 60 * 12 && s == Status::Running; ++frame) {
            Step();
            s = swim.Tick();
            ASSERT_NEAR(glm::distance(e.FleeTarget()->transform().Position(), goal), 0.0f, 1e-4f)
                << "the point stays put while the swimmer moves";
        }
        ASSERT_EQ(s, Status::Success) << "run " << run;
        const Vec3 centre = c.Center().Position();
        // Arrival is judged on the flat distance, with 2 units as the tolerance; the goal's height
        // is replaced by the swimmer's own.
        EXPECT_LE(glm::distance(centre, Vec3{goal.x, centre.y, goal.z}), 2.0f);
    }
}

TEST_F(EnemyTasks, SwimPointsLieInTheWaterAroundTheLevelsCentreWhereverItIs) {
    PassiveOpponents();
    StartPlay();
    Enemy& e = EnemyOf(Opponent(0));
    // The second centre lies about 32 units from the origin, so points chosen around the origin
    // instead of the level's centre would fall far outside the swim radius.
    for (const Vec3 centre : {Vec3{0.0f}, Vec3{30.0f, 0.0f, -12.0f}}) {
        Level().Center().Position(centre);
        float farthest = 0.0f;
        for (int i = 0; i < 300; ++i) {
            const Vec3 p = e.GetRandomSwimPosition();
            EXPECT_FLOAT_EQ(p.y, Opponent(0).Position().y) << "at the body's height";
            farthest = std::max(farthest, glm::length(Vec3{p.x - centre.x, 0.0f, p.z - centre.z}));
        }
        EXPECT_LE(farthest, Level().SwimRadius() + 1e-3f);
        // If points are spread evenly over the disc, about 64 percent fall within 0.8 of the
        // radius. That all 300 would do so is practically impossible, so a failure means the outer
        // water is not being used.
        EXPECT_GT(farthest, Level().SwimRadius() * 0.8f) << "the whole swim zone, not a corner of it";
    }
}

TEST_F(EnemyTasks, APushedOpponentIsThrownAsideNotBrakedByItsSteering) {
    StartPlay();
    Character& c = Opponent(0);
    ParkOthers({&c});
    Teleport(c, {0.0f, 0.5f, 0.0f});
    RunSeconds(0.5f);
    // The opponent must be steering for the test to mean anything; with no axis there would be
    // nothing to work against the push.
    ASSERT_GT(glm::length(EnemyOf(c).Axis), 0.5f) << "its tree is steering it";
    // Starts from rest, so the speed along z measured below comes from the push and not from
    // earlier movement.
    c.Body().Velocity(Vec3{0.0f});
    c.Push({0.0f, 0.0f, 8.0f}, &Opponent(1));
    RunSeconds(0.2f);
    EXPECT_TRUE(c.IsPushed());
    EXPECT_GT(c.Velocity().z, 4.0f);
}

TEST_F(EnemyTasks, DuringPlayTheShippedTreeKeepsOpponentsMovingAndTheKnockedOutSwimming) {
    // The message after the assertion is evaluated only when it fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(EnemyOf(Opponent(i)).Behaviour()->HasTree());
    StartPlay();
    // Opponent 6 is the knocked-out one here, which is why the count of moving opponents further
    // down stops before index 6.
    Character& out = Opponent(6);
    Teleport(out, {-5.0f, 0.5f, 2.0f});
    out.Kill();
    std::vector<float> path(7, 0.0f);
    std::vector<Vec3> last;
    for (int i = 0; i < 7; ++i) last.push_back(Opponent(i).Position());
    float swum = 0.0f;
    for (int frame = 0; frame < 60 * 8 && Tumbledome::GameManager::IsPlaying(); ++frame) {
        Step();
        for (int i = 0; i < 7; ++i) {
            const Vec3 p = Opponent(i).Position();
            // Height is left out, so bobbing up and down does not count as travelling.
            const float moved = glm::length(Vec3{p.x - last[i].x, 0.0f, p.z - last[i].z});
            path[static_cast<std::size_t>(i)] += moved;
            // Counts only the way covered while swimming; sliding into the water adds to path but
            // not to swum.
            if (i == 6 && out.IsSwimming()) swum += moved;
            last[static_cast<std::size_t>(i)] = p;
        }
    }
    int moving = 0;
    for (int i = 0; i < 6; ++i) {
        if (path[static_cast<std::size_t>(i)] > 5.0f) ++moving;
    }
    // One of the six may fall short, for instance by being knocked out early in the fight.
    EXPECT_GE(moving, 5) << "opponents roam, chase and flee";
    EXPECT_TRUE(out.IsSwimming());
    EXPECT_GT(swum, 5.0f) << "the knocked-out one swims about";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(EnemyTasks, ABrokenTreeStopsTheStartNamingTheFileTheLineAndTheProblem) {
    const auto file =
        std::filesystem::temp_directory_path() / ("td-broken-tree-" + std::to_string(::getpid()) + ".xml");
    {
        // The inner block closes the stream, so the whole file is written before the runtime reads
        // it.
        std::ofstream out(file);
        out << "<root main_tree_to_execute=\"Opponent\">\n"
               "  <BehaviorTree ID=\"Opponent\">\n"
               "    <Sequence>\n"
               "      <ChaseEveryone speed=\"3\"/>\n"
               "      <IsAlive/>\n"
               "    </Sequence>\n"
               "  </BehaviorTree>\n"
               "</root>\n";
    }
    // The fixture's runtime has to go first, since the game's managers are reached through static
    // instances that a second runtime would share. From here on the fixture's characters and level
    // no longer exist.
    runtime.reset();
    Content::RuntimeOptions options;
    options.assets = std::filesystem::path(TD_SOURCE_DIR) / "assets";
    options.opponentTree = file;
    try {
        Content::GameRuntime refused(options);
        ADD_FAILURE() << "a broken opponent tree must stop the start";
    } catch (const Engine::ContentError& e) {
        EXPECT_EQ(e.File(), file.string());
        EXPECT_EQ(e.Place(), "line 4");
        EXPECT_NE(e.Expectation().find("ChaseEveryone"), std::string::npos) << e.what();
    }
    std::filesystem::remove(file);
}

} // namespace
