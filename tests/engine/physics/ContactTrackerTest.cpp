// Contact and trigger events: once per touch, the grace, order, normals, compounds, and
// removal while events are pending.
#include "engine/physics/PhysicsTestContext.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using Testing::NoGravity;
using Testing::PhysicsTestContext;

// Runs small scenes through a physics world and checks the contact and trigger events they leave
// behind. Each test builds its own PhysicsTestContext, adds colliders, steps and reads
// ctx.Events(), a record that keeps growing with the context, so a count covers the whole run so
// far. A touch is reported from both sides, with the receiver in collider and its partner in
// otherCollider, which is why many checks come in pairs. One test steps the world directly and
// dispatches into its own recorder, to act while events are still waiting.
enum class RestingOn { Floor, Bowl, PushedBall };

class RestingPairTest : public ::testing::TestWithParam<RestingOn> {};

// Watches one pair for 500 steps. A pair that flickers for longer than the grace would show up as
// a second Begin or as an End.
TEST_P(RestingPairTest, YieldsExactlyOneContactBeginOverManySteps) {
    PhysicsTestContext ctx;
    // The collider the ball is expected to touch. In the PushedBall case this is the partner ball,
    // not the floor both of them stand on.
    ColliderId ground{};
    Testing::Ball ball{};
    Testing::Ball partner{};
    switch (GetParam()) {
    case RestingOn::Floor:
        ground = ctx.AddFloor();
        ball = ctx.AddBall(Vec3{0.0f, 0.5f, 0.0f});
        break;
    case RestingOn::Bowl:
        ground = ctx.AddBowl();
        // Starts 0.1 m above the bowl's bottom, so this touch begins with a small drop.
        ball = ctx.AddBall(Vec3{0.0f, 0.6f, 0.0f});
        break;
    case RestingOn::PushedBall:
        // Two balls pressed together on a floor: the pair Bullet's sphere manifolds flicker on.
        ctx.AddFloor();
        ball = ctx.AddBall(Vec3{0.0f, 0.5f, 0.0f});
        // The centres are 1 m apart, exactly two radii of 0.5, so the balls start out just
        // touching.
        partner = ctx.AddBall(Vec3{1.0f, 0.5f, 0.0f});
        ground = partner.collider;
        // Held on the line between them so that neither slips past the other.
        ctx.Body(ball.body).Constraints(BodyConstraints::FreezePositionZ);
        ctx.Body(partner.body).Constraints(BodyConstraints::FreezePositionZ);
        break;
    }
    // The push has to be renewed in the callback because a queued force is spent by a single step.
    ctx.Step(500, [&] {
        if (GetParam() != RestingOn::PushedBall) return;
        ctx.Body(ball.body).AddForce(Vec3{2.0f, 0.0f, 0.0f});
        ctx.Body(partner.body).AddForce(Vec3{-2.0f, 0.0f, 0.0f});
    });
    // Matches one ordered pair and one type. Counting by receiver alone would also pick up the
    // pushed ball's contact with the floor.
    const auto count = [&](ColliderId receiver, ColliderId other, ContactEventType type) {
        int n = 0;
        for (const auto& c : ctx.Events().contacts) {
            n += c.event.type == type && c.event.collider == receiver && c.event.otherCollider == other;
        }
        return n;
    };
    EXPECT_EQ(count(ball.collider, ground, ContactEventType::Begin), 1);
    EXPECT_EQ(count(ground, ball.collider, ContactEventType::Begin), 1);
    EXPECT_EQ(count(ball.collider, ground, ContactEventType::End), 0);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, RestingPairTest,
                         ::testing::Values(RestingOn::Floor, RestingOn::Bowl, RestingOn::PushedBall));

// Lifts a touching ball away for a given number of steps, puts it back, and tells from the number
// of Begins whether the touch survived the gap.
TEST(ContactTracker, SeparationWithinTheGraceDoesNotBeginTheTouchAgain) {
    struct Case {
        int stepsApart;
        int begins;
    };
    // Grace 3: a pair apart for 3 steps is still the same touch; apart for 4 it ended.
    for (const Case c : {Case{1, 1}, Case{3, 1}, Case{4, 2}, Case{10, 2}}) {
        PhysicsTestContext ctx(NoGravity());
        const ColliderId floor = ctx.AddFloor();
        // With a radius of 0.5 the ball sinks 1 mm into the floor. There is no gravity to press it
        // down, so the overlap itself has to make the contact.
        const auto ball = ctx.AddBall(Vec3{0.0f, 0.499f, 0.0f});
        ctx.Step(5);
        ctx.Body(ball.body).Position(Vec3{0.0f, 3.0f, 0.0f});
        ctx.Step(c.stepsApart);
        ctx.Body(ball.body).Position(Vec3{0.0f, 0.499f, 0.0f});
        ctx.Step(10);
        EXPECT_EQ(ctx.Events().CountContacts(ball.collider, ContactEventType::Begin), c.begins)
            << c.stepsApart << " steps apart";
        // A second Begin must have an End before it: one Begin goes with no End, two Begins go
        // with one.
        EXPECT_EQ(ctx.Events().CountContacts(floor, ContactEventType::End), c.begins - 1)
            << c.stepsApart << " steps apart";
    }
}

// The ball's centre goes from x = -3 to about 7 in 2 s. It overlaps the box between x = -1.5 and
// 1.5, so both Enter and Exit fall well inside the run.
TEST(ContactTracker, BallCrossingATriggerYieldsEnterStaysExitInOrder) {
    PhysicsTestContext ctx(NoGravity());
    ColliderSettings zone = ColliderSettings::Box(Vec3{1.0f});
    zone.isTrigger = true;
    const ColliderId trigger = ctx.World().CreateCollider(zone);
    const auto ball = ctx.AddBall(Vec3{-3.0f, 0.0f, 0.0f});
    ctx.Body(ball.body).Velocity(Vec3{5.0f, 0.0f, 0.0f});
    ctx.RunSeconds(2.0f);

    // The trigger does not stop the ball and the ball's side sees the same story.
    EXPECT_NEAR(ctx.Body(ball.body).Velocity().x, 5.0f, 1e-3f);
    EXPECT_EQ(ctx.Events().TriggerSequence(ball.collider).size(), ctx.Events().TriggerSequence(trigger).size());
    const auto seq = ctx.Events().TriggerSequence(trigger);
    ASSERT_GE(seq.size(), 3u);
    EXPECT_EQ(seq.front(), TriggerEventType::Enter);
    EXPECT_EQ(seq.back(), TriggerEventType::Exit);
    // The ball overlaps the 2 m box for (2 + 2 * 0.5) / 5 s = 0.6 s, 30 steps: one enter,
    // then a stay each further step it is seen inside.
    const auto stays = std::count(seq.begin(), seq.end(), TriggerEventType::Stay);
    // Enter and Exit account for the other two entries. If the sequence held another Enter or Exit
    // in the middle, this sum would no longer match.
    EXPECT_EQ(stays + 2, static_cast<long>(seq.size()));
    EXPECT_NEAR(static_cast<double>(stays), 29.0, 2.0);
    // A trigger overlap must not be reported as a contact as well.
    EXPECT_TRUE(ctx.Events().contacts.empty());
    for (const auto& t : ctx.Events().triggers) {
        if (t.event.collider == trigger) {
            EXPECT_EQ(t.event.otherBody, ball.body);
        }
    }
}

// The sensor and a solid ball share one body. The sensor must stay silent about that ball, yet
// still notice a foreign collider once the body carries it there.
TEST(ContactTracker, TriggerRidingOnABodyIgnoresItsOwnBodyAndFollowsIt) {
    PhysicsTestContext ctx(NoGravity());
    const auto carrier = ctx.AddBall(Vec3{-5.0f, 0.0f, 0.0f});
    ColliderSettings sensor = ColliderSettings::Sphere(1.5f);
    sensor.body = carrier.body;
    sensor.isTrigger = true;
    const ColliderId trigger = ctx.World().CreateCollider(sensor);
    BodyCreationSettings still;
    // The target never moves, so the approach depends on the carrier's speed alone.
    still.motionType = MotionType::Static;
    const BodyId target = ctx.World().CreateBody(still);
    ColliderSettings targetShape = ColliderSettings::Sphere(0.5f);
    targetShape.body = target;
    const ColliderId targetCollider = ctx.World().CreateCollider(targetShape);

    ctx.Step(5);
    EXPECT_TRUE(ctx.Events().triggers.empty()); // its own ball sits inside it
    // The sensor (1.5) reaches the target (0.5) after 3 m, 0.6 s.
    ctx.Body(carrier.body).Velocity(Vec3{5.0f, 0.0f, 0.0f});
    // 0.7 s at 5 m/s is 3.5 m, half a metre past first reach. The carrier's own ball is still 0.5
    // m short of the target, so the Enter comes from the sensor.
    ctx.RunSeconds(0.7f);
    EXPECT_THAT(ctx.Events().TriggerSequence(targetCollider), ::testing::Contains(TriggerEventType::Enter));
    // The sensor was given no offset, so its centre has to equal the body's position exactly.
    EXPECT_EQ(ctx.Collider(trigger).WorldCenter(), ctx.Body(carrier.body).Position());
}

// One approach to a face of the box. The ball has 3 - 1 - 0.5 = 1.5 m to cover at 4 m/s, so it
// arrives after about 0.375 s of the one-second run.
struct NormalCase {
    const char* name;
    Vec3 start;
    Vec3 velocity;
    Vec3 expectedNormal; ///< at the moving ball, from the other toward it
};

class ContactNormalTest : public ::testing::TestWithParam<NormalCase> {};

// Finds the Begin of each side and checks that the two mirror each other: opposite normals, each
// naming its own receiver.
TEST_P(ContactNormalTest, NormalsPointFromTheOtherTowardTheReceiver) {
    const NormalCase& c = GetParam();
    PhysicsTestContext ctx(NoGravity());
    // The other side: a static box at the origin.
    ColliderSettings block = ColliderSettings::Box(Vec3{1.0f});
    const ColliderId other = ctx.World().CreateCollider(block);
    const auto ball = ctx.AddBall(c.start);
    ctx.Body(ball.body).Velocity(c.velocity);
    ctx.RunSeconds(1.0f);

    // These point into the event record. They are taken after the last step, so no new entry can
    // move what they point to.
    const ContactEvent* mine = nullptr;
    const ContactEvent* theirs = nullptr;
    for (const auto& r : ctx.Events().contacts) {
        if (r.event.type != ContactEventType::Begin) continue;
        if (r.event.collider == ball.collider) mine = &r.event;
        if (r.event.collider == other) theirs = &r.event;
    }
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_NEAR(glm::distance(mine->Normal(), c.expectedNormal), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(theirs->Normal(), -c.expectedNormal), 0.0f, 1e-3f);
    EXPECT_EQ(mine->otherCollider, other);
    EXPECT_EQ(mine->body, ball.body);
    // The box was created without a body, so its side of the event carries an invalid body id.
    EXPECT_FALSE(theirs->body.IsValid());
    // The two approached: the other's velocity relative to the receiver runs along the normal.
    EXPECT_GT(glm::dot(mine->relativeVelocity, mine->Normal()), 1.0f);
    EXPECT_GT(glm::dot(theirs->relativeVelocity, theirs->Normal()), 1.0f);
    // The point lies on the box's face.
    EXPECT_NEAR(glm::dot(mine->Point(), c.expectedNormal), 1.0f, 0.02f);
}

// In each row the start is 3 times the expected normal and the velocity is -4 times it, so the
// ball flies straight at the face whose normal is expected.
INSTANTIATE_TEST_SUITE_P(Directions, ContactNormalTest,
                         ::testing::Values(NormalCase{"FromAbove", {0, 3, 0}, {0, -4, 0}, {0, 1, 0}},
                                           NormalCase{"FromTheLeft", {-3, 0, 0}, {4, 0, 0}, {-1, 0, 0}},
                                           NormalCase{"FromBehind", {0, 0, 3}, {0, 0, -4}, {0, 0, 1}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ContactTracker, CompoundBodyReportsTheChildThatTouchedAndFiltersChildrenByLayer) {
    PhysicsTestContext ctx(NoGravity());
    // This is a copy. The changed rule reaches the world only when the copy is written back below.
    PhysicsLayers layers = ctx.World().Layers();
    layers.IgnoreLayerCollision(PhysicsLayers::kWave, PhysicsLayers::kFloor);
    ctx.World().Layers(layers);
    // Two pads below the body: the left one on "Arena", the right one on "Floor".
    ColliderSettings pad = ColliderSettings::Box(Vec3{0.5f, 0.1f, 0.5f});
    // The pad's top is at -1.0 + 0.1 = -0.9, so a child sphere of radius 0.5 comes to rest on it
    // with the body at y = -0.4.
    pad.position = Vec3{-2.0f, -1.0f, 0.0f};
    pad.layer = PhysicsLayers::kArena;
    const ColliderId leftPad = ctx.World().CreateCollider(pad);
    pad.position = Vec3{2.0f, -1.0f, 0.0f};
    pad.layer = PhysicsLayers::kFloor;
    const ColliderId rightPad = ctx.World().CreateCollider(pad);

    BodyCreationSettings b;
    // Only the left child finds support, so a body free to turn would tip over to the right.
    b.constraints = BodyConstraints::FreezeRotation;
    const BodyId body = ctx.World().CreateBody(b);
    ColliderSettings left = ColliderSettings::Sphere(0.5f, Vec3{-2.0f, 0.0f, 0.0f});
    left.body = body;
    const ColliderId leftChild = ctx.World().CreateCollider(left);
    ColliderSettings right = ColliderSettings::Sphere(0.5f, Vec3{2.0f, 0.0f, 0.0f});
    right.body = body;
    right.layer = PhysicsLayers::kWave; // passes through the "Floor" pad
    const ColliderId rightChild = ctx.World().CreateCollider(right);
    // The gap of 0.4 m is closed in about 0.2 s, which leaves the rest of the second to settle.
    ctx.Body(body).Velocity(Vec3{0.0f, -2.0f, 0.0f});
    ctx.RunSeconds(1.0f);

    EXPECT_EQ(ctx.Events().CountContacts(leftChild, ContactEventType::Begin), 1);
    EXPECT_EQ(ctx.Events().CountContacts(leftPad, ContactEventType::Begin), 1);
    EXPECT_EQ(ctx.Events().CountContacts(rightChild, ContactEventType::Begin), 0);
    EXPECT_EQ(ctx.Events().CountContacts(rightPad, ContactEventType::Begin), 0);
    for (const auto& c : ctx.Events().contacts) {
        if (c.event.collider == leftPad) {
            EXPECT_EQ(c.event.otherCollider, leftChild);
        }
    }
    // The left pad holds the body up.
    EXPECT_NEAR(ctx.Body(body).Position().y, -0.4f, 0.05f);
}

TEST(ContactTracker, ColliderDestroyedInsideAHandlerGetsNoFurtherEventsAndItsPartnerAnEnd) {
    PhysicsTestContext ctx;
    // The floor has to be added before the ball: the order in which the two sides are told depends
    // on it.
    const ColliderId floor = ctx.AddFloor();
    const auto ball = ctx.AddBall(Vec3{0.0f, 0.6f, 0.0f});
    // The floor (lower slot) hears of the contact first and destroys the ball on the spot,
    // with the ball's own Begin still waiting in the buffer.
    ctx.Events().onContact = [&](const ContactEvent& e) {
        if (e.collider == floor && e.type == ContactEventType::Begin) {
            ctx.World().DestroyCollider(ball.collider);
            ctx.World().DestroyBody(ball.body);
        }
    };
    ctx.Step(30);
    // The ball's Begin was already buffered when the collider went, and it must be dropped instead
    // of delivered.
    EXPECT_EQ(ctx.Events().CountContacts(ball.collider, ContactEventType::Begin), 0);
    EXPECT_EQ(ctx.Events().CountContacts(floor, ContactEventType::Begin), 1);
    // The floor was told of a Begin, so it is owed exactly one End even though its partner no
    // longer exists.
    EXPECT_EQ(ctx.Events().CountContacts(floor, ContactEventType::End), 1);
    EXPECT_EQ(ctx.World().Collider(ball.collider), nullptr);
    EXPECT_EQ(ctx.World().ActivePairCount(), 0);
}

// Destroys a collider between the step that produced its events and their dispatch, rather than
// from inside a handler.
TEST(ContactTracker, EventsPendingForADestroyedColliderReadItAsAbsent) {
    PhysicsTestContext ctx;
    ctx.AddFloor();
    const auto ball = ctx.AddBall(Vec3{0.0f, 0.6f, 0.0f});
    // Steps the world itself, not the context, so that the events stay in the buffer. The fall of
    // 0.1 m takes about 0.14 s, or 7 to 8 steps, and the limit of 20 keeps a missing contact from
    // looping forever.
    for (int i = 0; i < 20 && ctx.World().ContactEvents().empty(); ++i) ctx.World().Step(0.02f);
    ASSERT_FALSE(ctx.World().ContactEvents().empty());
    ctx.World().DestroyCollider(ball.collider);
    Testing::EventRecorder recorder;
    ctx.World().DispatchEvents(recorder);
    for (const auto& c : recorder.contacts) {
        EXPECT_NE(c.event.collider, ball.collider);
    }
    // Dispatching also empties the buffer, including entries that were not delivered.
    EXPECT_TRUE(ctx.World().ContactEvents().empty());
}

TEST(ContactTracker, DisablingAColliderEndsItsContactsAndTakesItOutOfEverything) {
    PhysicsTestContext ctx;
    const ColliderId floor = ctx.AddFloor();
    const auto ball = ctx.AddBall(Vec3{0.0f, 0.5f, 0.0f});
    ctx.Step(10);
    ASSERT_EQ(ctx.Events().CountContacts(ball.collider, ContactEventType::Begin), 1);
    ctx.Collider(floor).Enabled(false);
    // A single step must bring the End. The grace that keeps a separated pair alive for 3 steps
    // does not apply to a disabled collider.
    ctx.Step();
    EXPECT_EQ(ctx.Events().CountContacts(ball.collider, ContactEventType::End), 1);
    EXPECT_EQ(ctx.Events().CountContacts(floor, ContactEventType::End), 1);
    // The sphere lies below the floor's surface and reaches up to y = -0.3, so the ball, about 0.8
    // m higher at its lowest point, cannot be what answers.
    EXPECT_FALSE(ctx.World().CheckSphere(Vec3{0.0f, -0.5f, 0.0f}, 0.2f));
    ctx.Step(20);
    EXPECT_LT(ctx.Body(ball.body).Position().y, 0.0f); // fell through

    // The ball is lifted out and its falling speed cleared before the floor returns; otherwise it
    // would start inside or below the floor.
    ctx.Body(ball.body).Position(Vec3{0.0f, 1.0f, 0.0f});
    ctx.Body(ball.body).Velocity(Vec3{0.0f});
    ctx.Collider(floor).Enabled(true);
    ctx.RunSeconds(1.0f);
    EXPECT_NEAR(ctx.Body(ball.body).Position().y, 0.5f, 0.05f);
    // The total for the whole test: the first touch and the landing after the floor came back.
    EXPECT_EQ(ctx.Events().CountContacts(ball.collider, ContactEventType::Begin), 2);
}

TEST(ContactTracker, KinematicBodyMovedOntoStaticGeometryReportsTheContact) {
    // A travelling wave must learn that it ran into the arena: kinematic against static
    // counts as a contact here, unlike engines that drop such pairs by default.
    PhysicsTestContext ctx;
    const ColliderId wall = ctx.AddFloor(0.0f, PhysicsLayers::kArena);
    BodyCreationSettings kinematic;
    kinematic.motionType = MotionType::Kinematic;
    kinematic.position = Vec3{0.0f, 2.0f, 0.0f};
    const BodyId wave = ctx.World().CreateBody(kinematic);
    ColliderSettings shape = ColliderSettings::Box(Vec3{1.0f, 0.5f, 1.0f});
    shape.body = wave;
    shape.layer = PhysicsLayers::kWave;
    const ColliderId waveCollider = ctx.World().CreateCollider(shape);
    // The box's underside starts at y = 1.5 and sinks 0.05 m per step, so it meets the floor after
    // 30 steps. The last 10 push it deeper, to a centre near y = 0, without a second Begin.
    ctx.Step(40, [&] {
        PhysicsBody& b = ctx.Body(wave);
        b.MovePosition(b.Position() - Vec3{0.0f, 0.05f, 0.0f});
    });
    EXPECT_EQ(ctx.Events().CountContacts(waveCollider, ContactEventType::Begin), 1);
    EXPECT_EQ(ctx.Events().CountContacts(wall, ContactEventType::Begin), 1);
    EXPECT_LT(ctx.Body(wave).Position().y, 0.5f); // nothing stops a kinematic body
}

TEST(ContactTracker, MovingACharacterToTheKnockedOutLayerLetsOthersPassThrough) {
    PhysicsTestContext ctx(NoGravity());
    const auto a = ctx.AddBall(Vec3{-2.0f, 0.0f, 0.0f}, 0.5f, PhysicsLayers::kCharacter);
    const auto b = ctx.AddBall(Vec3{2.0f, 0.0f, 0.0f}, 0.5f, PhysicsLayers::kCharacter);
    // The layer changes on a collider that already exists, so the filter has to follow the new
    // value.
    ctx.Collider(b.collider).Layer(PhysicsLayers::kKnockedOut);
    ctx.Body(a.body).Velocity(Vec3{4.0f, 0.0f, 0.0f});
    ctx.RunSeconds(2.0f);
    // Unhindered, a travels 8 m from x = -2 to about 6. Stopped by b it would not get past x = 4.
    EXPECT_GT(ctx.Body(a.body).Position().x, 4.0f);
    EXPECT_TRUE(ctx.Events().contacts.empty());
    // Back on the living layer they collide again.
    ctx.Collider(b.collider).Layer(PhysicsLayers::kCharacter);
    // From x = 6 the ball meets b at x = 3, two radii from its centre, after about 0.75 s.
    ctx.Body(a.body).Velocity(Vec3{-4.0f, 0.0f, 0.0f});
    ctx.RunSeconds(2.0f);
    EXPECT_EQ(ctx.Events().CountContacts(a.collider, ContactEventType::Begin), 1);
}

} // namespace
} // namespace Engine
