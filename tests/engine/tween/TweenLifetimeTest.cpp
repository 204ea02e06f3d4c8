// A tween dies with its target; handles, callbacks and the pool stay safe around it.
// Run under ASan: a write into a destroyed target is a heap-use-after-free there.
#include "TweenFixture.h"

#include <memory>

namespace {

using Engine::Ease;
using Engine::TweenHandle;
using Engine::TweenSequence;
using Engine::Vec3;
namespace Tweens = Engine::Tweens;
using TweenTesting::Host;
using TweenTesting::TweenTest;

struct Counts {
    int writes = 0;
    int completions = 0;
};

// A tween that writes into the host's field through a raw pointer, linked to the host.
TweenHandle DriveHost(Host& host, Counts& counts, float duration = 1.0f) {
    Host* h = &host;
    return Tweens::Float([h] { return h->value; },
                         [h, &counts](float v) {
                             ++counts.writes;
                             h->value = v;
                         },
                         1.0f, duration)
        .SetLink(host)
        .OnComplete([h, &counts] {
            ++counts.completions;
            h->value = -1.0f;
        });
}

TEST_F(TweenTest, ATweenDiesWithItsTargetAndNeverWritesItAgain) {
    enum class Destroyed { Component, Object, ParentObject };
    for (Destroyed which : {Destroyed::Component, Destroyed::Object, Destroyed::ParentObject}) {
        SCOPED_TRACE(static_cast<int>(which));
        auto& parent = world.CreateObject("parent");
        auto& child = world.CreateObject("child", &parent.transform());
        Host& host = child.AddComponent<Host>();
        Counts counts;
        TweenHandle tween = DriveHost(host, counts);
        // A transform tween on the same object, and a delayed call linked to it.
        Engine::Transform& t = child.transform();
        TweenHandle scale = Tweens::Scale(t, 3.0f, 1.0f);
        int calls = 0;
        TweenHandle call =
            Tweens::DelayedCall(0.5f, [&calls, &host] { calls += host.value > 0.0f ? 1 : 2; }).SetLink(host);

        Step(3);
        EXPECT_EQ(counts.writes, 3);
        switch (which) {
        case Destroyed::Component:
            world.Destroy(&host);
            break;
        case Destroyed::Object:
            world.Destroy(&child);
            break;
        case Destroyed::ParentObject:
            world.Destroy(&parent);
            break;
        }
        world.RunFrames(1); // destruction happens at the end of a frame
        EXPECT_FALSE(tween.IsActive()) << "reads inactive as soon as the target is gone";
        EXPECT_FALSE(call.IsActive());
        EXPECT_EQ(scale.IsActive(), which == Destroyed::Component) << "the transform's object is gone too";
        tween.Kill(true); // completing a tween whose target is gone writes nothing
        call.Kill(true);

        Step(20);
        EXPECT_EQ(counts.writes, 4) << "written in the frame that ended in the destruction, never after";
        EXPECT_EQ(counts.completions, 0);
        EXPECT_EQ(calls, 0);
        scale.Kill();
        Step(1);
        EXPECT_EQ(tweens.ActiveCount(), 0);
    }
}

TEST_F(TweenTest, ATargetDestroyedDuringAFrameIsWrittenUpToThatFrameOnly) {
    Host& host = MakeHost();
    Counts counts;
    DriveHost(host, counts);
    Step(2);
    Host& killer = MakeHost("killer");
    Step(1);
    killer.onUpdate = [&] { world.Destroy(&host.gameObject()); };
    Step(1); // destruction is deferred to the end of this frame; the tween phase still writes
    EXPECT_EQ(counts.writes, 4);
    Step(10);
    EXPECT_EQ(counts.writes, 4);
    EXPECT_EQ(counts.completions, 0);
}

TEST_F(TweenTest, ASequenceDiesWithTheTargetOfAnyOfItsParts) {
    Host& host = MakeHost();
    auto& other = world.CreateObject("other");
    Counts counts;
    int sequenceDone = 0;
    TweenSequence seq = Tweens::Sequence();
    seq.Append(Tweens::Scale(other.transform(), 2.0f, 0.5f));
    seq.Append(DriveHost(host, counts, 0.5f));
    seq.OnComplete([&sequenceDone, &host] { sequenceDone += host.value != 0.0f ? 1 : 2; });
    Step(2);
    world.Destroy(&host.gameObject());
    world.RunFrames(1); // destruction happens at the end of a frame
    EXPECT_FALSE(seq.IsActive());
    Step(15);
    EXPECT_EQ(counts.writes, 0);
    EXPECT_EQ(sequenceDone, 0);
    EXPECT_LT(other.transform().LocalScale().x, 2.0f) << "the whole sequence stopped";
}

TEST_F(TweenTest, KillTweensOfStopsOnlyTheTweensOfThatTarget) {
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b");
    Tweens::Scale(a.transform(), 2.0f, 1.0f);
    Tweens::Move(a.transform(), Vec3{5.0f}, 1.0f);
    TweenSequence seq = Tweens::Sequence().Append(Tweens::Scale(b.transform(), 4.0f, 1.0f));
    seq.Join(Tweens::MoveX(a.transform(), 3.0f, 1.0f)); // a part linked to a
    TweenHandle onB = Tweens::Move(b.transform(), Vec3{7.0f}, 1.0f);
    Step(2);
    const Vec3 aScale = a.transform().LocalScale();

    EXPECT_EQ(Tweens::KillTweensOf(a), 3);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(onB.IsActive());
    Step(10);
    EXPECT_EQ(a.transform().LocalScale(), aScale);
    EXPECT_EQ(b.transform().Position(), Vec3{7.0f});

    // Completing: every tween of the target jumps to its end. A pulse that restarts
    // itself from its on-complete does not keep the kill going for ever.
    std::function<void()> pulse = [&] { Tweens::Scale(a.transform(), 1.0f, 0.2f).OnComplete(pulse); };
    Tweens::Move(a.transform(), Vec3{1.0f}, 1.0f);
    pulse();
    EXPECT_EQ(tweens.KillTweensOf(a, true), 2);
    EXPECT_EQ(a.transform().Position(), Vec3{1.0f});
    EXPECT_EQ(tweens.ActiveCount(), 1) << "the pulse's next round was started once";
    tweens.KillTweensOf(a);
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweensSafely) {
    float made = 0.0f;
    float victim = 0.0f;
    float self = 0.0f;
    TweenHandle madeTween;
    TweenHandle victimTween = Tweens::Float(&victim, 1.0f, 1.0f).SetEase(Ease::Linear);
    TweenHandle selfTween;
    selfTween = Tweens::Float(&self, 1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        if (self > 0.25f) selfTween.Kill();
    });
    Tweens::DelayedCall(0.2f, [&] {
        victimTween.Kill();
        madeTween = Tweens::Float(&made, 1.0f, 0.5f).SetEase(Ease::Linear);
    });

    Step(2);
    EXPECT_NEAR(victim, 0.2f, 1e-5f) << "written this frame before the delayed call killed it";
    EXPECT_EQ(made, 0.0f) << "a tween made during the tween phase starts next frame";
    EXPECT_TRUE(madeTween.IsActive());
    Step(1);
    EXPECT_NEAR(made, 0.2f, 1e-5f) << "its first frame counts that frame's time";
    EXPECT_NEAR(self, 0.3f, 1e-5f);
    Step(10);
    EXPECT_NEAR(victim, 0.2f, 1e-5f);
    EXPECT_NEAR(self, 0.3f, 1e-5f) << "killed itself from its own on-update";
    EXPECT_EQ(made, 1.0f);
}

TEST_F(TweenTest, CompletingAndKillingFromInsideOnCompleteIsSafe) {
    float value = 0.0f;
    int completions = 0;
    TweenHandle tween;
    tween = Tweens::Float(&value, 1.0f, 0.1f).OnComplete([&] {
        ++completions;
        EXPECT_FALSE(tween.IsActive());
        tween.Kill(true);
        tween.Kill();
        tween = Tweens::Float(&value, 2.0f, 0.1f); // a replacement in the same variable
    });
    Step(1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween.IsActive());
    Step(1);
    EXPECT_EQ(value, 2.0f);
}

// A component that keeps a tween on a child and completes it when destroyed, and one
// that kills its tween when destroyed: both run during the world's teardown, after the
// tween system of the fixture is gone, and during ordinary destruction.
class Fader : public Engine::Component {
public:
    TweenHandle tween;
    bool completeOnDestroy = false;
    void OnDestroy() override { tween.Kill(completeOnDestroy); }
};

TEST_F(TweenTest, CompletingATweenOnAnAlreadyDestroyedChildWritesNothing) {
    auto& parent = world.CreateObject("parent");
    auto& child = world.CreateObject("child", &parent.transform());
    Fader& fader = parent.AddComponent<Fader>();
    fader.completeOnDestroy = true;
    fader.tween = Tweens::Scale(child.transform(), 2.0f, 1.0f);
    Step(2);
    // Children are destroyed first: the parent's OnDestroy completes a tween whose target
    // is already deleted.
    const TweenHandle tween = fader.tween;
    world.Destroy(&parent);
    world.RunFrames(1); // destruction happens at the end of a frame
    EXPECT_FALSE(tween.IsActive());
    Step(2);
}

TEST(TweenSystemLifetime, HandlesReadInactiveOnceTheSystemIsGone) {
    TweenHandle survivor;
    {
        Engine::World world;
        Fader* fader = nullptr;
        {
            Engine::TweenSystem system(world);
            fader = &world.CreateObject("f").AddComponent<Fader>();
            float value = 0.0f;
            fader->tween = Tweens::Float(&value, 1.0f, 1.0f);
            survivor = fader->tween;
            world.RunFrames(2);
            EXPECT_TRUE(survivor.IsActive());
            EXPECT_EQ(Engine::TweenSystem::Current(), &system);
        }
        EXPECT_FALSE(survivor.IsActive());
        EXPECT_EQ(Engine::TweenSystem::Current(), nullptr);
        world.RunFrames(2); // the system left the world's loop
    }                       // the fader's OnDestroy kills through a handle whose system is gone
    survivor.Kill(true);
    EXPECT_FALSE(survivor.IsActive());
}

TEST_F(TweenTest, FinishedTweensAreReusedSoTheSteadyStateDoesNotGrow) {
    float values[20] = {};
    auto wave = [&] {
        for (float& v : values) Tweens::Float(&v, v + 1.0f, 0.2f);
        Tweens::Sequence().Append(Tweens::Float(&values[0], 5.0f, 0.1f)).AppendCallback([] {});
    };
    wave();
    Step(3);
    const std::size_t pool = tweens.PoolSizeInternal();
    for (int round = 0; round < 50; ++round) {
        wave();
        Step(3);
    }
    EXPECT_EQ(tweens.PoolSizeInternal(), pool);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

} // namespace
