/*
 * Runs coroutines on components of a stepped world and checks when they resume, what ends them and
 * when their frames are freed. StartRoutine runs a routine up to its first wait; later frames
 * resume it according to what it awaits, be it a frame, scaled or real seconds, a predicate, a
 * child routine or another routine's handle. Routines report through pointers to the tests' own
 * variables, so a routine that still uses one has to end before that variable does. A counter held
 * in a coroutine's locals shows the moment its frame is destroyed.
 */
#include "WorldFixture.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <memory>
#include <stdexcept>

namespace {

using Engine::NextFrame;
using Engine::Routine;
using Engine::WaitRealSeconds;
using Engine::WaitSeconds;
using Engine::WaitUntil;
using EngineTest::WorldTest;

// Routines and delayed calls belong to a component, and an empty one is enough to own them.
class Host : public Engine::Component {};

// Counts live instances so a test can see that a destroyed frame released its locals.
struct Tracked {
    explicit Tracked(int& live) : live_(live) { ++live_; }
    ~Tracked() { --live_; }
    // A copy would be counted on its way out but not on its way in, so instances are made in place
    // and not copied.
    int& live_;
};

// The coroutine frame keeps a copy of the pointer, not of the log, so the log must last as long as
// the routine.
Routine Steps(std::vector<std::string>* log) {
    log->push_back("start");
    co_await NextFrame{};
    log->push_back("frame");
    co_await WaitSeconds{0.5f};
    log->push_back("half second");
}

TEST_F(WorldTest, RoutineRunsToItsFirstWaitAtOnceThenFollowsTheScaledClock) {
    std::vector<std::string>& log = calls;
    auto& host = world.CreateObject("h").AddComponent<Host>();
    host.StartRoutine(Steps(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    Step(1, 0.1f);
    EXPECT_EQ(log.size(), 2u);
    // The half second began in the previous frame, when "frame" was logged. Four frames bring it
    // to 0.4 s, and the fifth, below, reaches 0.5 s.
    Step(4, 0.1f);
    EXPECT_EQ(log.size(), 2u) << "0.4 s after the wait began";
    Step(1, 0.1f);
    EXPECT_EQ(log.back(), "half second");
}

Routine WaitScaled(bool* done) {
    co_await WaitSeconds{1.0f};
    *done = true;
}
Routine WaitReal(bool* done) {
    co_await WaitRealSeconds{1.0f};
    *done = true;
}

TEST_F(WorldTest, ScaledWaitsStopWithTheTimeScaleAndRealWaitsDoNot) {
    bool scaled = false;
    bool real = false;
    auto& host = world.CreateObject("h").AddComponent<Host>();
    host.StartRoutine(WaitScaled(&scaled));
    host.StartRoutine(WaitReal(&real));
    // Set after both routines have begun waiting. In the 1.1 s that follow, the real wait passes
    // its 1 s while the scaled clock stands still.
    Engine::Time::TimeScale(0.0f);
    world.RunSeconds(1.1f);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
}

Routine Child(std::vector<std::string>* log, int depth) {
    log->push_back("child " + std::to_string(depth));
    // The inner child runs to its own wait before this one reaches NextFrame, so the levels finish
    // one frame apart, innermost first.
    if (depth > 0) co_await Child(log, depth - 1);
    co_await NextFrame{};
    log->push_back("child done " + std::to_string(depth));
}

Routine Parent(std::vector<std::string>* log) {
    co_await Child(log, 1);
    log->push_back("parent after child");
}

TEST_F(WorldTest, AwaitingARoutineRunsItAsAChildAndResumesTheParentAfterwards) {
    std::vector<std::string>& log = calls;
    auto& host = world.CreateObject("h").AddComponent<Host>();
    auto handle = host.StartRoutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"child 1", "child 0"}));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"child 1", "child 0", "child done 0"}));
    // In the first frame child 0 ended and child 1 went on to its own NextFrame. In this one child
    // 1 ends and the parent resumes and finishes within the same frame.
    Step();
    EXPECT_EQ(log.back(), "parent after child");
    EXPECT_FALSE(world.Scheduler().IsRunning(handle));
}

Routine Instant() { co_return; }
Routine ManyInstantChildren(int count, bool* done) {
    for (int i = 0; i < count; ++i) co_await Instant();
    *done = true;
}

TEST_F(WorldTest, LongChainsOfChildrenThatFinishAtOnceDoNotGrowTheStack) {
    bool done = false;
    auto& host = world.CreateObject("h").AddComponent<Host>();
    // If each finished child resumed its parent through a nested call, 100000 of them could
    // exhaust the stack. The whole loop ends inside StartRoutine, so `done` is read without a
    // Step.
    host.StartRoutine(ManyInstantChildren(100000, &done));
    EXPECT_TRUE(done);
}

Routine Holding(int* live, bool* reached) {
    // Made before the wait, so `live` counts the frames that are suspended here.
    Tracked t(*live);
    co_await WaitSeconds{10.0f};
    *reached = true;
}

TEST_F(WorldTest, StoppingMidWaitDestroysTheFrameAtOnce) {
    int live = 0;
    bool reached = false;
    auto& host = world.CreateObject("h").AddComponent<Host>();
    auto a = host.StartRoutine(Holding(&live, &reached));
    host.StartRoutine(Holding(&live, &reached));
    EXPECT_EQ(live, 2);
    host.StopRoutine(a);
    EXPECT_EQ(live, 1);
    host.StopAllRoutines();
    EXPECT_EQ(live, 0);
    // Runs past the 10 s wait: a wake-up left behind for a stopped routine would show itself by
    // now.
    world.RunSeconds(11.0f);
    EXPECT_FALSE(reached);
}

TEST_F(WorldTest, DestroyingOrDeactivatingTheOwnerEndsItsRoutinesButDisablingDoesNot) {
    int live = 0;
    bool reached = false;
    auto& object = world.CreateObject("h");
    auto& host = object.AddComponent<Host>();
    host.StartRoutine(Holding(&live, &reached));
    host.Enabled(false);
    Step();
    EXPECT_EQ(live, 1) << "a disabled component keeps its routines";
    // Deactivation ends the routine at once, without a frame; the test therefore starts a new one
    // after activating the object again.
    object.SetActive(false);
    EXPECT_EQ(live, 0);
    object.SetActive(true);
    host.StartRoutine(Holding(&live, &reached));
    world.Destroy(&object);
    world.RunFrames(1); // destruction happens at the end of a frame
    EXPECT_EQ(live, 0);
}

Routine StopsItself(Host* host, int* live, bool* after) {
    Tracked t(*live);
    co_await NextFrame{};
    // The frame cannot be freed while its own body is running, so the stop takes effect when the
    // body next suspends.
    host->StopAllRoutines();
    *after = true; // the current step still completes
    co_await NextFrame{};
    *after = false;
}

Routine ParentOfHolding(int* live, bool* reached) {
    Tracked t(*live);
    co_await Holding(live, reached);
    // Keeps the parent waiting: `live` does not drop below zero while this frame's own Tracked is
    // counted.
    co_await WaitUntil{[live] { return *live < 0; }};
}

TEST_F(WorldTest, StoppingAParentWhileItAwaitsAChildOrAPredicateFreesEachFrameOnce) {
    int live = 0;
    bool reached = false;
    auto& host = world.CreateObject("h").AddComponent<Host>();
    host.StartRoutine(ParentOfHolding(&live, &reached));
    // One Tracked in the parent's frame and one in the child's. Stopping must release both once; a
    // double release would take the count below zero.
    EXPECT_EQ(live, 2);
    host.StopAllRoutines();
    EXPECT_EQ(live, 0);
    host.StartRoutine(ParentOfHolding(&live, &reached));
    world.RunSeconds(10.5f);
    EXPECT_EQ(live, 1) << "child done, parent waiting on its predicate";
    host.StopAllRoutines();
    EXPECT_EQ(live, 0);
}

TEST_F(WorldTest, ARoutineThatStopsItselfEndsWhenItsStepReturns) {
    int live = 0;
    bool after = false;
    auto& host = world.CreateObject("h").AddComponent<Host>();
    host.StartRoutine(StopsItself(&host, &live, &after));
    // The first frame reaches the stop. The other two would resume the routine and turn `after`
    // back to false if it were still alive.
    Step(3);
    EXPECT_TRUE(after);
    EXPECT_EQ(live, 0);
}

Routine Throws(int* live) {
    Tracked t(*live);
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}

TEST_F(WorldTest, AnExceptionInARoutineIsLoggedAndEndsOnlyThatRoutine) {
    int live = 0;
    bool flag = false;
    auto& host = world.CreateObject("h").AddComponent<Host>();
    host.StartRoutine(Throws(&live));
    // Shares its host with the routine that throws, so its completion shows that the failure did
    // not spread to the owner's other routines.
    host.StartRoutine(WaitScaled(&flag));
    world.RunSeconds(1.1f);
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(flag);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("routine failed"), std::string::npos);
}

Routine WaitsFor(bool* condition, bool* done) {
    co_await WaitUntil{[condition] { return *condition; }};
    *done = true;
}

TEST_F(WorldTest, WaitUntilChecksEveryFrameAndDelayedCallsRunOnTheScaledClock) {
    bool condition = false;
    bool done = false;
    int invoked = 0;
    auto& host = world.CreateObject("h").AddComponent<Host>();
    host.StartRoutine(WaitsFor(&condition, &done));
    host.Invoke([&invoked] { ++invoked; }, 0.5f);
    // Ends the first waiter but leaves the delayed call in place; the waiter is then started
    // afresh.
    host.StopAllRoutines();
    host.StartRoutine(WaitsFor(&condition, &done));
    // Ten frames make 0.1 s, short of the call's 0.5 s. The frames after that bring the total to
    // about 0.61 s, enough for it to run once.
    Step(10, 0.01f);
    EXPECT_FALSE(done);
    EXPECT_EQ(invoked, 0);
    condition = true;
    Step(1, 0.01f);
    EXPECT_TRUE(done);
    world.RunSeconds(0.5f);
    EXPECT_EQ(invoked, 1) << "StopAllRoutines does not cancel delayed calls";
}

Routine Forever() {
    for (;;) co_await NextFrame{};
}

TEST_F(WorldTest, RoutineHandleCanBeAwaitedUntilTheOtherRoutineEnds) {
    bool done = false;
    bool after = false;
    auto& host = world.CreateObject("h").AddComponent<Host>();
    auto other = host.StartRoutine(WaitScaled(&done));
    // Takes its inputs as parameters, which are copied into the coroutine frame. Captures would
    // live in the lambda object instead and have to outlast the routine there.
    auto waiter = [](Engine::RoutineHandle h, bool* flag) -> Routine {
        co_await h;
        *flag = true;
    };
    host.StartRoutine(waiter(other, &after));
    world.RunSeconds(0.9f);
    EXPECT_FALSE(after);
    world.RunSeconds(0.2f);
    EXPECT_TRUE(done);
    // One more frame gives the waiter time to notice that the other routine has ended.
    Step();
    EXPECT_TRUE(after);
    auto forever = host.StartRoutine(Forever());
    Step(100);
    EXPECT_TRUE(world.Scheduler().IsRunning(forever));
}

} // namespace

namespace {

// Starts another routine on its host when its frame is destroyed (a guard's destructor that
// kicks off a follow-up).
struct RestartsOnExit {
    Host* host;
    int* live;
    bool* reached;
    // Runs while the owner's routines are being stopped, so StartRoutine is called in the middle
    // of that work.
    ~RestartsOnExit() {
        if (host) host->StartRoutine(Holding(live, reached));
    }
};

Routine RestartsWhenStopped(Host* host, int* live, bool* reached) {
    Tracked t(*live);
    // Declared after `t` and so destroyed before it: the follow-up routine is already counted in
    // `live` when this frame's own count is released.
    RestartsOnExit restart{host, live, reached};
    for (;;) co_await NextFrame{};
}

} // namespace

TEST_F(WorldTest, StoppingOneOwnersRoutinesAndCallsLeavesEveryOtherOwnersAlone) {
    int live = 0;
    bool reached = false;
    int ran = 0;
    std::vector<Host*> hosts;
    for (int i = 0; i < 4; ++i) {
        hosts.push_back(&world.CreateObject("h").AddComponent<Host>());
        hosts.back()->StartRoutine(Holding(&live, &reached));
        hosts.back()->StartRoutine(Forever());
        hosts.back()->Invoke([&ran] { ++ran; }, 0.1f);
    }
    EXPECT_EQ(live, 4);
    // The first stopped routine's frame starts another on the same host: it is stopped too.
    hosts[1]->StartRoutine(RestartsWhenStopped(hosts[1], &live, &reached));
    hosts[1]->StopAllRoutines();
    EXPECT_EQ(world.Scheduler().RunningCount(hosts[1]), 0);
    // The count was 5 before the stop: four Holding frames and the restarting one. What is left is
    // one each for hosts 0, 2 and 3, so the follow-up was released too.
    EXPECT_EQ(live, 3);
    world.Destroy(&hosts[2]->gameObject());
    Step();
    EXPECT_EQ(live, 2);
    EXPECT_EQ(world.Scheduler().RunningCount(hosts[0]), 2);
    EXPECT_EQ(world.Scheduler().RunningCount(hosts[3]), 2);
    world.RunSeconds(0.2f);
    // Host 1's call still runs, since stopping routines leaves delayed calls alone; hosts 0 and 3
    // supply the other two.
    EXPECT_EQ(ran, 3) << "only the destroyed host's delayed call is cancelled";
    // A host whose calls all ran has nothing left to cancel, and new ones still run.
    hosts[0]->CancelInvoke();
    hosts[0]->Invoke([&ran] { ++ran; }, 0.1f);
    world.RunSeconds(0.2f);
    EXPECT_EQ(ran, 4);
    // The counters are this test's locals: the routines go before they do.
    hosts[0]->StopAllRoutines();
    hosts[3]->StopAllRoutines();
    EXPECT_EQ(live, 0);
}
