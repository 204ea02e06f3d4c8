// Sphere checks, sphere overlaps and ray casts: masks, the trigger switch, the caster, and
// exact tests against meshes.
#include "engine/physics/PhysicsTestContext.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::NoGravity;
using Testing::PhysicsTestContext;
using ::testing::UnorderedElementsAreArray;

/// Around the origin: a solid "Arena" ball, a "Water" trigger box and a "Floor" slab under
/// both, plus the caster, a "Character" ball.
class QueryScene : public ::testing::Test {
protected:
    // Places all four colliders within 1.5 m of the origin, the default reach of Overlap. The
    // caster's centre is about 0.825 m from the arena ball's, just over the summed radii of 0.8,
    // so the two don't touch and the step leaves them in place.
    QueryScene() : ctx(NoGravity()) {
        arena = ctx.AddBall(Vec3{0.0f}, 0.5f, PhysicsLayers::kArena);
        ColliderSettings water = ColliderSettings::Box(Vec3{1.0f});
        water.position = Vec3{0.5f, 0.0f, 0.0f};
        water.layer = PhysicsLayers::kWater;
        water.isTrigger = true;
        waterTrigger = ctx.World().CreateCollider(water);
        floor = ctx.AddFloor(-1.0f, PhysicsLayers::kFloor);
        caster = ctx.AddBall(Vec3{0.0f, 0.2f, 0.8f}, 0.3f, PhysicsLayers::kCharacter);
        ctx.Step(); // queries also work before any step; one step checks the refreshed bounds
    }

    // Collects the hits into a fresh vector, so results of earlier calls cannot mix in.
    std::vector<ColliderId> Overlap(const QueryFilter& f, Vec3 center = Vec3{0.0f}, float radius = 1.5f) {
        std::vector<ColliderId> out;
        ctx.World().OverlapSphere(center, radius, f, out);
        return out;
    }

    // Holds the world. The members below are handles into it that the constructor fills in.
    PhysicsTestContext ctx;
    Testing::Ball arena{};
    ColliderId waterTrigger{};
    ColliderId floor{};
    Testing::Ball caster{};
};

// The same question is answered again from memory until something in the world changes:
// each change below must show in the very next answer, without a step in between.
TEST_F(QueryScene, ASphereTestAskedAgainSeesEveryChangeMadeSinceTheLastAnswer) {
    // The filter's fields are, in order, the layer mask, the trigger switch, a body to skip and a
    // collider to skip.
    const QueryFilter arenaOnly{LayerBit(PhysicsLayers::kArena), QueryTriggers::Ignore, {}, {}};
    const Vec3 beside{1.0f, 0.0f, 0.0f};
    // The arguments stay identical from call to call, so a different answer can come only from a
    // change in the world. At the start the ball's surface is 0.5 m from the point, inside the 0.6
    // m asked for.
    const auto ask = [&] { return ctx.World().CheckSphere(beside, 0.6f, arenaOnly); };
    ASSERT_TRUE(ask());
    ctx.Collider(arena.collider).Enabled(false);
    EXPECT_FALSE(ask()) << "disabled";
    ctx.Collider(arena.collider).Enabled(true);
    EXPECT_TRUE(ask()) << "enabled again";
    ctx.Body(arena.body).Position(Vec3{-3.0f, 0.0f, 0.0f});
    EXPECT_FALSE(ask()) << "moved away";
    // The centre is now 4 m from the point, so a radius of 5 covers it.
    ctx.Collider(arena.collider).Radius(5.0f);
    EXPECT_TRUE(ask()) << "grown to reach again";
    ctx.Collider(arena.collider).Layer(PhysicsLayers::kWater);
    EXPECT_FALSE(ask()) << "on another layer";
    ctx.Collider(arena.collider).Layer(PhysicsLayers::kArena);
    // The centre is 9 m away and the radius 5, which leaves a gap of 4 m, more than the 0.6 m
    // asked for.
    ctx.Body(arena.body).Position(Vec3{-8.0f, 0.0f, 0.0f});
    ctx.Body(arena.body).Velocity(Vec3{200.0f, 0.0f, 0.0f}); // 4 m in one step of 0.02 s
    // Setting a velocity moves nothing yet. This also stores a fresh negative answer, which the
    // step below has to make obsolete.
    EXPECT_FALSE(ask());
    ctx.Step();
    EXPECT_TRUE(ask()) << "carried into reach by a step";
}

// Runs one sphere through a table of filters. A trigger is found only if its layer is in the mask
// and the switch lets triggers through.
TEST_F(QueryScene, OverlapHonoursMasksTheTriggerSwitchAndTheCaster) {
    const PhysicsLayers& l = ctx.World().Layers();
    struct Case {
        const char* name;
        QueryFilter filter;
        std::vector<ColliderId> expected;
    };
    // The mask for the ground layers also names "Wave", which no collider here uses, so it adds
    // nothing to the result. The last two rows leave something out by body and by collider.
    const std::vector<Case> cases{
        {"everything",
         {kAllLayers, QueryTriggers::Collide, {}, {}},
         {arena.collider, waterTrigger, floor, caster.collider}},
        {"triggers ignored", {kAllLayers, QueryTriggers::Ignore, {}, {}}, {arena.collider, floor, caster.collider}},
        {"ground layers",
         {l.GetMask({"Arena", "Floor", "Wave"}), QueryTriggers::Ignore, {}, {}},
         {arena.collider, floor}},
        {"water with triggers", {l.GetMask({"Water"}), QueryTriggers::Collide, {}, {}}, {waterTrigger}},
        {"water without triggers", {l.GetMask({"Water"}), QueryTriggers::Ignore, {}, {}}, {}},
        {"caster skipped",
         {kAllLayers, QueryTriggers::Collide, caster.body, {}},
         {arena.collider, waterTrigger, floor}},
        {"collider skipped", {kAllLayers, QueryTriggers::Ignore, {}, arena.collider}, {floor, caster.collider}},
    };
    for (const Case& c : cases) {
        // The order of the hits is not part of the contract, so it is not compared.
        EXPECT_THAT(Overlap(c.filter), UnorderedElementsAreArray(c.expected)) << c.name;
        // The yes-or-no check must agree with the list under the same filter: true exactly when
        // something is expected.
        EXPECT_EQ(ctx.World().CheckSphere(Vec3{0.0f}, 1.5f, c.filter), !c.expected.empty()) << c.name;
    }
}

TEST_F(QueryScene, SphereChecksAreExactNotBoundingBoxes) {
    // For the diagonal check below, the centres are about 0.78 m apart while the radii add up to
    // 0.7. The ball's bounding box, however, is only about 0.07 m from the point.
    const QueryFilter arenaOnly{LayerBit(PhysicsLayers::kArena), QueryTriggers::Ignore, {}, {}};
    // Diagonal to the ball: inside its bounding box, outside the ball itself.
    EXPECT_FALSE(ctx.World().CheckSphere(Vec3{0.55f, 0.55f, 0.0f}, 0.2f, arenaOnly));
    // Here the distance is 0.55 m and the radii add up to 0.6.
    EXPECT_TRUE(ctx.World().CheckSphere(Vec3{0.55f, 0.0f, 0.0f}, 0.1f, arenaOnly));
    // Just above the floor and just touching it.
    const QueryFilter floorOnly{LayerBit(PhysicsLayers::kFloor), QueryTriggers::Ignore, {}, {}};
    // The floor's surface is at y = -1, 0.3 m below the centre: a radius of 0.25 misses it and
    // 0.31 reaches it.
    EXPECT_FALSE(ctx.World().CheckSphere(Vec3{5.0f, -0.7f, 5.0f}, 0.25f, floorOnly));
    EXPECT_TRUE(ctx.World().CheckSphere(Vec3{5.0f, -0.7f, 5.0f}, 0.31f, floorOnly));
}

TEST_F(QueryScene, RaycastFindsTheClosestHitPassingTheFilter) {
    const Vec3 origin{0.0f, 3.0f, 0.0f};
    // The distances below are in metres, not in multiples of this vector: the first hit, from y =
    // 3 to y = 1, must read 2, not 1.
    const Vec3 down{0.0f, -2.0f, 0.0f}; // any length
    // Without a filter argument, triggers count as hits.
    auto hit = ctx.World().Raycast(origin, down, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, waterTrigger); // the trigger box's top at y = 1
    EXPECT_NEAR(hit->distance, 2.0f, 1e-3f);

    // With the trigger ignored, the ray goes on to the top of the arena ball at y = 0.5.
    hit = ctx.World().Raycast(origin, down, 10.0f, {kAllLayers, QueryTriggers::Ignore, {}, {}});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, arena.collider);
    EXPECT_EQ(hit->body, arena.body);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit->normal, Vec3{0.0f, 1.0f, 0.0f}), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit->point, Vec3{0.0f, 0.5f, 0.0f}), 0.0f, 1e-3f);

    // Taking the arena ball out as well leaves the floor at y = -1, 4 m down. The caster starts at
    // z = 0.5, so it is not under the ray.
    const QueryFilter noArena{kAllLayers & ~LayerBit(PhysicsLayers::kArena), QueryTriggers::Ignore, {}, {}};
    hit = ctx.World().Raycast(origin, down, 10.0f, noArena);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, floor);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);

    EXPECT_FALSE(ctx.World().Raycast(origin, down, 3.9f, noArena).has_value()); // too short
    EXPECT_FALSE(ctx.World().Raycast(origin, Vec3{0.0f}, 10.0f).has_value());   // no direction
}

TEST_F(QueryScene, RaycastSkipsItsCaster) {
    const Vec3 origin{0.0f, 0.2f, 2.0f};
    const Vec3 back{0.0f, 0.0f, -1.0f};
    // Triggers are ignored because the water box's face at z = 1 would otherwise be hit before the
    // arena ball in the second cast.
    const QueryFilter solid{kAllLayers, QueryTriggers::Ignore, {}, {}};
    auto hit = ctx.World().Raycast(origin, back, 5.0f, solid);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, caster.collider);
    // Skipping by body takes out the caster's collider, and the ray continues to what stands
    // behind it.
    hit = ctx.World().Raycast(origin, back, 5.0f, {kAllLayers, QueryTriggers::Ignore, caster.body, {}});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, arena.collider);
}

TEST(PhysicsQueries, SphereAgainstAMeshTestsItsTriangles) {
    PhysicsTestContext ctx(NoGravity());
    const ColliderId bowl = ctx.AddBowl(10.0f, 5.0f);
    const QueryFilter all{};
    // Hovering over the bottom: well inside the mesh's bounds but touching no triangle.
    EXPECT_FALSE(ctx.World().CheckSphere(Vec3{0.0f, 1.0f, 0.0f}, 0.5f, all));
    // The sphere's lowest point would be at y = -0.1, so it cuts the bottom of the bowl.
    EXPECT_TRUE(ctx.World().CheckSphere(Vec3{0.0f, 0.4f, 0.0f}, 0.5f, all));
    // Against the wall at r = 8 (height 3.2).
    EXPECT_TRUE(ctx.World().CheckSphere(Vec3{8.0f, 3.2f, 0.0f}, 0.1f, all));
    // The wall is at about y = 2.45 below this point, and its nearest part is more than a metre
    // away.
    EXPECT_FALSE(ctx.World().CheckSphere(Vec3{7.0f, 4.0f, 0.0f}, 0.3f, all));
    std::vector<ColliderId> found;
    // The mesh counts as one hit, no matter how many of its triangles the sphere touches.
    EXPECT_EQ(ctx.World().OverlapSphere(Vec3{0.0f, 0.2f, 0.0f}, 0.5f, all, found), 1);
    EXPECT_EQ(found.front(), bowl);
    EXPECT_EQ(ctx.Collider(bowl).TriangleCount(), 32 + 11 * 64);

    auto hit = ctx.World().Raycast(Vec3{8.0f, 10.0f, 0.0f}, Vec3{0.0f, -1.0f, 0.0f}, 20.0f);
    ASSERT_TRUE(hit.has_value());
    // The height is 5 * (8 / 10)^2 = 3.2. The tolerance allows for flat triangles standing in for
    // a curved wall.
    EXPECT_NEAR(hit->point.y, 3.2f, 0.1f);
    EXPECT_LT(hit->normal.x, -0.3f); // the wall faces the centre
}

TEST(PhysicsQueries, QueriesSeeBodiesWhereTheLastStepLeftThem) {
    PhysicsTestContext ctx(NoGravity());
    const auto ball = ctx.AddBall(Vec3{0.0f}, 0.25f);
    ctx.Body(ball.body).Velocity(Vec3{50.0f, 0.0f, 0.0f}); // a whole metre per step
    // Three steps of 50 * 0.02 = 1 m each bring the ball to x = 3.
    ctx.Step(3);
    const Vec3 at = ctx.Body(ball.body).Position();
    ASSERT_NEAR(at.x, 3.0f, 1e-3f);
    EXPECT_TRUE(ctx.World().CheckSphere(at, 0.05f));
    // This is where the ball was one step earlier. With a radius of 0.25 it no longer reaches
    // there, so a hit would mean outdated bounds.
    EXPECT_FALSE(ctx.World().CheckSphere(at - Vec3{1.0f, 0.0f, 0.0f}, 0.05f));
    EXPECT_TRUE(ctx.World().Raycast(Vec3{3.0f, 5.0f, 0.0f}, Vec3{0.0f, -1.0f, 0.0f}, 10.0f).has_value());
    // A teleport is seen at once.
    ctx.Body(ball.body).Position(Vec3{-7.0f, 0.0f, 0.0f});
    EXPECT_TRUE(ctx.World().CheckSphere(Vec3{-7.0f, 0.0f, 0.0f}, 0.05f));
}

// Two children of one body sit on different layers. A query has to filter them one by one, not by
// the body as a whole.
TEST(PhysicsQueries, CompoundChildrenAnswerWithTheirOwnLayers) {
    PhysicsTestContext ctx(NoGravity());
    const BodyId body = ctx.World().CreateBody({});
    ColliderSettings left = ColliderSettings::Sphere(0.5f, Vec3{-2.0f, 0.0f, 0.0f});
    left.body = body;
    left.layer = PhysicsLayers::kArena;
    const ColliderId leftChild = ctx.World().CreateCollider(left);
    ColliderSettings right = ColliderSettings::Box(Vec3{0.5f}, Vec3{2.0f, 0.0f, 0.0f});
    right.body = body;
    right.layer = PhysicsLayers::kWave;
    const ColliderId rightChild = ctx.World().CreateCollider(right);
    const QueryFilter wave{LayerBit(PhysicsLayers::kWave), QueryTriggers::Ignore, {}, {}};
    std::vector<ColliderId> found;
    // A radius of 3 takes in both children, so the mask alone decides that one is reported.
    EXPECT_EQ(ctx.World().OverlapSphere(Vec3{0.0f}, 3.0f, wave, found), 1);
    EXPECT_EQ(found.front(), rightChild);
    EXPECT_FALSE(ctx.World().CheckSphere(Vec3{-2.0f, 0.0f, 0.0f}, 0.2f, wave));
    // The ray passes straight through the left child, which the mask excludes. The same ray
    // without a filter then hits it.
    auto hit = ctx.World().Raycast(Vec3{-2.0f, 5.0f, 0.0f}, Vec3{0.0f, -1.0f, 0.0f}, 10.0f, wave);
    EXPECT_FALSE(hit.has_value());
    hit = ctx.World().Raycast(Vec3{-2.0f, 5.0f, 0.0f}, Vec3{0.0f, -1.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, leftChild);
    // The child leads back to the same body object that the world returns for the id.
    EXPECT_EQ(ctx.Collider(leftChild).AttachedBody(), ctx.World().Body(body));
}

} // namespace
} // namespace Engine
