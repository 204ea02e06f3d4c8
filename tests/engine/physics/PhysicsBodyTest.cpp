// Rigid bodies: force modes, drag, axis freezes, kinematic pushing, rolling in a bowl.
#include "engine/physics/PhysicsTestContext.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::NoGravity;
using Testing::PhysicsTestContext;

constexpr float kStep = 0.02f;

struct ForceCase {
    const char* name;
    ForceMode mode;
    bool torque;
    float expectedChange; ///< of velocity (or angular velocity) for a push of 10 on mass 2
    float step = kStep;   ///< the caller's step length (slow motion shortens it)
};

class ForceModeTest : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAsDocumentedForMassTwo) {
    const ForceCase& c = GetParam();
    PhysicsTestContext ctx(NoGravity(), c.step);
    // A ball of radius 0.5 and mass 2 has the inertia 2/5 m r^2 = 0.2 about every axis.
    const auto ball = ctx.AddBall(Vec3{0.0f}, 0.5f, 0, 2.0f);
    PhysicsBody& body = ctx.Body(ball.body);
    body.AngularDrag(0.0f);
    if (c.torque) {
        body.AddTorque(Vec3{0.0f, 1.0f, 0.0f}, c.mode);
    } else {
        body.AddForce(Vec3{10.0f, 0.0f, 0.0f}, c.mode);
    }
    // Queued, not applied: nothing changes before the step.
    EXPECT_EQ(body.Velocity(), Vec3{0.0f});
    ctx.Step();
    if (c.torque) {
        EXPECT_NEAR(body.AngularVelocity().y, c.expectedChange, 1e-4f);
        EXPECT_NEAR(glm::length(body.Velocity()), 0.0f, 1e-6f);
    } else {
        EXPECT_NEAR(body.Velocity().x, c.expectedChange, 1e-4f);
        EXPECT_NEAR(glm::length(body.AngularVelocity()), 0.0f, 1e-6f);
    }
    // The queue is spent by one step.
    const Vec3 after = c.torque ? body.AngularVelocity() : body.Velocity();
    ctx.Step();
    const Vec3 later = c.torque ? body.AngularVelocity() : body.Velocity();
    EXPECT_NEAR(glm::length(later - after), 0.0f, 1e-5f);
}

// Force: F/m*dt; Acceleration: a*dt; Impulse: J/m; VelocityChange: v. Torques of 1 use the
// inertia 0.2 in place of the mass.
INSTANTIATE_TEST_SUITE_P(
    Table, ForceModeTest,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, false, 10.0f / 2.0f * kStep},
                      ForceCase{"Acceleration", ForceMode::Acceleration, false, 10.0f * kStep},
                      ForceCase{"Impulse", ForceMode::Impulse, false, 10.0f / 2.0f},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, false, 10.0f},
                      ForceCase{"ForceInSlowMotion", ForceMode::Force, false, 10.0f / 2.0f * 0.005f, 0.005f},
                      ForceCase{"ImpulseInSlowMotion", ForceMode::Impulse, false, 10.0f / 2.0f, 0.005f},
                      ForceCase{"Torque", ForceMode::Force, true, 1.0f / 0.2f * kStep},
                      ForceCase{"AngularAcceleration", ForceMode::Acceleration, true, 1.0f * kStep},
                      ForceCase{"AngularImpulse", ForceMode::Impulse, true, 1.0f / 0.2f},
                      ForceCase{"AngularVelocityChange", ForceMode::VelocityChange, true, 1.0f}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(PhysicsBody, ForceAtAPointAlsoTurnsTheBody) {
    PhysicsTestContext ctx(NoGravity(), kStep);
    const auto ball = ctx.AddBall(Vec3{3.0f, 0.0f, 0.0f}, 0.5f, 0, 2.0f);
    PhysicsBody& body = ctx.Body(ball.body);
    body.AngularDrag(0.0f);
    // An impulse of 10 along z at the ball's +x side: dv = 10 / 2, dw = (r x J) / 0.2.
    body.AddForceAtPosition(Vec3{0.0f, 0.0f, 10.0f}, Vec3{3.5f, 0.0f, 0.0f}, ForceMode::Impulse);
    ctx.Step();
    EXPECT_NEAR(glm::distance(body.Velocity(), Vec3{0.0f, 0.0f, 5.0f}), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(body.AngularVelocity(), Vec3{0.0f, -0.5f * 10.0f / 0.2f, 0.0f}), 0.0f, 1e-3f);
}

TEST(PhysicsBody, DragDividesVelocityByOnePlusDragTimesStep) {
    PhysicsTestContext ctx(NoGravity(), kStep);
    const auto ball = ctx.AddBall(Vec3{0.0f});
    PhysicsBody& body = ctx.Body(ball.body);
    body.Drag(0.5f);
    body.Velocity(Vec3{10.0f, 0.0f, 0.0f});
    ctx.Step(50);
    EXPECT_NEAR(body.Velocity().x, 10.0f * std::pow(1.0f / (1.0f + 0.5f * kStep), 50.0f), 1e-3f);
}

TEST(PhysicsBody, GravityIsDampedWithTheRestOfTheVelocity) {
    PhysicsTestContext ctx({}, kStep);
    const auto ball = ctx.AddBall(Vec3{0.0f, 10.0f, 0.0f});
    PhysicsBody& body = ctx.Body(ball.body);
    body.Drag(1.0f);
    ctx.Step();
    EXPECT_NEAR(body.Velocity().y, -9.81f * kStep / (1.0f + kStep), 1e-5f);
    body.UseGravity(false);
    body.Velocity(Vec3{0.0f});
    ctx.Step();
    EXPECT_EQ(body.Velocity(), Vec3{0.0f});
}

TEST(PhysicsBody, FrozenVerticalPositionHoldsItsHeightUnderForces) {
    PhysicsTestContext ctx({}, kStep);
    ctx.AddFloor(0.0f);
    const auto ball = ctx.AddBall(Vec3{0.0f, 2.0f, 0.0f});
    PhysicsBody& body = ctx.Body(ball.body);
    body.Constraints(BodyConstraints::FreezePositionY | BodyConstraints::FreezeRotationX |
                     BodyConstraints::FreezeRotationZ);
    // A heavy ball lands on it from above and sideways pushes keep coming.
    const auto hammer = ctx.AddBall(Vec3{-0.2f, 4.0f, 0.0f}, 0.6f, 0, 20.0f);
    ctx.Body(hammer.body).Velocity(Vec3{0.0f, -10.0f, 0.0f});
    ctx.Step(100, [&] {
        body.AddForce(Vec3{5.0f, 50.0f, 0.0f});
        body.AddForce(Vec3{0.0f, -3.0f, 0.0f}, ForceMode::Impulse);
    });
    EXPECT_EQ(body.Position().y, 2.0f);
    EXPECT_EQ(body.Velocity().y, 0.0f);
    EXPECT_GT(body.Position().x, 1.0f); // the free axes still move
    EXPECT_NEAR(body.AngularVelocity().x, 0.0f, 1e-6f);
    EXPECT_NEAR(body.AngularVelocity().z, 0.0f, 1e-6f);

    // Lifting the freeze lets it fall onto the floor; freezing again holds the new height.
    body.Constraints(BodyConstraints::None);
    ctx.RunSeconds(2.0f);
    EXPECT_NEAR(body.Position().y, 0.5f, 0.05f);
    body.Position(Vec3{0.0f, 3.0f, 0.0f});
    body.Constraints(BodyConstraints::FreezePositionY);
    ctx.Step(20);
    EXPECT_EQ(body.Position().y, 3.0f);
}

TEST(PhysicsBody, KinematicBoxMovedEachStepPushesABall) {
    PhysicsTestContext ctx({}, kStep);
    ctx.AddFloor(0.0f);
    BodyCreationSettings kinematic;
    kinematic.motionType = MotionType::Kinematic;
    kinematic.position = Vec3{-3.0f, 1.0f, 0.0f};
    const BodyId pusher = ctx.World().CreateBody(kinematic);
    ColliderSettings box = ColliderSettings::Box(Vec3{0.5f, 1.0f, 2.0f});
    box.body = pusher;
    ctx.World().CreateCollider(box);
    const auto ball = ctx.AddBall(Vec3{0.0f, 0.5f, 0.0f});

    const float speed = 5.0f;
    ctx.Step(100, [&] {
        PhysicsBody& p = ctx.Body(pusher);
        p.MovePosition(p.Position() + Vec3{speed * kStep, 0.0f, 0.0f});
    });
    const PhysicsBody& p = ctx.Body(pusher);
    const PhysicsBody& b = ctx.Body(ball.body);
    EXPECT_NEAR(p.Position().x, -3.0f + speed * kStep * 100.0f, 1e-3f);
    EXPECT_NEAR(p.Velocity().x, speed, 1e-3f);
    // The ball was carried ahead of the box's face, not run through.
    EXPECT_GT(b.Position().x, p.Position().x + 0.5f + 0.5f - 0.05f);
    EXPECT_GT(b.Velocity().x, speed - 0.5f);
}

TEST(PhysicsBody, KinematicBodyWithoutTargetStandsStill) {
    PhysicsTestContext ctx({}, kStep);
    BodyCreationSettings kinematic;
    kinematic.motionType = MotionType::Kinematic;
    kinematic.position = Vec3{1.0f, 2.0f, 3.0f};
    const BodyId id = ctx.World().CreateBody(kinematic);
    ctx.Body(id).AddForce(Vec3{100.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    ctx.Step(10);
    EXPECT_EQ(ctx.Body(id).Position(), (Vec3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(ctx.Body(id).Velocity(), Vec3{0.0f});
}

TEST(PhysicsBody, SwitchingToDynamicLetsABodyFallAndBack) {
    PhysicsTestContext ctx({}, kStep);
    const auto ball = ctx.AddBall(Vec3{0.0f, 10.0f, 0.0f});
    PhysicsBody& body = ctx.Body(ball.body);
    body.Motion(MotionType::Kinematic);
    ctx.Step(10);
    EXPECT_EQ(body.Position().y, 10.0f);
    body.Motion(MotionType::Dynamic);
    ctx.Step(10);
    EXPECT_LT(body.Position().y, 10.0f);
    EXPECT_LT(body.Velocity().y, -1.0f);
    body.Motion(MotionType::Static);
    EXPECT_EQ(body.Velocity(), Vec3{0.0f});
}

TEST(PhysicsBody, BallDroppedInABowlRollsDownAndRestsNearTheCentre) {
    PhysicsTestContext ctx({}, kStep);
    const float height = 5.0f;
    ctx.AddBowl(10.0f, height);
    const auto ball = ctx.AddBall(Vec3{6.0f, 6.0f, 2.0f});
    PhysicsBody& body = ctx.Body(ball.body);
    body.Drag(0.5f);
    float lowest = 100.0f;
    ctx.Step(50);
    // It is rolling down by now, inward and below where the bowl's wall was met.
    EXPECT_LT(glm::length(Vec3{body.Position().x, 0.0f, body.Position().z}), 6.3f);
    ctx.RunSeconds(30.0f, [&] { lowest = std::min(lowest, body.Position().y); });
    const Vec3 p = body.Position();
    EXPECT_LT(glm::length(Vec3{p.x, 0.0f, p.z}), 0.3f);
    EXPECT_NEAR(p.y, 0.5f, 0.1f); // resting on the bottom, not sunk through
    EXPECT_GT(lowest, 0.35f);
    EXPECT_LT(glm::length(body.Velocity()), 0.1f);
}

} // namespace
} // namespace Engine
