// The world: handles, destruction, bounds, layers at run time, bad meshes, determinism.
#include "engine/core/Log.h"
#include "engine/physics/PhysicsTestContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Engine {
namespace {

using Testing::NoGravity;
using Testing::PhysicsTestContext;

// The second ball takes over the first one's slot, so both handles carry the same index while only
// the newer one resolves. A lookup therefore has to tell them apart by more than the index.
TEST(PhysicsWorld, HandlesReadAsAbsentOnceDestroyedEvenWhenTheSlotIsReused) {
    PhysicsTestContext ctx;
    const auto first = ctx.AddBall(Vec3{0.0f});
    ctx.World().DestroyCollider(first.collider);
    ctx.World().DestroyBody(first.body);
    const auto second = ctx.AddBall(Vec3{1.0f});
    EXPECT_EQ(second.body.index, first.body.index);
    EXPECT_EQ(ctx.World().Body(first.body), nullptr);
    EXPECT_EQ(ctx.World().Collider(first.collider), nullptr);
    EXPECT_NE(ctx.World().Body(second.body), nullptr);
    EXPECT_EQ(ctx.World().Body(BodyId{}), nullptr);
    // The stale handle shares its index with the live second ball, so going by index alone would
    // destroy that ball and drop the count to 0.
    ctx.World().DestroyBody(first.body); // absent: ignored
    EXPECT_EQ(ctx.World().BodyCount(), 1);
}

TEST(PhysicsWorld, DestroyedBodyLeavesItsCollidersAsStaticGeometryWhereTheyStood) {
    PhysicsTestContext ctx;
    ctx.AddFloor();
    const auto pillar = ctx.AddBall(Vec3{0.0f, 0.5f, 0.0f});
    ctx.RunSeconds(0.5f);
    // Copied before the body is destroyed, because Body() dereferences the lookup, which gives
    // null for a destroyed handle.
    const Vec3 stood = ctx.Body(pillar.body).Position();
    ctx.World().DestroyBody(pillar.body);
    PhysicsCollider& left = ctx.Collider(pillar.collider);
    EXPECT_EQ(left.AttachedBody(), nullptr);
    EXPECT_NEAR(glm::distance(left.WorldCenter(), stood), 0.0f, 1e-5f);
    // A ball dropped on it comes to rest on top.
    const auto dropped = ctx.AddBall(Vec3{0.0f, 3.0f, 0.0f});
    ctx.RunSeconds(1.0f);
    // Both balls have radius 0.5, so the resting centres are 1.0 apart: with the pillar at about
    // 0.5, the dropped ball settles near 1.5.
    EXPECT_NEAR(ctx.Body(dropped.body).Position().y, stood.y + 1.0f, 0.05f);
}

TEST(PhysicsWorld, BodyLeavingTheBoundsIsReportedOnceAndParkedUntilTeleported) {
    PhysicsWorldSettings settings;
    settings.bounds = Aabb{Vec3{-20.0f}, Vec3{20.0f}};
    PhysicsTestContext ctx(settings);
    const auto ball = ctx.AddBall(Vec3{0.0f, 0.0f, 0.0f});
    ctx.RunSeconds(5.0f); // falls 20 m in about 2 s
    ASSERT_EQ(ctx.Events().bounds.size(), 1u);
    EXPECT_EQ(ctx.Events().bounds.front().body, ball.body);
    EXPECT_LT(ctx.Events().bounds.front().position.y, -20.0f);
    PhysicsBody& body = ctx.Body(ball.body);
    EXPECT_TRUE(body.IsParked());
    EXPECT_EQ(body.Velocity(), Vec3{0.0f});
    const Vec3 parkedAt = body.Position();
    // Ten steps are 0.2 s, in which a body still simulated would fall about 0.2 m; the parked one
    // must keep exactly the same position.
    ctx.Step(10);
    EXPECT_EQ(body.Position(), parkedAt);
    // A parked body is hidden from queries too, even from a probe at its own centre.
    EXPECT_FALSE(ctx.World().CheckSphere(parkedAt, 0.1f));

    // Setting the position is what ends the parking; the steps after it show that gravity acts on
    // the body again.
    body.Position(Vec3{0.0f, 5.0f, 0.0f});
    EXPECT_FALSE(body.IsParked());
    ctx.Step(10);
    EXPECT_LT(body.Position().y, 5.0f);
}

TEST(PhysicsWorld, IgnoringALayerPairAtRunTimeLetsARestingBallFallThrough) {
    PhysicsTestContext ctx;
    ctx.AddFloor(0.0f, PhysicsLayers::kArena);
    const auto ball = ctx.AddBall(Vec3{0.0f, 0.5f, 0.0f}, 0.5f, PhysicsLayers::kCharacter);
    ctx.RunSeconds(0.5f);
    EXPECT_NEAR(ctx.Body(ball.body).Position().y, 0.5f, 0.02f);
    ctx.World().IgnoreLayerCollision(PhysicsLayers::kCharacter, PhysicsLayers::kArena);
    ctx.RunSeconds(0.5f);
    // Half a second of free fall is about 1.2 m, which takes the centre from 0.5 to roughly -0.7.
    EXPECT_LT(ctx.Body(ball.body).Position().y, -0.5f);
    // The ball still overlaps the floor box, which reaches down to -1, so the End comes from the
    // ignored pair and not from the shapes separating.
    EXPECT_EQ(ctx.Events().CountContacts(ball.collider, ContactEventType::End), 1);
}

TEST(PhysicsWorld, MeshWithIndicesOutsideItsVerticesDropsThoseTrianglesWithAnError) {
    std::string logged;
    // Keeps the text of the latest error only. The lambda refers to the local string, so the
    // previous sink has to be back in place before the test returns.
    const Log::Sink previous = Log::SetSink([&](LogLevel level, LogCategory, std::string_view text) {
        if (level == LogLevel::Error) logged = std::string(text);
    });
    PhysicsTestContext ctx;
    // Two triangles of a floor quad, and one naming vertex 7 of 4.
    ColliderSettings mesh =
        ColliderSettings::Mesh({{-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, {-5.0f, 0.0f, 5.0f}},
                               {0, 2, 1, 0, 3, 2, 0, 7, 1});
    const ColliderId floor = ctx.World().CreateCollider(mesh);
    Log::SetSink(previous);
    EXPECT_NE(logged.find("1 of 3 triangles"), std::string::npos) << logged;
    EXPECT_EQ(ctx.Collider(floor).TriangleCount(), 2);
    const auto ball = ctx.AddBall(Vec3{0.0f, 1.0f, 0.0f});
    ctx.RunSeconds(1.0f);
    // The origin lies on the diagonal shared by the two valid triangles, so the ball comes to rest
    // only if both the surface and its seam hold it.
    EXPECT_NEAR(ctx.Body(ball.body).Position().y, 0.5f, 0.05f);

    // Nothing valid at all: the collider exists and takes part in nothing.
    const ColliderId empty = ctx.World().CreateCollider(ColliderSettings::Mesh({{0, 0, 0}}, {0, 1, 2}));
    // With a single vertex, indices 1 and 2 are out of range, so the only triangle is dropped. The
    // steps that follow check that the world runs with an empty mesh in it.
    EXPECT_EQ(ctx.Collider(empty).TriangleCount(), 0);
    ctx.Step(5);
}

TEST(PhysicsWorld, GrowingASphereInPlaceKeepsItsContact) {
    PhysicsTestContext ctx;
    ctx.AddFloor();
    const auto ball = ctx.AddBall(Vec3{0.0f, 0.5f, 0.0f});
    ctx.Step(5);
    for (int i = 1; i <= 50; ++i) {
        // The radius grows by 0.01 a step, from 0.51 up to 1.0, with one step after each change so
        // that the floor can push the ball up gradually.
        ctx.Collider(ball.collider).Radius(0.5f + 0.01f * static_cast<float>(i));
        ctx.Step();
    }
    EXPECT_NEAR(ctx.Body(ball.body).Position().y, 1.0f, 0.05f); // pushed up by the floor
    // One Begin and no End show that the changes of radius kept the contact; rebuilding the
    // collider each time could have produced new pairs of events.
    EXPECT_EQ(ctx.Events().CountContacts(ball.collider, ContactEventType::Begin), 1);
    EXPECT_EQ(ctx.Events().CountContacts(ball.collider, ContactEventType::End), 0);
    // The probe spans heights 1.85 to 1.95. The grown sphere reaches 2.0, while one of the old
    // radius at the same centre would stop at 1.5, so queries must see the new size.
    EXPECT_TRUE(ctx.World().CheckSphere(Vec3{0.0f, 1.9f, 0.0f}, 0.05f));
}

// Drops 24 balls into a bowl, lets them collide for 4 s and folds the final positions and the
// number of contact events into one value.
std::uint64_t HashPile() {
    PhysicsTestContext ctx;
    ctx.AddBowl(8.0f, 4.0f);
    std::vector<Testing::Ball> balls;
    for (int i = 0; i < 24; ++i) {
        const float x = static_cast<float>(i % 4) - 1.5f;
        const float z = static_cast<float>((i / 4) % 2) - 0.5f;
        // Rows of four, each 1.2 above the last and alternating in z. Ball 23, for example, starts
        // at (1.5, 8, 0.5) with radius 0.5. Neighbours in a row are 1 apart and their radii sum to
        // 0.95 at most, so nothing overlaps at the start.
        balls.push_back(ctx.AddBall(Vec3{x, 2.0f + 1.2f * static_cast<float>(i / 4), z}, 0.4f + 0.05f * (i % 3)));
    }
    ctx.RunSeconds(4.0f);
    std::uint64_t hash = 1469598103934665603ull; // FNV-1a over the raw float bits
    // Works on bits and not on values, so even 0.0 and -0.0 give different hashes. The shifts feed
    // the bytes lowest first.
    const auto mix = [&hash](float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int k = 0; k < 4; ++k) hash = (hash ^ ((bits >> (8 * k)) & 0xFFu)) * 1099511628211ull;
    };
    for (const auto& b : balls) {
        const Vec3 p = ctx.Body(b.body).Position();
        mix(p.x);
        mix(p.y);
        mix(p.z);
    }
    // The event count brings in the history of the run: two piles that end alike after different
    // contacts still differ.
    mix(static_cast<float>(ctx.Events().contacts.size()));
    return hash;
}

// Each call builds its own world, so state leaking from one world into the next would show up
// here. No expected hash is stored, so a change in the simulation's results does not fail the test
// as long as both runs agree.
TEST(PhysicsWorld, SameSetupGivesTheSameStateBitForBit) { EXPECT_EQ(HashPile(), HashPile()); }

} // namespace
} // namespace Engine
