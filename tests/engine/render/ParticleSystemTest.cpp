/*
 * Checks how particle systems start, stop, emit and die across a chain of three objects. The
 * fixture gives each object a silent system, so a test decides which ones play, steps the world,
 * then reads counts and flags. The expected numbers rest on 60 steps to the second, so Step(30) is
 * half a second.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::ParticleSystem;

// An effect object with a system, a child system and a grandchild system, none playing
// on its own (the way effects are authored when code plays them).
class ParticleSystemTest : public EngineTest::WorldTest {
protected:
    // Members are initialised in the order of their declarations, so the objects must stay
    // declared above the systems that Add attaches to them.
    ParticleSystemTest()
        : root(world.CreateObject("burst")), child(world.CreateObject("sparks", &root.transform())),
          grandchild(world.CreateObject("smoke", &child.transform())), rootSystem(Add(root)), childSystem(Add(child)),
          grandchildSystem(Add(grandchild)) {}

    static ParticleSystem& Add(Engine::SceneObject& object) {
        auto& system = object.AddComponent<ParticleSystem>();
        system.playOnAwake = false;
        system.Stop();
        return system;
    }

    Engine::SceneObject& root;
    Engine::SceneObject& child;
    Engine::SceneObject& grandchild;
    ParticleSystem& rootSystem;
    ParticleSystem& childSystem;
    ParticleSystem& grandchildSystem;
};

TEST_F(ParticleSystemTest, PlayWithChildrenStartsEverySystemBelowAndStopWithoutChildrenOnlyItself) {
    rootSystem.Play();
    EXPECT_TRUE(rootSystem.IsPlaying());
    EXPECT_TRUE(childSystem.IsPlaying());
    EXPECT_TRUE(grandchildSystem.IsPlaying()) << "children means every object below, not just direct ones";
    rootSystem.Stop(false);
    EXPECT_FALSE(rootSystem.IsPlaying());
    EXPECT_TRUE(childSystem.IsPlaying());
    rootSystem.Stop();
    EXPECT_FALSE(grandchildSystem.IsPlaying());
    childSystem.Play(false);
    EXPECT_FALSE(grandchildSystem.IsPlaying()) << "without children only the system itself";
}

TEST_F(ParticleSystemTest, NonLoopingSystemStopsEmittingAfterItsDurationAndPlaysUntilItsLastParticleDies) {
    rootSystem.Looping(false);
    rootSystem.Duration(1.0f);
    rootSystem.startLifetime = 0.5f;
    rootSystem.Emission().rateOverTime = 10.0f;
    rootSystem.Play(false);
    Step(30);
    EXPECT_EQ(rootSystem.ParticleCount(), 5);
    Step(30);
    EXPECT_FALSE(rootSystem.IsEmitting());
    EXPECT_TRUE(rootSystem.IsPlaying()) << "particles are still alive";
    // A particle born at the end of the 1 s duration lives until 1.5 s, which is step 90; these
    // steps end at 91, just past it.
    Step(31);
    EXPECT_EQ(rootSystem.ParticleCount(), 0);
    EXPECT_FALSE(rootSystem.IsPlaying());
    EXPECT_FALSE(rootSystem.IsAlive());
}

TEST_F(ParticleSystemTest, TurningLoopingOffLetsTheRunningCycleFinish) {
    rootSystem.Duration(1.0f);
    rootSystem.Emission().rateOverTime = 0.0f;
    // With the rate at 0, only bursts make particles. A life of 0.2 s is 12 steps, so one burst is
    // gone before the next fires.
    rootSystem.Emission().bursts = {{0.0f, 3}, {0.5f, 2}};
    rootSystem.startLifetime = 0.2f;
    rootSystem.Play(false);
    Step(1);
    EXPECT_EQ(rootSystem.ParticleCount(), 3) << "a burst at 0 opens the cycle";
    Step(60);
    EXPECT_EQ(rootSystem.ParticleCount(), 3) << "the second cycle opened with its burst";
    rootSystem.Looping(false);
    // Step 91 is just past 1.5 s: the 3 that opened the second cycle are dead, the 2 from its
    // half-way burst alive.
    Step(30);
    EXPECT_TRUE(rootSystem.IsEmitting()) << "half-way through the cycle it still emits";
    EXPECT_EQ(rootSystem.ParticleCount(), 2);
    Step(30);
    EXPECT_FALSE(rootSystem.IsEmitting());
    Step(30);
    EXPECT_EQ(rootSystem.ParticleCount(), 0) << "no third cycle began";
    EXPECT_FALSE(rootSystem.IsPlaying());
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOnAndClearRemovesThem) {
    // Two seconds outlast the 60 steps taken here, so no particle dies of age and hides a newly
    // emitted one in the count.
    rootSystem.startLifetime = 2.0f;
    rootSystem.Play();
    Step(30);
    ASSERT_GT(rootSystem.ParticleCount(), 0);
    rootSystem.Stop();
    EXPECT_FALSE(rootSystem.IsPlaying());
    EXPECT_TRUE(rootSystem.IsAlive());
    const int count = rootSystem.ParticleCount();
    Step(30);
    EXPECT_EQ(rootSystem.ParticleCount(), count) << "no new particles after Stop";
    rootSystem.Clear();
    EXPECT_FALSE(rootSystem.IsAlive(true));
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsOnActivationAndDeactivationClears) {
    // The object was already active when the fixture cleared playOnAwake, so it is switched off
    // and on to get a fresh activation.
    child.SetActive(false);
    childSystem.playOnAwake = true;
    child.SetActive(true);
    EXPECT_TRUE(childSystem.IsPlaying());
    Step(30);
    EXPECT_GT(childSystem.ParticleCount(), 0);
    child.SetActive(false);
    EXPECT_EQ(childSystem.ParticleCount(), 0);
    EXPECT_FALSE(childSystem.IsPlaying());
}

TEST_F(ParticleSystemTest, ParticlesLeaveAlongTheForwardConeAndTakeNothingFromTheGameGenerator) {
    Engine::Random::InitState(7);
    // The first number seed 7 gives. The generator is seeded again below, so the final Next
    // matches it only if Emit drew nothing from it.
    const std::uint32_t expected = [] {
        Engine::Random::InitState(7);
        return Engine::Random::Next();
    }();
    Engine::Random::InitState(7);
    rootSystem.shapeAngle = 10.0f;
    rootSystem.startSpeed = 4.0f;
    rootSystem.Emit(50);
    for (const auto& p : rootSystem.Particles()) {
        EXPECT_NEAR(glm::length(p.velocity), 4.0f, 1e-4f);
        // z divided by the speed is the cosine of the angle to +z: at least about 0.985 for 10
        // degrees.
        EXPECT_GE(p.velocity.z / 4.0f, std::cos(glm::radians(10.0f)) - 1e-5f) << "inside the cone around +z";
    }
    EXPECT_EQ(Engine::Random::Next(), expected);
}

} // namespace
