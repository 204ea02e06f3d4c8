/*
 * Builds small animator controllers, in code or in one case from JSON text, puts an Animator on a
 * new object in the fixture's world and checks its states, parameters, callbacks and log messages
 * as frames go by. Chain supplies the three-state controller many of the tests start from, and
 * Make attaches a controller to an object. Times are counted in frames of 1/60 s, so 30 steps are
 * half a second. A parameter write is acted on by the next step, whereas Play switches state
 * inside the call. Tests that touch the time scale or the behaviour registry put them back before
 * they end.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/WorldFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Animator;
using Engine::AnimatorConditionMode;
using Engine::AnimatorController;
using Engine::AnimatorStateInfo;

// Writes "enter X" / "exit X" for every state callback of an animator, behaviours and
// callback lists alike, so the order of the two kinds can be checked too.
class Recorder : public Engine::StateMachineBehaviour {
public:
    // The log is held by reference, so it must outlive the recorder. Sharing one list between
    // several recorders and listeners is what makes their relative order visible.
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& s) override {
        log_.push_back("enter " + std::string(s.name));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& s) override { log_.push_back("exit " + std::string(s.name)); }

private:
    std::vector<std::string>& log_;
};

class AnimatorTest : public EngineTest::WorldTest {
protected:
    /// A (1 s) --trigger Go--> B (0.5 s) --exit time 1--> C (1 s, looping).
    static std::shared_ptr<AnimatorController> Chain() {
        // No call marks a default state: animators in these tests start in the first state added,
        // here A.
        auto c = std::make_shared<AnimatorController>("chain");
        c->AddTrigger("Go");
        c->AddState("A", 1.0f);
        c->AddState("B", 0.5f);
        c->AddState("C", 1.0f, true);
        c->AddTransition("A", "B").When("Go");
        // Exit time counts in lengths of the state, so 1 means all 0.5 s of B, or 30 frames. With
        // no condition beside it, time alone leads on to C.
        c->AddTransition("B", "C").ExitTime(1.0f);
        return c;
    }

    // The controller is shared and const, so a test can keep its own handle to it or give one
    // controller to two animators, each with its own parameter values.
    Animator& Make(std::shared_ptr<const AnimatorController> controller) {
        auto& animator = world.CreateObject("animated").AddComponent<Animator>();
        animator.Controller(std::move(controller));
        return animator;
    }

    std::string State(const Animator& a) const { return std::string(a.CurrentStateName()); }
};

TEST_F(AnimatorTest, TriggerLeadsFromAThroughBToCAtBsExitTime) {
    Animator& a = Make(Chain());
    Step(10);
    EXPECT_EQ(State(a), "A") << "no trigger, no transition";
    a.SetTrigger("Go");
    // This frame only takes the transition and leaves B at time 0. The 30 frames that B needs are
    // all counted after it.
    Step();
    EXPECT_EQ(State(a), "B");
    EXPECT_FALSE(a.IsTriggerSet("Go")) << "the transition consumed its trigger";
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("B"));
    // B lasts 0.5 s: 29 frames are not enough, the 30th reaches normalized time 1.
    Step(29);
    EXPECT_EQ(State(a), "B");
    Step();
    EXPECT_EQ(State(a), "C");
}

TEST_F(AnimatorTest, ExitCallbacksOfTheOldStateRunBeforeEnterCallbacksOfTheNew) {
    Animator& a = Make(Chain());
    // A is already the current state, but its enter callbacks wait for the first step, so
    // behaviours and listeners added before that step still hear them.
    a.AddStateBehaviour<Recorder>("A", calls);
    a.AddStateBehaviour<Recorder>("B", calls);
    a.AddStateBehaviour<Recorder>("C", calls);
    a.onStateExit.AddListener(
        [this](const AnimatorStateInfo& s) { calls.push_back("list exit " + std::string(s.name)); });
    a.onStateEnter.AddListener(
        [this](const AnimatorStateInfo& s) { calls.push_back("list enter " + std::string(s.name)); });
    Step();
    a.SetTrigger("Go");
    // The first of the 31 frames goes from A to B, and the other 30 play B's 0.5 s and end in C.
    Step(31);
    // For each switch the order is the old state's behaviours, the exit list, the new state's
    // behaviours, then the enter list.
    EXPECT_EQ(calls, (std::vector<std::string>{"enter A", "list enter A", "exit A", "list exit A", "enter B",
                                               "list enter B", "exit B", "list exit B", "enter C", "list enter C"}));
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndDoNotReenterTheirTargetUnlessAllowed) {
    auto c = std::make_shared<AnimatorController>("any");
    c->AddBool("IsInWater");
    c->AddTrigger("Kill");
    c->AddState("Locomotion", 1.0f, true);
    c->AddState("Fall");
    c->AddState("Swim", 1.0f, true);
    c->AddState("Dead");
    // This transition is added before the any-state one and has the same condition, so landing in
    // Swim shows that the kind of transition decides, not the order of adding.
    c->AddTransition("Locomotion", "Fall").When("IsInWater");
    c->AddAnyStateTransition("Swim").When("IsInWater");
    c->AddAnyStateTransition("Dead").When("Kill").CanTransitionToSelf();
    Animator& a = Make(c);
    int swimEnters = 0;
    int deadEnters = 0;
    a.onStateEnter.AddListener([&](const AnimatorStateInfo& s) {
        // IsName gives a bool, which adds 1 for a match and 0 otherwise.
        swimEnters += s.IsName("Swim");
        deadEnters += s.IsName("Dead");
    });
    a.SetBool("IsInWater", true);
    Step(30);
    EXPECT_EQ(State(a), "Swim") << "the any-state transition is checked before the state's own";
    EXPECT_EQ(swimEnters, 1) << "a condition that keeps holding does not re-enter the state";
    // Cleared so that the Swim transition cannot hold again once the animator is in Dead, where it
    // would compete with the second Kill.
    a.SetBool("IsInWater", false);
    a.SetTrigger("Kill");
    Step();
    // The first step used up the trigger, so it is set again. The next step then goes from Dead to
    // Dead, which CanTransitionToSelf permits, and counts a second enter.
    a.SetTrigger("Kill");
    Step();
    EXPECT_EQ(State(a), "Dead");
    EXPECT_EQ(deadEnters, 2) << "a transition allowed to reach its own state re-enters it once per trigger";
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionUsesIt) {
    auto c = Chain();
    Animator& a = Make(c);
    // C loops and has no outgoing transition, so the ten steps below cannot leave it or use the
    // trigger.
    a.Play("C");
    a.SetTrigger("Go");
    Step(10);
    EXPECT_TRUE(a.IsTriggerSet("Go")) << "no transition from C uses the trigger";
    a.Play("A");
    Step();
    EXPECT_EQ(State(a), "B") << "the stale trigger fires as soon as a state uses it";
    EXPECT_FALSE(a.IsTriggerSet("Go"));
}

// One row of the condition table: a parameter "p" of the given type, a condition on it, and
// whether a single step must lead from A to B. Value and threshold are floats for every type; an
// int is cast when written, and a bool is true for anything but 0.
struct ConditionCase {
    // Also used as the test case's name, so it must be unique among the rows and hold only
    // letters, digits and underscores, as gtest requires.
    const char* name;
    Engine::AnimatorParameterType type;
    AnimatorConditionMode mode;
    float threshold;
    float value; // written with the parameter's own setter
    bool moves;
};

class AnimatorConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditionTest, TransitionFollowsItsCondition) {
    const ConditionCase& k = GetParam();
    auto c = std::make_shared<AnimatorController>(k.name);
    // The default branch stands for Bool, the one other type in the rows. A row with a trigger
    // type would be declared and written as a bool here and in the switch below.
    switch (k.type) {
    case Engine::AnimatorParameterType::Float:
        c->AddFloat("p");
        break;
    case Engine::AnimatorParameterType::Int:
        c->AddInt("p");
        break;
    default:
        c->AddBool("p");
        break;
    }
    c->AddState("A");
    c->AddState("B");
    c->AddTransition("A", "B").When("p", k.mode, k.threshold);
    Animator& a = Make(c);
    switch (k.type) {
    case Engine::AnimatorParameterType::Float:
        a.SetFloat("p", k.value);
        break;
    case Engine::AnimatorParameterType::Int:
        a.SetInteger("p", static_cast<int>(k.value));
        break;
    default:
        a.SetBool("p", k.value != 0.0f);
        break;
    }
    Step();
    EXPECT_EQ(State(a), k.moves ? "B" : "A");
}

using T = Engine::AnimatorParameterType;
using M = AnimatorConditionMode;
// The rows at the threshold pin down strict comparison: 0.5 is not greater than 0.5 while 0.51 is,
// and 3 is not less than 3. The If and IfNot rows leave the threshold at 0, as only the bool
// matters to them. The lambda names each case after its row.
INSTANTIATE_TEST_SUITE_P(Conditions, AnimatorConditionTest,
                         ::testing::Values(ConditionCase{"FloatGreaterAtThreshold", T::Float, M::Greater, 0.5f, 0.5f,
                                                         false},
                                           ConditionCase{"FloatGreaterAbove", T::Float, M::Greater, 0.5f, 0.51f, true},
                                           ConditionCase{"FloatLessBelow", T::Float, M::Less, 0.1f, 0.05f, true},
                                           ConditionCase{"FloatLessAbove", T::Float, M::Less, 0.1f, 0.2f, false},
                                           ConditionCase{"IntEquals", T::Int, M::Equals, 3.0f, 3.0f, true},
                                           ConditionCase{"IntEqualsOther", T::Int, M::Equals, 3.0f, 2.0f, false},
                                           ConditionCase{"IntNotEqual", T::Int, M::NotEqual, 3.0f, 2.0f, true},
                                           ConditionCase{"IntGreater", T::Int, M::Greater, 3.0f, 4.0f, true},
                                           ConditionCase{"IntLess", T::Int, M::Less, 3.0f, 3.0f, false},
                                           ConditionCase{"BoolTrue", T::Bool, M::If, 0.0f, 1.0f, true},
                                           ConditionCase{"BoolTrueUnset", T::Bool, M::If, 0.0f, 0.0f, false},
                                           ConditionCase{"BoolFalse", T::Bool, M::IfNot, 0.0f, 0.0f, true},
                                           ConditionCase{"BoolFalseSet", T::Bool, M::IfNot, 0.0f, 1.0f, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AnimatorTest, ConditionsAndExitTimeMustAllHold) {
    auto c = std::make_shared<AnimatorController>("both");
    c->AddBool("Grounded");
    c->AddFloat("Speed");
    c->AddState("Land", 1.0f);
    c->AddState("Run");
    // Each When adds a further condition, and all of them must hold together with the exit time.
    // At a length of 1 s, an exit time of 0.5 is reached after 30 frames.
    c->AddTransition("Land", "Run").When("Grounded").When("Speed", M::Greater, 0.1f).ExitTime(0.5f);
    Animator& a = Make(c);
    a.SetBool("Grounded", true);
    a.SetFloat("Speed", 1.0f);
    Step(20);
    EXPECT_EQ(State(a), "Land") << "exit time not reached yet";
    a.SetFloat("Speed", 0.0f);
    // This makes 40 frames in all, a normalized time of about 0.67, so only Speed at 0 still holds
    // the transition back.
    Step(20);
    EXPECT_EQ(State(a), "Land") << "exit time passed, but one condition fails";
    a.SetFloat("Speed", 1.0f);
    Step();
    EXPECT_EQ(State(a), "Run") << "a non-looping state that has passed its exit time leaves once conditions hold";
}

TEST_F(AnimatorTest, LoopingStateLeavesOnlyWhenItsTimeCrossesTheExitPointOfACycle) {
    auto c = std::make_shared<AnimatorController>("loop");
    c->AddBool("Go");
    c->AddState("Idle", 1.0f, true);
    c->AddState("Next");
    // In a looping state the exit point comes round once per cycle, at 0.5, 1.5 and so on. Between
    // 0.7, where Go is set, and 1.483 there is none, so Idle has to stay.
    c->AddTransition("Idle", "Next").When("Go").ExitTime(0.5f);
    Animator& a = Make(c);
    Step(42); // 0.7 of the first cycle
    a.SetBool("Go", true);
    Step(47); // up to 1.483
    EXPECT_EQ(State(a), "Idle") << "0.5 of the first cycle went by before the condition held";
    // Frame 90 lands on 1.5 itself, so a second frame is added to be past it whatever the float
    // rounding.
    Step(2); // crosses 1.5
    EXPECT_EQ(State(a), "Next");
}

TEST_F(AnimatorTest, NormalizedTimeFollowsScaledTimeSpeedsAndKeepsCountingLoops) {
    auto c = std::make_shared<AnimatorController>("time");
    c->AddState("Spin", 2.0f, true, 2.0f); // a cycle lasts 1 s at the state's speed
    Animator& a = Make(c);
    Step(30);
    EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 0.5f, 1e-4f);
    // The length is reported as authored: 2 s, not the 1 s that a cycle takes at the state's
    // speed.
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().length, 2.0f);
    Step(60);
    EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 1.5f, 1e-4f) << "a loop counts cycles in the integer part";
    a.Speed(0.5f);
    Engine::Time::TimeScale(0.5f);
    Step(60);
    EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 1.75f, 1e-4f) << "1 s at time scale 0.5 and animator speed 0.5";
    a.UpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
    // The animator's own speed still counts in this mode: 1 s at speed 0.5 adds half a cycle, from
    // 1.75 to 2.25.
    Step(60);
    EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 2.25f, 1e-4f) << "real time ignores the time scale";
    // The time scale belongs to Engine::Time and not to the animator, so the test sets it back
    // itself.
    Engine::Time::TimeScale(1.0f);
}

TEST_F(AnimatorTest, PlayJumpsAtOnceWithCallbacksAndReplayingTheCurrentStateOnlyMovesItsTime) {
    Animator& a = Make(Chain());
    a.AddStateBehaviour<Recorder>("A", calls);
    a.AddStateBehaviour<Recorder>("C", calls);
    Step();
    a.Play("C", 0.25f);
    EXPECT_EQ(State(a), "C");
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().normalizedTime, 0.25f);
    // The hash overload finds the same state as the name. C is already current, so only the time
    // moves, and the list below shows no second exit or enter.
    a.Play(Animator::StringToHash("C"), 0.75f);
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().normalizedTime, 0.75f);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter A", "exit A", "enter C"}));
    a.Play("Nowhere");
    EXPECT_EQ(State(a), "C");
}

TEST_F(AnimatorTest, PlayFromAStateCallbackWaitsUntilTheCallbacksAreDone) {
    // A behaviour that jumps on when entered (as a "reset to idle" helper would).
    class JumpTo : public Engine::StateMachineBehaviour {
    public:
        JumpTo(std::string target, std::vector<std::string>& log) : target_(std::move(target)), log_(log) {}
        void OnStateEnter(Animator& a, const AnimatorStateInfo& s) override {
            // While callbacks run, Play only notes the request, so the next line still sees the
            // state being entered.
            a.Play(target_);
            log_.push_back("after play in " + std::string(s.name) + ", still " + std::string(a.CurrentStateName()));
        }

    private:
        std::string target_;
        std::vector<std::string>& log_;
    };
    Animator& a = Make(Chain());
    a.AddStateBehaviour<JumpTo>("B", "C", calls);
    a.Play("B");
    // No step is needed: the outer Play carries out the jump requested in the callback before it
    // returns.
    EXPECT_EQ(State(a), "C");
    EXPECT_EQ(calls, (std::vector<std::string>{"after play in B, still B"}));
}

TEST_F(AnimatorTest, StatesThatBounceForeverAreStoppedWithAnError) {
    class Bounce : public Engine::StateMachineBehaviour {
    public:
        explicit Bounce(std::string target) : target_(std::move(target)) {}
        void OnStateEnter(Animator& a, const AnimatorStateInfo&) override { a.Play(target_); }

    private:
        std::string target_;
    };
    Animator& a = Make(Chain());
    a.AddStateBehaviour<Bounce>("A", "B");
    a.AddStateBehaviour<Bounce>("B", "A");
    // Entering B asks for A and entering A asks for B, so the requests would never run out. The
    // call must still return, and the whole chain must give one error, not one per jump.
    a.Play("B");
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(AnimatorTest, TransitionDurationIsReportedWhileTheStateHasAlreadySwitched) {
    auto c = std::make_shared<AnimatorController>("blend");
    c->AddTrigger("Go");
    c->AddState("A");
    c->AddState("B");
    // The duration of 0.25 works out at 15 frames. The checks look at 14 and 16 frames after the
    // switch, so neither depends on rounding at the edge.
    c->AddTransition("A", "B").When("Go").Duration(0.25f);
    Animator& a = Make(c);
    a.SetTrigger("Go");
    Step();
    EXPECT_EQ(State(a), "B");
    ASSERT_TRUE(a.IsInTransition());
    EXPECT_EQ(a.GetAnimatorTransitionInfo().fromHash, Animator::StringToHash("A"));
    EXPECT_EQ(a.GetAnimatorTransitionInfo().toHash, Animator::StringToHash("B"));
    EXPECT_FLOAT_EQ(a.GetAnimatorTransitionInfo().duration, 0.25f);
    Step(14);
    EXPECT_TRUE(a.IsInTransition());
    Step(2);
    EXPECT_FALSE(a.IsInTransition());
}

TEST_F(AnimatorTest, UnknownNamesAndWrongTypesWarnOncePerControllerAndAreIgnored) {
    auto c = Chain();
    c->AddFloat("Speed");
    Animator& first = Make(c);
    Animator& second = Make(c);
    // Each animator makes four bad calls, eight in total, yet three warnings are expected: the
    // unknown parameter counts once whether given by name or by hash, and the second animator
    // repeats nothing because it shares the controller.
    for (Animator* a : {&first, &second}) {
        a->SetFloat("Sped", 1.0f);
        a->SetFloat(Animator::StringToHash("Sped"), 1.0f);
        EXPECT_FALSE(a->GetBool("Speed")) << "a float read as a bool";
        a->Play("Nowhere");
    }
    EXPECT_EQ(Engine::Log::Warnings(), 3) << "unknown parameter, wrong type, unknown state: once each";
    EXPECT_EQ(Engine::Log::Errors(), 0);
    first.SetFloat("Speed", 2.5f);
    EXPECT_FLOAT_EQ(first.GetFloat(Animator::StringToHash("Speed")), 2.5f);
    EXPECT_FLOAT_EQ(second.GetFloat("Speed"), 0.0f) << "each animator has its own values";
}

TEST_F(AnimatorTest, RebindRestoresDefaultsAndTheDefaultState) {
    auto c = Chain();
    c->AddBool("Flag", true);
    Animator& a = Make(c);
    a.SetBool("Flag", false);
    a.SetTrigger("Go");
    a.Play("C");
    // Acts at once, without a step: the bool returns to its declared default of true, the pending
    // trigger is dropped and the state goes from C back to A.
    a.Rebind();
    EXPECT_EQ(State(a), "A");
    EXPECT_TRUE(a.GetBool("Flag"));
    EXPECT_FALSE(a.IsTriggerSet("Go"));
}

TEST_F(AnimatorTest, AuthoredBehaviourResetsTriggersOnExitAndAThrowingOneIsLogged) {
    // The shape of the game's reset-on-exit helper: named in the controller's data.
    class ResetOnExit : public Engine::StateMachineBehaviour {
    public:
        explicit ResetOnExit(std::vector<std::string> triggers) : triggers_(std::move(triggers)) {}
        // Clears triggers that were set in this state but that the transition out of it did not
        // use, which would otherwise stay set and fire later.
        void OnStateExit(Animator& a, const AnimatorStateInfo&) override {
            for (const auto& t : triggers_) a.ResetTrigger(t);
        }

    private:
        std::vector<std::string> triggers_;
    };
    class Throws : public Engine::StateMachineBehaviour {
    public:
        void OnStateEnter(Animator&, const AnimatorStateInfo&) override { throw std::runtime_error("boom"); }
    };
    // The name given here is what the "type" fields in the JSON refer to. The factory receives
    // that entry's description, from which it reads the "triggers" array.
    Engine::StateMachineBehaviours::Register("TestResetOnExit",
                                             [](const Engine::StateBehaviourDescription& description) {
                                                 return std::make_unique<ResetOnExit>(description.Strings("triggers"));
                                             });
    Engine::StateMachineBehaviours::Register(
        "TestThrows", [](const Engine::StateBehaviourDescription&) { return std::make_unique<Throws>(); });
    const auto controller = Engine::AnimatorControllerLoader::LoadText(R"({
        "parameters": [{"name": "Jump", "type": "trigger"}, {"name": "Bumped", "type": "trigger"},
                       {"name": "Land", "type": "trigger"}],
        "states": [
            {"name": "Air", "behaviours": [{"type": "TestResetOnExit", "triggers": ["Jump", "Bumped"]}]},
            {"name": "Ground", "behaviours": [{"type": "TestThrows"}, {"type": "NotRegistered"}]}
        ],
        "transitions": [{"from": "Air", "to": "Ground", "conditions": [{"parameter": "Land", "mode": "trigger"}]}]
    })",
                                                                       "reset.json");
    Animator& a = Make(controller);
    Step();
    a.SetTrigger("Jump");
    a.SetTrigger("Bumped");
    a.SetTrigger("Land");
    // One step does it all: Land takes Air to Ground, leaving Air resets Jump and Bumped, and
    // entering Ground throws. The exception does not undo the switch or reach the test.
    Step();
    EXPECT_EQ(State(a), "Ground");
    EXPECT_FALSE(a.IsTriggerSet("Jump"));
    EXPECT_FALSE(a.IsTriggerSet("Bumped"));
    EXPECT_EQ(errors_.size(), 1u) << "the throwing behaviour";
    EXPECT_EQ(Engine::Log::Warnings(), 1) << "the unregistered type";
    // The registry is shared and outlives this test, so both names are taken out again.
    Engine::StateMachineBehaviours::Unregister("TestResetOnExit");
    Engine::StateMachineBehaviours::Unregister("TestThrows");
}

TEST_F(AnimatorTest, DisabledAnimatorKeepsItsStateAndTime) {
    Animator& a = Make(Chain());
    a.SetTrigger("Go");
    a.Enabled(false);
    Step(60);
    EXPECT_EQ(State(a), "A");
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().normalizedTime, 0.0f);
    a.Enabled(true);
    // The trigger set before the 60 disabled frames was kept, and the first enabled frame uses it.
    Step();
    EXPECT_EQ(State(a), "B");
}

} // namespace
