/*
 * Drives a state machine from authored description to recorded calls. A test builds states and
 * transitions in a description, and a manager spawned for it creates a runner in its first frame,
 * which enters the starting state. From there the machine moves in two ways: a request through
 * `StartTransition` on the description, or a condition flip that makes the runner look at the
 * current state's automatic transitions. The states' events append to `calls`, so the order of
 * exits and entries can be compared as a list. `StartedManager` runs that first frame and clears
 * `calls`, so transitions and conditions are added before it and the first entry is missing from
 * the later lists.
 */
#include "StateMachineFixture.h"
#include "foundation/databank/DataTypes.h"
#include "foundation/statemachine/Conditions.h"
#include "foundation/statemachine/StateMachineRunner.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace StateMachineSupport;
using GS::TransitionMode;
using Kestrelworks::Internal::DataBank::BasicTypes::IntData;
using Comparison = GS::Conditions::ConditionData::Comparison;
using Calls = std::vector<std::string>;

using StateMachineTest = StateMachineWorldTest;

/// Adds "value > threshold" as a condition of `transition`.
void WhenGreater(GS::StateTransition& transition, IntData& value, int threshold) {
    // The condition must be complete before a manager starts on the description. The comparison is
    // strict: with threshold 2, a value of 2 does not hold and 3 does.
    auto& condition = transition.AddCondition<GS::Conditions::IntConditionData>();
    condition.m_Data = &value;
    condition.m_compareLocal = true;
    condition.m_ComparedLocal = threshold;
    condition.m_comparison = Comparison::Greater;
}

IntData& Value(int initial = 0) {
    return DataBankTest::MakeAsset<IntData>("value", [initial](IntData& d) { d.m_editorValue = initial; });
}

TEST_F(StateMachineTest, TheStartingStateIsEnteredBeforeTheFirstFrameAndUpdatedEveryFrame) {
    auto& menu = MakeState("menu");
    auto& description = MakeDescription(&menu);
    // Adding the manager only spawns it; the runner does not exist until the manager's first
    // frame.
    auto& manager = AddManager(&description);
    EXPECT_TRUE(calls.empty()) << "nothing happens before the manager's first frame";
    EXPECT_EQ(manager.Runner(), nullptr);

    Step(3); // 3 frames of 1/60 s include fixed steps; the manager drives none
    // The entry and the first update fall in the same frame, so three frames give one entry and
    // three updates, and no "fixed menu" appears.
    EXPECT_EQ(calls, (Calls{"enter menu", "update menu", "update menu", "update menu"}));
    EXPECT_EQ(Current(manager), "menu");
}

TEST_F(StateMachineTest, ManualRequestsMoveOnlyAlongAManualTransitionFromTheCurrentState) {
    struct Case {
        const char* from;
        const char* to;
        Calls expected;
        const char* after;
    };
    // A request names only its target, and the current state decides whether a transition fits. A
    // refused request leaves `calls` empty: game to menu exists but is automatic only. A state can
    // be left and entered again only if a transition to itself is listed, as for win.
    const Case cases[] = {
        {"menu", "win", {}, "menu"},
        {"menu", "game", {"exit menu", "enter game"}, "game"},
        {"game", "menu", {}, "game"},                          // automatic only
        {"game", "lose", {"exit game", "enter lose"}, "lose"}, // automatic and manual
        {"game", "game", {}, "game"},                          // no transition to itself
        {"win", "win", {"exit win", "enter win"}, "win"},
    };
    for (const Case& c : cases) {
        // Each row builds its own states, description and manager, so the state one row ends in
        // cannot influence the next.
        std::map<std::string, GS::State*> states;
        for (const char* role : {"menu", "game", "win", "lose"}) states[role] = &MakeState(role);
        auto& description = MakeDescription(states["menu"]);
        description.AddTransition(states["menu"], states["game"], TransitionMode::Manual);
        description.AddTransition(states["game"], states["win"], TransitionMode::Manual);
        description.AddTransition(states["game"], states["lose"], TransitionMode::AutomaticAndManual);
        description.AddTransition(states["game"], states["menu"], TransitionMode::Automatic);
        description.AddTransition(states["win"], states["win"], TransitionMode::Manual);
        auto& manager = StartedManager(description);
        // The runner is put straight into the row's state, with no transition needed to get there.
        // That switch records calls of its own, which are cleared before the request under test.
        manager.Runner()->SetCurrentState(states[c.from]);
        calls.clear();

        description.StartTransition(states[c.to]);

        EXPECT_EQ(calls, c.expected) << c.from << " -> " << c.to;
        EXPECT_EQ(Current(manager), c.after) << c.from << " -> " << c.to;
        // Destruction completes at the end of a frame. The next row's `StartedManager` runs that
        // frame and then clears `calls`, so nothing the old manager still does shows up in its
        // list.
        world.Destroy(&manager.gameObject());
    }
}

TEST_F(StateMachineTest, EntryCodeStillSeesThePreviousStateAndItsRequestsAreJudgedAgainstIt) {
    auto& menu = MakeState("menu");
    auto& game = MakeState("game");
    auto& win = MakeState("win");
    auto& description = MakeDescription(&menu);
    description.AddTransition(&menu, &game, TransitionMode::Manual);
    description.AddTransition(&game, &win, TransitionMode::Manual);
    auto& manager = StartedManager(description);
    std::vector<std::string> seenDuringEntry;
    // The current state is replaced only after the entry code has run, so this handler still sees
    // the menu. Its request for win finds no transition from there and is dropped, not kept for
    // later.
    OnEnter(game, [&] {
        seenDuringEntry.push_back(Current(manager));
        description.StartTransition(&win); // judged against the menu: no menu -> win
    });
    OnEnter(win, [&] { seenDuringEntry.push_back(Current(manager)); });

    description.StartTransition(&game);
    EXPECT_EQ(Current(manager), "game");
    // The same request succeeds now that the switch to game is complete.
    description.StartTransition(&win);

    EXPECT_EQ(seenDuringEntry, (std::vector<std::string>{"menu", "game"}));
    EXPECT_EQ(calls, (Calls{"exit menu", "enter game", "exit game", "enter win"}));
    EXPECT_EQ(Current(manager), "win");
}

TEST_F(StateMachineTest, AFailingEntryOrExitIsLoggedAndTheSwitchIsStillFinished) {
    auto& menu = MakeState("menu");
    auto& game = MakeState("game");
    auto& lose = MakeState("lose");
    auto& description = MakeDescription(&menu);
    description.AddTransition(&menu, &game, TransitionMode::Manual);
    description.AddTransition(&game, &lose, TransitionMode::Manual);
    description.AddTransition(&lose, &menu, TransitionMode::Manual);
    auto& manager = StartedManager(description);
    // A game scene whose tuning has no score entry throws on entry, for instance.
    OnEnter(game, [] { throw std::out_of_range("No scoring entry for game action GiveBomb"); });
    // This throws after "exit lose" has been recorded, because the fixture's recording handler was
    // added to the event first.
    OnExit(lose, [] { throw std::runtime_error("exit failed"); });
    // Only the two failures provoked below may be counted, so whatever was logged during setup is
    // dropped.
    errors.clear();

    description.StartTransition(&game);
    EXPECT_EQ(Current(manager), "game");
    description.StartTransition(&lose);
    EXPECT_EQ(Current(manager), "lose");
    description.StartTransition(&menu);
    EXPECT_EQ(Current(manager), "menu");

    // The list is the same as without exceptions: the failed entry still leaves game as the
    // current state, and the failed exit is still followed by the entry of the menu.
    EXPECT_EQ(calls, (Calls{"exit menu", "enter game", "exit game", "enter lose", "exit lose", "enter menu"}));
    ASSERT_EQ(errors.size(), 2u);
    // The log line names the step, the behaviour, the state asset and then the exception's text,
    // so a failing behaviour can be found from the log alone.
    EXPECT_NE(errors[0].find("entry of game in state " + game.Name() + ": No scoring entry"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("exit of lose in state " + lose.Name() + ": exit failed"), std::string::npos) << errors[1];
}

TEST_F(StateMachineTest, AnAutomaticMoveIsTakenOnTheChangeThatMakesItsConditionHold) {
    auto& menu = MakeState("menu");
    auto& game = MakeState("game");
    auto& round = Value(0);
    auto& description = MakeDescription(&menu);
    WhenGreater(description.AddTransition(&menu, &game, TransitionMode::Automatic), round, 2);
    auto& manager = StartedManager(description);

    // 2 > 2 is false, so the condition does not flip and the runner stays. The move happens inside
    // the next call, `Value(3)`, with no frame in between.
    round.Value(2);
    EXPECT_EQ(Current(manager), "menu");
    round.Value(3);
    EXPECT_EQ(Current(manager), "game");
    EXPECT_EQ(calls, (Calls{"exit menu", "enter game"}));
}

TEST_F(StateMachineTest, AConditionThatAlreadyHoldsOnEntryWaitsForItsNextFlip) {
    auto& menu = MakeState("menu");
    auto& game = MakeState("game");
    auto& win = MakeState("win");
    auto& score = Value(5);
    auto& description = MakeDescription(&menu);
    description.AddTransition(&menu, &game, TransitionMode::Manual);
    WhenGreater(description.AddTransition(&game, &win, TransitionMode::Automatic), score, 2);
    auto& manager = StartedManager(description);

    // The score is 5 on entry, so 5 > 2 holds already, but entering a state does not check its
    // automatic transitions; only a flip reported later does.
    description.StartTransition(&game);
    score.Value(6); // still holds: no flip, no move
    EXPECT_EQ(Current(manager), "game");
    // Dropping to 1 is a flip too, but to false, so the transition is not due. The rise to 3 flips
    // it back to true and causes the move.
    score.Value(1);
    score.Value(3);
    EXPECT_EQ(Current(manager), "win");
}

TEST_F(StateMachineTest, OnlyAutomaticTransitionsWithAConditionThatHoldsAreTaken) {
    auto& menu = MakeState("menu");
    auto& a = MakeState("a");
    auto& b = MakeState("b");
    auto& c = MakeState("c");
    auto& x = Value(0);
    auto& description = MakeDescription(&menu);
    // Due, but manual: never taken by itself (and it makes the runner look).
    WhenGreater(description.AddTransition(&menu, &a, TransitionMode::Manual), x, 0);
    // No conditions: never due, whatever the mode.
    description.AddTransition(&menu, &b, TransitionMode::Automatic);
    description.AddTransition(&menu, &c, TransitionMode::AutomaticAndManual);
    auto& manager = StartedManager(description);

    // 1 > 0 flips the condition on the manual transition, which makes the runner go through all
    // three. The first is due but has the wrong mode, and the other two have no condition that
    // could hold.
    x.Value(1);

    EXPECT_EQ(Current(manager), "menu");
    EXPECT_TRUE(calls.empty());
}

TEST_F(StateMachineTest, ATransitionIsDueAsSoonAsEitherOfTwoConditionsHolds) {
    auto& menu = MakeState("menu");
    auto& game = MakeState("game");
    auto& x = Value(0);
    auto& y = Value(0);
    auto& description = MakeDescription(&menu);
    auto& transition = description.AddTransition(&menu, &game, TransitionMode::Automatic);
    WhenGreater(transition, x, 2);
    WhenGreater(transition, y, 2);
    auto& manager = StartedManager(description);

    // Only `y` passes its threshold while `x` stays at 0, so one condition is enough; they are not
    // combined with "and".
    y.Value(3);

    EXPECT_EQ(Current(manager), "game");
}

TEST_F(StateMachineTest, TheFirstDueAutomaticTransitionInListOrderWins) {
    auto& menu = MakeState("menu");
    auto& first = MakeState("first");
    auto& second = MakeState("second");
    auto& x = Value(0);
    auto& description = MakeDescription(&menu);
    // The order of these two calls decides the result. At 5 both 5 > 1 and 5 > 2 hold, and the
    // transition added first is taken.
    WhenGreater(description.AddTransition(&menu, &first, TransitionMode::Automatic), x, 1);
    WhenGreater(description.AddTransition(&menu, &second, TransitionMode::Automatic), x, 2);
    auto& manager = StartedManager(description);

    x.Value(5); // both become due in one change

    EXPECT_EQ(Current(manager), "first");
    // One change causes one move: the second transition starts from the menu, which is no longer
    // the current state.
    EXPECT_EQ(calls, (Calls{"exit menu", "enter first"}));
}

TEST_F(StateMachineTest, TransitionsOfAStateThatWasLeftNoLongerMoveTheMachine) {
    auto& menu = MakeState("menu");
    auto& game = MakeState("game");
    auto& lose = MakeState("lose");
    auto& x = Value(0);
    auto& description = MakeDescription(&menu);
    description.AddTransition(&menu, &game, TransitionMode::Manual);
    WhenGreater(description.AddTransition(&menu, &lose, TransitionMode::Automatic), x, 2);
    auto& manager = StartedManager(description);

    description.StartTransition(&game);
    // 3 > 2 flips the condition on the transition from the menu, but the machine is in game by
    // now, so that transition no longer counts.
    x.Value(3);

    EXPECT_EQ(Current(manager), "game");
}

TEST_F(StateMachineTest, WithoutAStartedManagerRequestsAndChangesDoNothing) {
    auto& menu = MakeState("menu");
    auto& game = MakeState("game");
    auto& x = Value(0);
    auto& description = MakeDescription(&menu);
    description.AddTransition(&menu, &game, TransitionMode::Manual);
    WhenGreater(description.AddTransition(&menu, &game, TransitionMode::Automatic), x, 0);

    // A description alone holds no current state. With no runner listening, the request has no
    // effect and is not remembered for the manager started later.
    description.StartTransition(&game); // never started
    // A manager without a description gets through its first frame but never creates a runner.
    auto& idle = AddManager(nullptr);   // no description
    Step();
    EXPECT_EQ(idle.Runner(), nullptr);
    EXPECT_TRUE(calls.empty());

    // A manager that is gone leaves nothing listening: neither requests nor automatic
    // moves reach its runner any more.
    auto& manager = StartedManager(description);
    world.Destroy(&manager.gameObject());
    world.RunFrames(1); // destruction happens at the end of a frame
    // The last frame may still have recorded calls from the manager, so the list is emptied before
    // the silence is checked.
    calls.clear();
    description.StartTransition(&game);
    // 1 > 0 would make the automatic transition due, so a runner that was still listening would
    // record a move here.
    x.Value(1);
    Step();
    EXPECT_TRUE(calls.empty());
    // The description outlives its managers, so a handler left on a transition would point to a
    // runner that is gone. Zero handlers on each transition shows that the runner removed its own.
    for (GS::StateTransition* transition : description.StateTransitions()) {
        EXPECT_EQ(transition->OnStateChanged.Count(), 0u);
    }
}

TEST_F(StateMachineTest, AFreshRunnerForTheSameDescriptionStartsOverWithoutDoubleSubscriptions) {
    auto& menu = MakeState("menu");
    auto& game = MakeState("game");
    auto& x = Value(0);
    auto& description = MakeDescription(&menu);
    WhenGreater(description.AddTransition(&menu, &game, TransitionMode::Automatic), x, 0);
    // The old manager is only marked here; its destruction completes at the end of the very frame
    // in which the new manager starts. Removing the old runner's handlers must therefore leave the
    // new runner's in place.
    world.Destroy(&StartedManager(description).gameObject()); // a scene that was unloaded
    auto& manager = StartedManager(description);              // and loaded again

    x.Value(1);

    // A leftover runner would still be in the menu and make the same move, so the pair would
    // appear twice.
    EXPECT_EQ(calls, (Calls{"exit menu", "enter game"}));
    EXPECT_EQ(Current(manager), "game");
}

TEST(StateMachineDescription, ListsEveryMentionedStateOnce) {
    auto& menu = DataBankTest::MakeAsset<GS::State>("menu");
    auto& game = DataBankTest::MakeAsset<GS::State>("game");
    auto& win = DataBankTest::MakeAsset<GS::State>("win");
    auto& description = DataBankTest::MakeAsset<GS::StateMachineDescription>("machine");
    description.AddTransition(&menu, &game, TransitionMode::Manual);
    description.AddTransition(&game, &menu, TransitionMode::Manual);
    // A transition without a target is allowed in the list and must not put a null entry among the
    // states.
    description.AddTransition(&game, nullptr, TransitionMode::Manual);
    description._startingState = &win;

    // States come in the order of first mention in the transitions, source before target: menu,
    // then game. The second transition adds nothing new, and win follows last because only the
    // starting state names it.
    EXPECT_EQ(description.States(), (std::vector<GS::IStateBehaviour*>{&menu, &game, &win}));
    EXPECT_EQ(description.StartingState(), &win);
}

} // namespace
