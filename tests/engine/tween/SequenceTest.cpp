/*
 * Checks tween sequences by stepping a world in fixed frames and comparing what ran, in which
 * frame and in what order. Tests build a sequence, often with callbacks from Note, advance it with
 * Run or Step, and then compare the log or the tweened values. Run and Note share the frame
 * counter, which ties a log entry to the frame that fired it. Where those numbers matter, time has
 * to pass through Run, because Step alone leaves the counter as it was.
 */
#include "TweenFixture.h"

#include <string>
#include <utility>

namespace {

using Engine::Ease;
using Engine::Rgba;
using Engine::TweenHandle;
using Engine::TweenSequence;
using Engine::Vec3;
namespace Tweens = Engine::Tweens;
using TweenTesting::TweenTest;

using Log = std::vector<std::pair<int, std::string>>;

class SequenceTest : public TweenTest {
protected:
    /// Runs frames of 0.1 s, numbering them from 1, until `frames` have run.
    void Run(int frames, float seconds = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so callbacks fired in the first frame log 1 and not 0.
            ++frame;
            Step(1, seconds);
        }
    }
    std::function<void()> Note(std::string what) {
        // The frame number is read when the callback fires, not when Note is called. The callback
        // holds this, so it must not be called after the fixture is gone.
        return [this, what] { log.emplace_back(frame, what); };
    }
    int frame = 0;
    Log log;
};

TEST_F(SequenceTest, PartsRunAtTheirInsertTimesInTimeOrderThenTheSequenceCompletes) {
    float value = 0.0f;
    TweenSequence seq = Tweens::Sequence();
    seq.InsertCallback(0.3f, Note("callback at 0.3"));
    seq.InsertCallback(0.1f, Note("callback at 0.1"));
    seq.InsertCallback(0.1f, Note("second callback at 0.1"));
    seq.Insert(0.2f, Tweens::Float(&value, 1.0f, 0.2f).OnComplete(Note("tween 0.2..0.4 done")));
    // The end so far is the tween's, 0.2 + 0.2 = 0.4, so this lands there, behind the tween's own
    // completion.
    seq.AppendCallback(Note("callback at the end, 0.4"));
    // Nothing plays in the interval, but it moves the end to 0.4 + 0.2 = 0.6, so completion falls
    // in frame 6 and not in frame 4.
    seq.AppendInterval(0.2f);
    seq.OnComplete(Note("sequence done"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.6f);

    Run(2);
    EXPECT_EQ(value, 0.0f) << "the tween waits for its place in the sequence";
    // Ten frames in all, four more than the sequence needs, so a part that fired again after the
    // end would show in the log.
    Run(8);
    EXPECT_EQ(log, (Log{{1, "callback at 0.1"},
                        {1, "second callback at 0.1"},
                        {3, "callback at 0.3"},
                        {4, "tween 0.2..0.4 done"},
                        {4, "callback at the end, 0.4"},
                        {6, "sequence done"}}));
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, AFrameThatCrossesSeveralPartsRunsThemInTimeOrder) {
    float value = 0.0f;
    TweenSequence seq = Tweens::Sequence();
    seq.InsertCallback(0.3f, Note("at 0.3"));
    seq.Insert(0.25f, Tweens::Float(&value, 1.0f, 0.0f).OnComplete(Note("zero-length tween at 0.25")));
    seq.InsertCallback(0.1f, Note("at 0.1"));
    seq.OnComplete(Note("done"));
    // The latest part sits at 0.3, so this one frame reaches all three parts and the end. They
    // were added as 0.3, 0.25, 0.1, so running them in insertion order would give a different log.
    Run(1, 0.3f);
    EXPECT_EQ(log, (Log{{1, "at 0.1"}, {1, "zero-length tween at 0.25"}, {1, "at 0.3"}, {1, "done"}}));
}

TEST_F(SequenceTest, AppendFollowsTheEndAndJoinStartsWithThePartAddedLast) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    TweenSequence seq = Tweens::Sequence()
                            .Append(Tweens::Float(&a, 1.0f, 0.5f).SetEase(Ease::Linear))
                            .Join(Tweens::Float(&b, 1.0f, 0.3f).SetEase(Ease::Linear))
                            .Append(Tweens::Float(&c, 1.0f, 0.2f).SetEase(Ease::Linear).SetDelay(0.1f));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.8f);
    // At 0.2 s the first tween is at 0.2 / 0.5 = 0.4 and the joined one at 0.2 / 0.3 = 2/3.
    Run(2);
    EXPECT_NEAR(a, 0.4f, 1e-5f);
    EXPECT_NEAR(b, 2.0f / 3.0f, 1e-5f) << "joined: starts at 0 with the first";
    // At 0.7 s the last tween, which began at 0.5 + 0.1 = 0.6, is at 0.1 / 0.2 = 0.5.
    Run(5);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_NEAR(c, 0.5f, 1e-5f) << "appended at 0.5, plus its own delay of 0.1";
    Run(1);
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, AZeroLengthPartSetsTheValueTheNextPartStartsFrom) {
    // The rise of a wave: set the height scale to 0.1 at once, then scale it to 1.
    auto& wave = world.CreateObject("wave");
    Engine::Transform& t = wave.transform();
    int done = 0;
    TweenSequence seq;
    DuringUpdate([&] {
        seq = Tweens::Sequence();
        seq.Insert(0.0f, Tweens::ScaleY(t, 0.1f, 0.0f));
        // Shares its start time with the part above, so it must read its start value after 0.1 has
        // been written. Starting from the scale the object had before would fail the check at 0.2
        // s.
        seq.Insert(0.0f, Tweens::ScaleY(t, 1.0f, 0.5f));
        seq.OnComplete([&] { ++done; });
    });
    EXPECT_EQ(t.LocalScale().y, 0.1f) << "set in the frame the sequence was made";
    // 0.2 s of 0.5 s is a progress of 0.4. No ease was set, so OutQuad is expected: 1 - 0.6 * 0.6
    // = 0.64, and 0.1 + 0.9 * 0.64 = 0.676.
    Step(2);
    EXPECT_NEAR(t.LocalScale().y, 0.1f + 0.9f * Engine::Evaluate(Ease::OutQuad, 0.4f), 1e-5f);
    Step(3);
    EXPECT_EQ(t.LocalScale(), (Vec3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, KillWithCompleteSendsEveryPartToItsEndInTimeOrder) {
    // A bumper's pulse: swell and tint at 0, back at 0.25.
    auto& bumper = world.CreateObject("bumper");
    Engine::Transform& t = bumper.transform();
    Rgba colour{0.0f, 0.0f, 1.0f, 1.0f};
    const Rgba normal = colour;
    const Rgba touched{1.0f, 0.0f, 0.0f, 1.0f};
    auto tint = [&](Rgba to) {
        return Tweens::Color([&] { return colour; }, [&](Rgba c) { colour = c; }, to, 0.25f).SetLink(bumper);
    };
    auto pulse = [&] {
        // Read while the sequence is being built, before the swell moves the scale, so the part at
        // 0.25 has the resting size to return to.
        const Vec3 s = t.LocalScale();
        return Tweens::Sequence()
            .Insert(0.0f, Tweens::Scale(t, Vec3{1.5f}, 0.25f))
            .Insert(0.0f, tint(touched))
            .Insert(0.25f, Tweens::Scale(t, s, 0.25f))
            .Insert(0.25f, tint(normal))
            .InsertCallback(0.4f, Note("late callback"));
    };

    TweenSequence first = pulse().OnComplete(Note("completed"));
    Run(1);
    EXPECT_GT(t.LocalScale().x, 1.0f);
    // The swell is unfinished here and the return parts have not begun. Ending at the resting
    // scale and colour needs time order: the return parts must write last. No frame passes during
    // the kill, so both callbacks log frame 1.
    first.Kill(true);
    EXPECT_EQ(t.LocalScale(), Vec3{1.0f});
    EXPECT_EQ(colour, normal);
    EXPECT_EQ(log, (Log{{1, "late callback"}, {1, "completed"}}));

    // Killed without completing: it stays where it is and is never written again.
    TweenSequence second = pulse().OnComplete(Note("never"));
    // 0.3 s lies inside the return parts, which run from 0.25 to 0.5, and before the callback at
    // 0.4. The values are caught in between, where a later write would change them.
    Run(3);
    const Vec3 where = t.LocalScale();
    const Rgba tinted = colour;
    second.Kill();
    Run(5);
    EXPECT_EQ(t.LocalScale(), where);
    EXPECT_EQ(colour, tinted);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SequenceTest, PartsRunOnlyInsideTheSequenceAndOnItsClock) {
    float value = 0.0f;
    TweenHandle part = Tweens::Float(&value, 1.0f, 0.2f).SetEase(Ease::Linear).SetUpdate(false);
    TweenSequence seq = Tweens::Sequence().Append(part).SetDelay(0.3f).SetUpdate(true);
    Engine::Time::TimeScale(0.5f);
    // Three real frames use up exactly the 0.3 s delay. On the scaled clock only 0.15 s would have
    // passed.
    Run(3);
    EXPECT_EQ(value, 0.0f) << "the part does not run on its own (it would be at 0.75 by now)";
    EXPECT_TRUE(part.IsActive());
    part.Kill(true); // refused: the sequence owns it
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(value, 0.0f);
    Run(1);
    EXPECT_NEAR(value, 0.5f, 1e-5f) << "the sequence follows the real clock, and so do its parts";
    Run(1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(part.IsActive());
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, NestedSequencesPlayTheirPartsAtTheirPlace) {
    float inner = 0.0f;
    float outer = 0.0f;
    TweenSequence child = Tweens::Sequence()
                              .AppendInterval(0.1f)
                              .Append(Tweens::Float(&inner, 1.0f, 0.1f))
                              .AppendCallback(Note("inner end"));
    Tweens::Sequence().Append(Tweens::Float(&outer, 1.0f, 0.2f)).Append(child).OnComplete(Note("outer end"));
    // The child begins at 0.2 and spends its first 0.1 s on its interval, so at 0.3 its tween is
    // only at its start. Both sequences then end at 0.4, the inner one first.
    Run(3);
    EXPECT_EQ(outer, 1.0f);
    EXPECT_EQ(inner, 0.0f);
    Run(1);
    EXPECT_EQ(inner, 1.0f);
    EXPECT_EQ(log, (Log{{4, "inner end"}, {4, "outer end"}}));
}

TEST_F(SequenceTest, ChangesThatWouldBreakASequenceAreRefused) {
    float value = 0.0f;
    TweenSequence started = Tweens::Sequence().Append(Tweens::Float(&value, 1.0f, 1.0f));
    TweenHandle playing = Tweens::Float(&value, 1.0f, 1.0f);
    // Starts the two made above. Those made below have seen no frame yet, so their refusals have
    // other causes.
    Run(1);
    TweenSequence fresh = Tweens::Sequence();
    TweenHandle loose = Tweens::Float(&value, 1.0f, 1.0f);
    TweenSequence other = Tweens::Sequence().Append(loose);

    struct Case {
        const char* what;
        std::function<void()> act;
    };
    // The cases run in order, and most act on the same fresh sequence, so a part wrongly accepted
    // by one still counts in the duration check below.
    const Case cases[] = {
        {"a sequence that has started", [&] { started.Append(Tweens::DelayedCall(1.0f, [] {})); }},
        {"a tween that has started", [&] { fresh.Append(playing); }},
        {"a tween already in a sequence", [&] { fresh.Append(loose); }},
        {"a sequence into itself", [&] { fresh.Append(fresh); }},
        {"an endless tween is played once", [&] { fresh.Append(Tweens::Float(&value, 2.0f, 0.5f).SetLoops(-1)); }},
        {"an ease on a sequence", [&] { fresh.SetEase(Ease::OutBack); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = errors.size();
        c.act();
        EXPECT_EQ(errors.size(), before + 1);
    }
    EXPECT_TRUE(playing.IsActive()) << "a refused tween keeps running on its own";
    // Only the endless tween was added, as a single play of 0.5 s; the refused parts contributed
    // no time.
    EXPECT_FLOAT_EQ(fresh.Duration(), 0.5f);
    EXPECT_TRUE(other.IsActive());
}

} // namespace
