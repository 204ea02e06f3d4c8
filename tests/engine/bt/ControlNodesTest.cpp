// Semantics of the composites and decorators, watched through the calls they make.
#include "BtTestSupport.h"

#include <string>
#include <vector>

namespace {

using namespace BtTest;

// A condition traces its key with a question mark when asked, so the trace shows both the order of
// the calls and where the sequence stopped: "c?" is missing after b fails.
TEST_F(TreeTest, SequenceStopsAtTheFirstFailureAndSucceedsWhenAllSucceed) {
    MakeBody(R"(<Sequence><Cond key="a"/><Cond key="b"/><Cond key="c"/></Sequence>)");
    bot.flags = {{"a", true}, {"b", false}, {"c", true}};
    EXPECT_EQ(TickTrace(), (Trace{"a?", "b?"}));
    EXPECT_EQ(last, Status::Failure);
    bot.flags["b"] = true;
    EXPECT_EQ(TickTrace(), (Trace{"a?", "b?", "c?"}));
    EXPECT_EQ(last, Status::Success);
}

TEST_F(TreeTest, FallbackStopsAtTheFirstSuccessAndFailsWhenAllFail) {
    MakeBody(R"(<Fallback><Cond key="a"/><Cond key="b"/><Cond key="c"/></Fallback>)");
    bot.flags = {{"a", false}, {"b", true}};
    EXPECT_EQ(TickTrace(), (Trace{"a?", "b?"}));
    EXPECT_EQ(last, Status::Success);
    bot.flags["b"] = false;
    // The flag for c was never set, and an unset flag reads as false.
    EXPECT_EQ(TickTrace(), (Trace{"a?", "b?", "c?"}));
    EXPECT_EQ(last, Status::Failure);
}

// With ticks="2" the action counts to 1 on its first tick and to 2 on its second, then succeeds on
// its third. The sequence goes on to b within that same third tick.
TEST_F(TreeTest, SequenceResumesItsRunningChildAndTheRootStartsOverAfterFinishing) {
    MakeBody(R"(<Sequence><Cond key="a"/><Act key="x" ticks="2" succeed="true"/><Cond key="b"/></Sequence>)");
    bot.flags = {{"a", true}, {"b", true}};
    EXPECT_EQ(TickTrace(), (Trace{"a?", "x+"}));
    EXPECT_EQ(last, Status::Running);
    EXPECT_EQ(TickTrace(), (Trace{"x"})) << "the condition before the running action is not asked again";
    EXPECT_EQ(TickTrace(), (Trace{"x", "b?"}));
    EXPECT_EQ(last, Status::Success);
    EXPECT_EQ(TickTrace(), (Trace{"a?", "x+"})) << "a finished root starts a fresh run";
}

// Unlike the plain sequence, this one asks the condition again before each resumed tick of the
// action. Five ticks are more than the test uses, so the action can end only by being halted.
TEST_F(TreeTest, ReactiveSequenceAsksItsConditionsEveryTickAndHaltsTheActionWhenOneFails) {
    MakeBody(R"(<ReactiveSequence><Cond key="a"/><Act key="x" ticks="5" succeed="true"/></ReactiveSequence>)");
    bot.flags["a"] = true;
    EXPECT_EQ(TickTrace(), (Trace{"a?", "x+"}));
    EXPECT_EQ(TickTrace(), (Trace{"a?", "x"}));
    bot.flags["a"] = false;
    EXPECT_EQ(TickTrace(), (Trace{"a?"}));
    EXPECT_EQ(last, Status::Failure);
    EXPECT_EQ(tree->Root().Children()[1]->LastStatus(), Status::Idle) << "the running action was halted";
    bot.flags["a"] = true;
    EXPECT_EQ(TickTrace(), (Trace{"a?", "x+"})) << "the halted action starts afresh";
}

// The wait is never given an outcome, so it runs until the condition before it succeeds and it is
// halted.
TEST_F(TreeTest, ReactiveFallbackHaltsTheRunningFallbackWhenAnEarlierChildSucceeds) {
    MakeBody(R"(<ReactiveFallback><Cond key="safe"/><Wait key="w"/></ReactiveFallback>)");
    EXPECT_EQ(TickTrace(), (Trace{"safe?", "w+"}));
    EXPECT_EQ(TickTrace(), (Trace{"safe?", "w"}));
    bot.flags["safe"] = true;
    EXPECT_EQ(TickTrace(), (Trace{"safe?"}));
    EXPECT_EQ(last, Status::Success);
    EXPECT_EQ(tree->Root().Children()[1]->LastStatus(), Status::Idle);
}

// Parallel over three actions that end when the test says so.
struct ParallelCase {
    const char* label;
    // Pasted into the Parallel tag as it stands.
    const char* attributes;
    // Per tick: results to hand out before the tick ("a=S b=F"), the expected status, and
    // which children the tick called.
    struct Step {
        const char* results;
        Status expected;
        Trace called;
    };
    std::vector<Step> steps;
};

class ParallelTest : public TreeTest, public ::testing::WithParamInterface<ParallelCase> {};

TEST_P(ParallelTest, FinishesWhenAThresholdIsReached) {
    const ParallelCase& c = GetParam();
    MakeBody(std::string("<Parallel ") + c.attributes + R"(><Wait key="a"/><Wait key="b"/><Wait key="c"/></Parallel>)");
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const auto& step = c.steps[i];
        const std::string results = step.results;
        // Each entry is three characters and a space, hence the stride of 4: "a=S b=F" is read at
        // 0 and at 4. Any letter other than S counts as a failure.
        for (std::size_t p = 0; p + 3 <= results.size(); p += 4) {
            // Outcomes stay set for the following ticks. A finished child is left out of later
            // calls because the parallel remembers its result, not because its outcome is gone.
            bot.outcomes[results.substr(p, 1)] = results[p + 2] == 'S' ? Status::Success : Status::Failure;
        }
        EXPECT_EQ(TickTrace(), step.called) << "tick " << i + 1;
        EXPECT_EQ(last, step.expected) << "tick " << i + 1;
    }
    // Children still running when a threshold is reached must be halted, such as b when a and c
    // supply the two successes needed.
    if (IsFinished(last)) {
        for (const Engine::BT::Node* child : tree->Root().Children()) {
            EXPECT_NE(child->LastStatus(), Status::Running) << "no child runs on once the parallel finished";
        }
    }
}

// The thresholds are checked after each child, not at the end of the tick: when b wins the race, c
// is no longer called in that tick. With three successes needed, the failure of a leaves at most
// two, so the parallel fails at once although failure_count="-1" lets a failure pass in the race.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, ParallelTest,
    ::testing::Values(
        ParallelCase{"AllMustSucceedByDefault",
                     "",
                     {{"", Status::Running, {"a+", "b+", "c+"}},
                      {"a=S", Status::Running, {"a", "b", "c"}},
                      {"b=S", Status::Running, {"b", "c"}},
                      {"c=S", Status::Success, {"c"}}}},
        ParallelCase{"OneFailureFailsByDefault",
                     "",
                     {{"", Status::Running, {"a+", "b+", "c+"}}, {"b=F", Status::Failure, {"a", "b"}}}},
        ParallelCase{"TwoSuccessesOfThree",
                     R"(success_count="2")",
                     {{"a=S", Status::Running, {"a+", "b+", "c+"}}, {"c=S", Status::Success, {"b", "c"}}}},
        ParallelCase{"FirstSuccessWinsTheRace",
                     R"(success_count="1" failure_count="-1")",
                     {{"a=F", Status::Running, {"a+", "b+", "c+"}}, {"b=S", Status::Success, {"b"}}}},
        ParallelCase{"FailsAsSoonAsSuccessCannotBeReached",
                     R"(success_count="3" failure_count="-1")",
                     {{"", Status::Running, {"a+", "b+", "c+"}}, {"a=F", Status::Failure, {"a"}}}},
        ParallelCase{"TwoFailuresNeeded",
                     R"(success_count="1" failure_count="2")",
                     {{"a=F", Status::Running, {"a+", "b+", "c+"}}, {"c=F", Status::Failure, {"b", "c"}}}}),
    [](const auto& param) { return std::string(param.param.label); });

// Both children succeed in the first tick, which reaches the threshold of 2. Had the parallel kept
// those results, the second run would have called neither.
TEST_F(TreeTest, ParallelStartsEveryChildAgainOnItsNextRun) {
    MakeBody(R"(<Parallel success_count="2"><Cond key="a"/><Wait key="w"/></Parallel>)");
    bot.flags["a"] = true;
    bot.outcomes["w"] = Status::Success;
    EXPECT_EQ(TickTrace(), (Trace{"a?", "w+"}));
    EXPECT_EQ(last, Status::Success);
    EXPECT_EQ(TickTrace(), (Trace{"a?", "w+"})) << "results of the last run do not count in the new one";
}

// Decorators around a child that succeeds, fails or keeps running.
struct DecoratorCase {
    const char* decorator;
    Status childResult;
    Status expected;
};

class DecoratorTest : public TreeTest, public ::testing::WithParamInterface<DecoratorCase> {};

TEST_P(DecoratorTest, ChangesTheFinishedResultOfItsChild) {
    const DecoratorCase& c = GetParam();
    // Builds, for example, <Inverter><Wait key="w"/></Inverter>.
    MakeBody(std::string("<") + c.decorator + R"(><Wait key="w"/></)" + c.decorator + ">");
    // A wait without an outcome keeps running, so for Running nothing is set.
    if (c.childResult != Status::Running) bot.outcomes["w"] = c.childResult;
    tree->Tick();
    EXPECT_EQ(tree->LastStatus(), c.expected);
}

// A running child shows through as Running under each decorator here. Only finished results are
// changed, and KeepRunningUntilFailure turns a success into Running.
INSTANTIATE_TEST_SUITE_P(Results, DecoratorTest,
                         ::testing::Values(DecoratorCase{"Inverter", Status::Success, Status::Failure},
                                           DecoratorCase{"Inverter", Status::Failure, Status::Success},
                                           DecoratorCase{"Inverter", Status::Running, Status::Running},
                                           DecoratorCase{"ForceSuccess", Status::Failure, Status::Success},
                                           DecoratorCase{"ForceSuccess", Status::Running, Status::Running},
                                           DecoratorCase{"ForceFailure", Status::Success, Status::Failure},
                                           DecoratorCase{"ForceFailure", Status::Running, Status::Running},
                                           DecoratorCase{"KeepRunningUntilFailure", Status::Success, Status::Running},
                                           DecoratorCase{"KeepRunningUntilFailure", Status::Failure, Status::Failure}));

// AlwaysSuccess lets the sequence reach the fallback, and AlwaysFailure makes the fallback try the
// condition. Its unset flag fails, and with it the fallback and the sequence.
TEST_F(TreeTest, FixedLeavesGiveTheirResult) {
    MakeBody(R"(<Sequence><AlwaysSuccess/><Fallback><AlwaysFailure/><Cond key="a"/></Fallback></Sequence>)");
    EXPECT_EQ(TickTrace(), (Trace{"a?"}));
    EXPECT_EQ(last, Status::Failure);
}

TEST_F(TreeTest, RepeatRunsAChildThatFinishesAtOnceNumCyclesTimesInOneTick) {
    MakeBody(R"(<Repeat num_cycles="3"><Cond key="a"/></Repeat>)");
    bot.flags["a"] = true;
    EXPECT_EQ(TickTrace(), (Trace{"a?", "a?", "a?"}));
    EXPECT_EQ(last, Status::Success);
    // The previous run finished, so this is the first cycle of a new one, and its failure ends the
    // repeat without a second try.
    bot.flags["a"] = false;
    EXPECT_EQ(TickTrace(), (Trace{"a?"})) << "a failed cycle fails the repeat";
    EXPECT_EQ(last, Status::Failure);
}

TEST_F(TreeTest, RepeatStartsEachCycleOfAnActionAsAFreshRun) {
    MakeBody(R"(<Repeat num_cycles="2"><Act key="x" ticks="1" succeed="true"/></Repeat>)");
    EXPECT_EQ(TickTrace(), (Trace{"x+"}));
    EXPECT_EQ(TickTrace(), (Trace{"x", "x+"})) << "the second cycle starts in the tick the first ends";
    // The action keeps its count in its item slot. If the second cycle had inherited the count of
    // 1, it would have succeeded at once and ended the repeat in this tick.
    EXPECT_EQ(last, Status::Running);
    EXPECT_EQ(TickTrace(), (Trace{"x"}));
    EXPECT_EQ(last, Status::Success);
}

// The condition finishes as soon as it is called, so a repeat without end that began the next
// cycle in the same tick would never return.
TEST_F(TreeTest, RepeatForeverRunsOneCyclePerTick) {
    MakeBody(R"(<Repeat num_cycles="-1"><Cond key="a"/></Repeat>)");
    bot.flags["a"] = true;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(TickTrace(), (Trace{"a?"}));
        EXPECT_EQ(last, Status::Running);
    }
}

// The first attempt spans two ticks. Once the outcome is a failure, that attempt ends and the
// second and third fail on their starting ticks, using up all three within one tick.
TEST_F(TreeTest, RetryUntilSuccessfulTriesAgainUpToNumAttempts) {
    MakeBody(R"(<RetryUntilSuccessful num_attempts="3"><Wait key="w"/></RetryUntilSuccessful>)");
    EXPECT_EQ(TickTrace(), (Trace{"w+"}));
    bot.outcomes["w"] = Status::Failure;
    EXPECT_EQ(TickTrace(), (Trace{"w", "w+", "w+"})) << "each retry is a fresh run in the same tick";
    EXPECT_EQ(last, Status::Failure);
    // The retry finished in the last tick, so the attempts are counted from the start again.
    bot.outcomes["w"] = Status::Success;
    EXPECT_EQ(TickTrace(), (Trace{"w+"}));
    EXPECT_EQ(last, Status::Success);
}

// In contrast to a counted Repeat, a success here ends the tick: the second trace holds "x" alone,
// without the "x+" of a new cycle.
TEST_F(TreeTest, KeepRunningUntilFailureRestartsItsChildOnEverySuccess) {
    MakeBody(R"(<KeepRunningUntilFailure><Act key="x" ticks="1" succeed="true"/></KeepRunningUntilFailure>)");
    EXPECT_EQ(TickTrace(), (Trace{"x+"}));
    EXPECT_EQ(TickTrace(), (Trace{"x"}));
    EXPECT_EQ(last, Status::Running);
    EXPECT_EQ(TickTrace(), (Trace{"x+"})) << "the next cycle starts on the next tick";
}

TEST_F(TreeTest, SubTreeRunsTheReferencedTreeInPlaceWithItsOwnNodesPerUse) {
    Make(R"(<root main_tree_to_execute="Main">
      <BehaviorTree ID="Main">
        <Sequence><Cond key="a"/><SubTree ID="Step"/><SubTree ID="Step"/><Cond key="b"/></Sequence>
      </BehaviorTree>
      <BehaviorTree ID="Step"><Act key="x" ticks="1" succeed="true"/></BehaviorTree>
    </root>)");
    bot.flags = {{"a", true}, {"b", true}};
    EXPECT_EQ(TickTrace(), (Trace{"a?", "x+"}));
    EXPECT_EQ(TickTrace(), (Trace{"x", "x+"})) << "the second use is a node of its own, starting fresh";
    EXPECT_EQ(TickTrace(), (Trace{"x", "b?"}));
    EXPECT_EQ(last, Status::Success);
    // The sequence, two conditions, two SubTree nodes and an action under each of those: 1 + 2 + 2
    // + 2 = 7.
    EXPECT_EQ(tree->NodeCount(), 7u);
}

// Two ticks leave the action in the middle of its run. Without the reset, the next tick would
// resume it and trace only "x".
TEST_F(TreeTest, ResetHaltsTheRunningBranchSoTheNextTickStartsAfresh) {
    MakeBody(R"(<Sequence><Cond key="a"/><Act key="x" ticks="3" succeed="true"/></Sequence>)");
    bot.flags["a"] = true;
    TickTrace();
    TickTrace();
    tree->Reset();
    EXPECT_EQ(tree->LastStatus(), Status::Idle);
    EXPECT_EQ(TickTrace(), (Trace{"a?", "x+"}));
}

TEST_F(TreeTest, DumpShowsEveryNodeWithItsStatusAndMarksResultsOfEarlierTicks) {
    MakeBody(R"(<Sequence name="Chase"><Fallback><Cond key="a"/><Cond key="b"/></Fallback><Wait key="w" name="Hold"/>
             </Sequence>)");
    bot.flags["b"] = true;
    tree->Tick();
    // A node is shown by its name attribute or, without one, by its tag, and is indented two
    // spaces per level.
    EXPECT_EQ(tree->Dump(),
              "Chase [Running]\n  Fallback [Success]\n    Cond [Failure]\n    Cond [Success]\n  Hold [Running]\n");
    // The second tick resumes the wait and finishes the root without asking the fallback again.
    bot.outcomes["w"] = Status::Success;
    tree->Tick();
    // In the third tick a succeeds, so the fallback does not reach b. The success shown for b
    // dates from the first tick, hence the "earlier" mark.
    bot.flags["a"] = true;
    tree->Tick();
    EXPECT_EQ(tree->Dump(), "Chase [Success]\n  Fallback [Success]\n    Cond [Success]\n    Cond [Success, earlier]\n"
                            "  Hold [Success]\n");
}

} // namespace
