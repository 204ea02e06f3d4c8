/*
 * Checks single tweens: the values they write each frame, when they end, and how handles, clocks,
 * loops, delays and errors behave. Most tests make a tween between frames, advance the world with
 * Step, whose frames last 0.1 s by default, and compare the target with a value worked out by
 * hand. Recorder and Bar stand in for real targets and keep the history of writes, so a missing or
 * extra write shows up as well as a wrong one. A tween made between frames counts the whole of its
 * first frame, while one made through DuringUpdate first plays at time 0.
 */
#include "TweenFixture.h"

#include <stdexcept>

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::TweenHandle;
using Engine::Vec3;
namespace Tweens = Engine::Tweens;
using TweenTesting::Host;
using TweenTesting::TweenTest;

// Records every value a tween writes.
struct Recorder {
    float value = 0.0f;
    std::vector<float> writes;
    // The getter and setter capture this, so the recorder must stay at the same address for as
    // long as the tween can run. Each write is kept in order, which lets tests count frames by the
    // size of writes.
    TweenHandle Tween(float end, float duration) {
        return Tweens::Float([this] { return value; },
                             [this](float v) {
                                 value = v;
                                 writes.push_back(v);
                             },
                             end, duration);
    }
};

// --- values and timing ---------------------------------------------------------------------

TEST_F(TweenTest, ValuesFollowTheEaseEachFrameAndLandExactlyOnTheEnd) {
    struct Case {
        Ease ease;
        bool setEase;
    };
    // The first case sets no ease and so pins OutQuad as the default. The other two set theirs
    // explicitly.
    for (const Case c : {Case{Ease::OutQuad, false}, Case{Ease::Linear, true}, Case{Ease::OutElastic, true}}) {
        SCOPED_TRACE(std::string(Engine::ToString(c.ease)));
        Recorder rec;
        rec.value = 0.3f;
        TweenHandle tween = rec.Tween(0.7f, 1.0f);
        if (c.setEase) tween.SetEase(c.ease);
        int completions = 0;
        tween.OnComplete([&] { ++completions; });

        Step(10, 0.1f);
        // Fatal on failure, because the loop below indexes the first nine writes.
        ASSERT_EQ(rec.writes.size(), 10u) << "a 1 s tween at 10 frames per second ends on the 10th frame";
        // Write i belongs to time 0.1 * (i + 1), so the first is already at 0.1 and not at the
        // start value. The tenth is left out here because it is compared exactly below.
        for (int i = 0; i < 9; ++i) {
            const float t = 0.1f * static_cast<float>(i + 1);
            EXPECT_NEAR(rec.writes[i], 0.3f + 0.4f * Engine::Evaluate(c.ease, t), 1e-5f) << "frame " << i + 1;
        }
        // Compared without tolerance: rounding in the summed frame times or in the interpolation
        // must not reach the final value.
        EXPECT_EQ(rec.writes.back(), 0.7f);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tween.IsActive());

        Step(5);
        EXPECT_EQ(rec.writes.size(), 10u) << "nothing is written after the end";
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, ATweenMadeDuringUpdateShowsItsStartThatFrameAndEndsAfterItsDuration) {
    Recorder rec;
    rec.value = 2.0f;
    TweenHandle tween;
    // DuringUpdate spends one frame starting its host and makes the tween in the next, so the
    // single write expected below comes from that second frame.
    DuringUpdate([&] { tween = rec.Tween(4.0f, 0.5f).SetEase(Ease::Linear); });
    ASSERT_EQ(rec.writes.size(), 1u);
    EXPECT_EQ(rec.writes[0], 2.0f) << "played at time 0 in the frame it was made";

    // 0.4 s of 0.5 s is 0.8 of the way, and 2 + 2 * 0.8 = 3.6.
    Step(4);
    EXPECT_NEAR(rec.value, 3.6f, 1e-5f);
    EXPECT_TRUE(tween.IsActive());
    Step(1);
    EXPECT_EQ(rec.value, 4.0f) << "0.5 s after the frame it was made in";
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Recorder rec;
    TweenHandle tween = rec.Tween(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    rec.value = 5.0f; // changed before the tween starts
    // 0.4 s of the 0.5 s delay: still waiting, so the setter must not have been called at all.
    Step(4);
    EXPECT_TRUE(rec.writes.empty());
    EXPECT_TRUE(tween.IsActive()) << "a tween waiting out its delay is active";
    Step(1);
    ASSERT_EQ(rec.writes.size(), 1u);
    EXPECT_EQ(rec.writes[0], 5.0f) << "starts, from the value at the end of the delay, once 0.5 s have passed";
    // Ten more frames cover the full 1 s, so with the write at time 0 there are eleven.
    Step(10);
    EXPECT_EQ(rec.value, 10.0f);
    EXPECT_EQ(rec.writes.size(), 11u);
    EXPECT_FALSE(tween.IsActive());

    // One frame is enough to start this tween, since it has no delay.
    TweenHandle late = rec.Tween(0.0f, 1.0f);
    Step(1);
    late.SetDelay(1.0f);
    EXPECT_EQ(errors.size(), 1u) << "a delay set after the start is refused";
}

TEST_F(TweenTest, ZeroDurationTweenWritesItsEndOnItsFirstFrame) {
    Recorder rec;
    int completions = 0;
    rec.Tween(3.0f, 0.0f).OnComplete([&] { ++completions; });
    Step(1);
    // Comparing the whole list also rules out a write of the start value before the end.
    EXPECT_EQ(rec.writes, (std::vector<float>{3.0f}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    Recorder restart;
    restart.Tween(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
    Recorder yoyo;
    yoyo.Tween(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Recorder forever;
    TweenHandle endless = forever.Tween(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);

    // 0.7 s is 0.2 s into the second play, a progress of 0.4. Restart goes forward again and shows
    // 0.4, while yoyo comes back from 1 and shows 0.6.
    Step(7);
    EXPECT_NEAR(restart.value, 0.4f, 1e-5f);
    EXPECT_NEAR(yoyo.value, 0.6f, 1e-5f);
    Step(3);
    EXPECT_EQ(restart.value, 1.0f);
    EXPECT_EQ(yoyo.value, 0.0f) << "an even number of yoyo plays ends where it began";
    // One write per frame, including the frame at 0.5 s where the first play passes into the
    // second.
    EXPECT_EQ(restart.writes.size(), 10u);

    EXPECT_TRUE(endless.IsActive());
    // 23 frames make 2.3 s: four full plays and 0.3 s of the fifth, which runs forward, so 0.3 /
    // 0.5 = 0.6.
    Step(13);
    EXPECT_NEAR(forever.value, 0.6f, 1e-4f);
    // An endless tween has no last play to jump to; killed with completion during a forward play,
    // it lands on that play's end, 1.
    endless.Kill(true);
    EXPECT_EQ(forever.value, 1.0f);
    EXPECT_FALSE(endless.IsActive());
}

// --- killing -----------------------------------------------------------------------------------

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
    Recorder stopped;
    int stoppedCompletions = 0;
    TweenHandle a = stopped.Tween(1.0f, 1.0f).OnComplete([&] { ++stoppedCompletions; });
    Recorder completed;
    int completedCompletions = 0;
    TweenHandle b = completed.Tween(1.0f, 1.0f).OnComplete([&] { ++completedCompletions; });
    Step(3);
    const float where = stopped.value;

    a.Kill();
    b.Kill(true);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(completed.value, 1.0f);
    EXPECT_EQ(completedCompletions, 1);

    // Far beyond the 1 s duration, so a tween that was still running would have written again and
    // completed.
    Step(20);
    a.Kill(true); // already dead: nothing
    b.Kill(true);
    EXPECT_EQ(stopped.value, where);
    EXPECT_EQ(stopped.writes.size(), 3u);
    EXPECT_EQ(stoppedCompletions, 0);
    EXPECT_EQ(completedCompletions, 1);
    // Three frames plus the one write made by Kill(true); the second kill added nothing.
    EXPECT_EQ(completed.writes.size(), 4u);
}

TEST_F(TweenTest, KillCompleteBeforeTheFirstFrameReadsTheStartAndWritesTheEnd) {
    Recorder rec;
    rec.value = 1.0f;
    TweenHandle tween = rec.Tween(2.0f, 1.0f).SetDelay(3.0f);
    // No frame has run and the 3 s delay is still ahead, yet the end must be written at once,
    // inside this call.
    tween.Kill(true);
    EXPECT_EQ(rec.writes, (std::vector<float>{2.0f}));
}

TEST_F(TweenTest, EmptyAndStaleHandlesDoNothing) {
    TweenHandle empty;
    EXPECT_FALSE(empty.IsActive());
    empty.Kill(true);
    // Setters on an empty handle have to return something chainable, so that callers need no check
    // before configuring a tween.
    empty.SetEase(Ease::Linear).OnComplete([] {});
    EXPECT_EQ(empty.Duration(), 0.0f);

    // A finished tween's slot is reused; its old handle must not reach the new tween.
    Recorder first;
    TweenHandle old = first.Tween(1.0f, 0.1f);
    Step(2);
    Recorder second;
    TweenHandle fresh = second.Tween(1.0f, 1.0f);
    // Needed for the rest of the test to mean anything: the two handles must share a slot for the
    // old one to have a chance of reaching the new tween.
    EXPECT_EQ(fresh.SlotInternal(), old.SlotInternal());
    old.Kill();
    // Had this reached the new tween, it would loop for ever and the last check, that it has
    // ended, would fail.
    old.SetLoops(-1);
    EXPECT_TRUE(fresh.IsActive());
    Step(10);
    EXPECT_EQ(second.value, 1.0f);
    EXPECT_FALSE(fresh.IsActive());
}

// --- clocks -------------------------------------------------------------------------------------

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotRealClockOnes) {
    Recorder scaled;
    TweenHandle a = scaled.Tween(1.0f, 1.0f).SetEase(Ease::Linear);
    Recorder real;
    TweenHandle b = real.Tween(1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    int scaledCalls = 0;
    int realCalls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++scaledCalls; });
    // The last argument selects the real clock, as SetUpdate(true) does for the tween above.
    Tweens::DelayedCall(
        0.5f, [&] { ++realCalls; }, true);

    Step(2);
    Engine::Time::TimeScale(0.0f);
    // Ten real frames have now passed, which finishes the real-clock tween and its call. The
    // scaled ones keep the 0.2 s they had before the freeze.
    Step(8);
    EXPECT_NEAR(scaled.value, 0.2f, 1e-5f);
    EXPECT_TRUE(a.IsActive());
    EXPECT_EQ(real.value, 1.0f);
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(realCalls, 1);

    Engine::Time::TimeScale(0.5f);
    // Each frame now adds 0.05 s of scaled time, and 16 * 0.05 = 0.8 is exactly what was left. The
    // scaled call needed only 0.3 s of that.
    Step(16);
    EXPECT_EQ(scaled.value, 1.0f) << "0.8 s left at half speed";
    EXPECT_EQ(scaledCalls, 1);
}

// --- kinds -------------------------------------------------------------------------------------

TEST_F(TweenTest, TransformTweensDriveTheirPropertyAndAxisTweensOnlyTheirAxis) {
    auto& object = world.CreateObject("thing");
    Engine::Transform& t = object.transform();
    t.LocalScale(Vec3{1.0f, 2.0f, 3.0f});
    Tweens::Move(t, Vec3{1.0f, 2.0f, 3.0f}, 0.5f);
    Tweens::ScaleY(t, 0.5f, 0.5f);
    // The delay makes this overlap the ScaleY tween from 0.2 to 0.5 s and outlast it. If either
    // wrote back a whole scale remembered from its start, it would undo the other's axis.
    Tweens::ScaleX(t, 4.0f, 0.5f).SetDelay(0.2f);
    Step(7);
    EXPECT_EQ(t.Position(), (Vec3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(t.LocalScale(), (Vec3{4.0f, 0.5f, 3.0f})) << "each axis tween left the other axes alone";
}

TEST_F(TweenTest, ColourAndVectorTweensInterpolateEveryComponent) {
    Engine::Rgba colour{1.0f, 1.0f, 1.0f, 1.0f};
    Tweens::Color([&] { return colour; }, [&](Engine::Rgba c) { colour = c; }, Engine::Rgba{1.0f, 0.0f, 0.0f, 0.5f},
                  1.0f)
        .SetEase(Ease::Linear);
    Engine::Vec2 offset{0.0f, 10.0f};
    Tweens::Vector2([&] { return offset; }, [&](Engine::Vec2 v) { offset = v; }, Engine::Vec2{10.0f, 0.0f}, 1.0f)
        .SetEase(Ease::Linear);
    // Halfway with a linear ease: green goes from 1 to 0.5, alpha from 1 to 0.75 on its way to
    // 0.5, and the two offsets meet at 5 from opposite sides.
    Step(5);
    EXPECT_NEAR(colour.g, 0.5f, 1e-5f);
    EXPECT_NEAR(colour.a, 0.75f, 1e-5f);
    EXPECT_NEAR(offset.x, 5.0f, 1e-4f);
    EXPECT_NEAR(offset.y, 5.0f, 1e-4f);
    Step(5);
    EXPECT_EQ(colour, (Engine::Rgba{1.0f, 0.0f, 0.0f, 0.5f}));
}

// An image-like widget with a fill amount, as the loading bar has.
struct Bar {
    float fill = 0.0f;
    std::vector<float> seen;
    float FillAmount() const { return fill; }
    // Stores the value unclamped, so seen holds exactly what the tween passed in.
    void FillAmount(float v) {
        fill = v;
        seen.push_back(v);
    }
};

TEST_F(TweenTest, FillStaysWithinZeroAndOneEvenWhenTheEaseOvershoots) {
    Bar bar;
    bar.fill = 0.5f;
    // Two ways to leave the range: the end value 3 is above 1, and OutBack runs past its end
    // before settling.
    Tweens::Fill(bar, 3.0f, 1.0f).SetEase(Ease::OutBack);
    Step(10);
    // Without a single write the loop below would pass without checking anything.
    ASSERT_FALSE(bar.seen.empty());
    for (float v : bar.seen) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    EXPECT_EQ(bar.fill, 1.0f);
}

TEST_F(TweenTest, PunchSwingsOutAndReturnsExactlyToTheOriginalScale) {
    struct Case {
        int vibrato;
        float elasticity;
        bool swingsBelow;
    };
    // One swing, or many with no elasticity, must stay on the outward side of the original scale.
    // Many swings with full elasticity must also go below it.
    for (const Case c : {Case{1, 1.0f, false}, Case{10, 0.0f, false}, Case{10, 1.0f, true}}) {
        SCOPED_TRACE(testing::Message() << "vibrato " << c.vibrato << " elasticity " << c.elasticity);
        auto& object = world.CreateObject("squish");
        Engine::Transform& t = object.transform();
        const Vec3 original{1.0f, 2.0f, 1.0f};
        t.LocalScale(original);
        int completions = 0;
        // The punch is an offset from the scale, not a target: on y it is 2 * 0.8 = 1.6, so the
        // furthest point is 3.6.
        Tweens::PunchScale(t, original * 0.8f, 0.5f, c.vibrato, c.elasticity).OnComplete([&] { ++completions; });
        float highest = 0.0f;
        float lowest = 10.0f;
        // 30 frames of 1/60 s cover the 0.5 s duration exactly, so the last one must restore the
        // scale.
        for (int i = 0; i < 30; ++i) {
            Step(1, 1.0f / 60.0f);
            highest = std::max(highest, t.LocalScale().y);
            lowest = std::min(lowest, t.LocalScale().y);
        }
        EXPECT_EQ(t.LocalScale(), original);
        EXPECT_EQ(completions, 1);
        // Sampled once per frame, so the true peak may fall between two frames. That is why 90 %
        // of the punch, 2 + 1.44 = 3.44, is enough.
        EXPECT_GT(highest, 2.0f + 1.6f * 0.9f) << "swings out by nearly the whole punch";
        EXPECT_LE(highest, 2.0f + 1.6f + 1e-4f);
        if (c.swingsBelow) {
            EXPECT_LT(lowest, 2.0f - 0.5f);
        } else {
            EXPECT_GE(lowest, 2.0f - 1e-5f);
        }
    }
}

// --- delayed calls ------------------------------------------------------------------------------

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTimeAndCanBeCancelledOrForced) {
    int calls = 0;
    TweenHandle call = Tweens::DelayedCall(0.3f, [&] { ++calls; });
    Step(2);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(call.IsActive());
    Step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(call.IsActive());
    Step(5);
    EXPECT_EQ(calls, 1);

    int cancelled = 0;
    Tweens::DelayedCall(0.1f, [&] { ++cancelled; }).Kill();
    int forced = 0;
    // Kill(true) runs the callback inside the call; the count is checked before another frame
    // passes.
    Tweens::DelayedCall(10.0f, [&] { ++forced; }).Kill(true);
    EXPECT_EQ(forced, 1);
    // Goes past the cancelled call's 0.1 s, and would also show a forced call firing a second
    // time.
    Step(3);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(forced, 1);
}

// --- errors ------------------------------------------------------------------------------------

TEST_F(TweenTest, ThrowingCallbacksAreLoggedAndTheFrameGoesOn) {
    int setterCalls = 0;
    TweenHandle bad = Tweens::Float([] { return 0.0f; },
                                    [&](float) {
                                        // Counted before the throw, so a setter called again in a
                                        // later frame would be noticed.
                                        ++setterCalls;
                                        throw std::runtime_error("broken setter");
                                    },
                                    1.0f, 1.0f);
    Recorder good;
    good.Tween(1.0f, 0.2f).OnComplete([] { throw std::runtime_error("broken on-complete"); });
    // The setter throws in the first frame and the 0.2 s tween completes in the second, which
    // fixes the order of the two errors. The good tween reaching 1 shows that the first exception
    // did not stop the others.
    Step(5);
    EXPECT_EQ(setterCalls, 1) << "a throwing setter kills its tween instead of failing every frame";
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(good.value, 1.0f);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("broken setter"), std::string::npos);
    EXPECT_NE(errors[1].find("broken on-complete"), std::string::npos);
}

// Uses plain TEST because the fixture always brings a tween system. The log capture is therefore
// set up and restored by hand.
TEST(TweenWithoutSystem, MakingATweenInAWorldWithoutATweenSystemLogsAndDoesNothing) {
    std::vector<std::string> errors;
    auto previous = Engine::Log::SetSink([&](Engine::LogLevel level, Engine::LogCategory, std::string_view text) {
        if (level == Engine::LogLevel::Error) errors.push_back(std::string(text));
    });
    {
        // The inner scope ends the world while the sink is still in place, so anything logged in
        // its teardown is captured too. The sink refers to the local errors and is put back before
        // that goes away.
        Engine::World world;
        float value = 0.0f;
        TweenHandle tween = Tweens::Float(&value, 1.0f, 0.1f);
        Engine::TweenSequence seq = Tweens::Sequence().Append(tween).AppendInterval(1.0f);
        world.RunFrames(3);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_FALSE(seq.IsActive());
        EXPECT_EQ(value, 0.0f);
    }
    Engine::Log::SetSink(previous);
    // Two errors for the whole block: the chained calls on empty handles and the three frames must
    // not each add their own.
    EXPECT_EQ(errors.size(), 2u);
}

} // namespace
