#include "engine/core/SceneObject.h"
#include "engine/core/WorldFixture.h"
#include "foundation/lifecycle/GameEventsBehaviour.h"

#include <optional>

namespace {

using EngineTest::WorldTest;
using Tumbledome::Events::GameEventListenMode;
using Tumbledome::Events::GameEvents;
using Tumbledome::Events::PlayFlag;
using Tumbledome::Events::RoundEvents;

// Records hooks in call order. The end of a round has no override here, so it leaves no entry even
// though the base class reacts to it.
class Probe : public Tumbledome::Events::GameEventsBehaviour {
public:
    std::vector<std::string> hooks;

protected:
    void OnAwake() override { hooks.push_back("OnAwake"); }
    void OnLoadLevel() override { hooks.push_back("OnLoadLevel"); }
    void OnPlayStart() override {
        GameEventsBehaviour::OnPlayStart();
        hooks.push_back("OnPlayStart");
    }
    void OnPlayStop(bool win) override {
        GameEventsBehaviour::OnPlayStop(win);
        hooks.push_back(win ? "OnPlayStop(win)" : "OnPlayStop(lose)");
    }
    void OnRoundStarted() override {
        GameEventsBehaviour::OnRoundStarted();
        hooks.push_back("OnRoundStarted");
    }
};

class Manager : public Tumbledome::Events::GameEventsBehaviourSingleton<Manager> {};

class LifecycleTest : public WorldTest {
protected:
    // The flag outlives the world, so it is cleared after each test. Otherwise a later test's
    // components would start as if play were running.
    ~LifecycleTest() override { PlayFlag::SetInternal(false); }
};

// Creation already disables the component, before any event. GameStarted enables it and GameOver
// disables it again, with true arriving in the hook as a win.
TEST_F(LifecycleTest, DefaultModesEnableTheComponentOnlyDuringPlay) {
    auto& probe = world.CreateObject("p").AddComponent<Probe>();
    EXPECT_FALSE(probe.Enabled());
    GameEvents::GameStarted.Invoke();
    EXPECT_TRUE(probe.Enabled());
    GameEvents::GameOver.Invoke(true);
    EXPECT_FALSE(probe.Enabled());
    EXPECT_EQ(probe.hooks, (std::vector<std::string>{"OnAwake", "OnPlayStart", "OnPlayStop(win)"}));
}

TEST_F(LifecycleTest, WithEveryModeDoNothingTheEnabledStateNeverChanges) {
    // The modes are set by the template's builder, before the component wakes. After a plain
    // AddComponent it would be too late for onAwake, which has been applied by the time that call
    // returns.
    Engine::Template source{"p", [](Engine::SceneObject& o) {
                                auto& p = o.AddComponent<Probe>();
                                p.onAwake = p.onPreStart = p.onStart = p.onStop = p.onRoundStart = p.onRoundOver =
                                    GameEventListenMode::DoNothing;
                            }};
    auto& probe = *world.Instantiate(source).GetComponent<Probe>();
    // A second pass checks that a finished game leaves nothing behind that changes the enabled
    // state in the next.
    for (int i = 0; i < 2; ++i) {
        GameEvents::GamePreStart.Invoke();
        GameEvents::GameStarted.Invoke();
        RoundEvents::NextRoundStarted.Invoke();
        RoundEvents::RoundOver.Invoke();
        GameEvents::GameOver.Invoke(false);
        EXPECT_TRUE(probe.Enabled());
    }
}

TEST_F(LifecycleTest, AComponentCreatedDuringPlaySeesThePlayStartDuringItsCreation) {
    // GameStarted is not raised here, so the OnPlayStart entry can come only from the component
    // reading the flag, after its OnAwake.
    PlayFlag::SetInternal(true);
    auto& probe = world.CreateObject("p").AddComponent<Probe>();
    EXPECT_EQ(probe.hooks, (std::vector<std::string>{"OnAwake", "OnPlayStart"}));
    EXPECT_TRUE(probe.Enabled());
}

TEST_F(LifecycleTest, DisabledComponentsReceiveEveryHookAndRoundPlayingFollowsTheRoundHooks) {
    auto& probe = world.CreateObject("p").AddComponent<Probe>();
    EXPECT_FALSE(probe.IsRoundPlaying());
    GameEvents::LevelLoaded.Invoke();
    // The round state changes while the component stays disabled, so subscriptions cannot depend
    // on its being enabled.
    RoundEvents::NextRoundStarted.Invoke();
    EXPECT_TRUE(probe.IsRoundPlaying());
    EXPECT_FALSE(probe.Enabled());
    RoundEvents::RoundOver.Invoke();
    EXPECT_FALSE(probe.IsRoundPlaying());
    EXPECT_EQ(probe.hooks, (std::vector<std::string>{"OnAwake", "OnLoadLevel", "OnRoundStarted"}));
}

TEST_F(LifecycleTest, DestroyedComponentsAreNoLongerReached) {
    auto& object = world.CreateObject("p");
    object.AddComponent<Probe>();
    // The event is shared, so the check is relative: exactly one subscriber fewer than before,
    // whatever else is subscribed.
    const auto before = GameEvents::GameStarted.Count();
    world.Destroy(&object);
    world.RunFrames(1); // destruction happens at the end of a frame
    EXPECT_EQ(GameEvents::GameStarted.Count(), before - 1);
    EXPECT_NO_THROW(GameEvents::GameStarted.Invoke());
    GameEvents::GameOver.Invoke(true); // no subscriber left: nothing happens
}

// A manager is the one its scene registered in its world: a T that was only added is not
// found, and after the registered one is destroyed the next one registered is.
TEST_F(LifecycleTest, ASingletonIsTheInstanceItsSceneRegisteredInItsWorld) {
    EXPECT_FALSE(Manager::HasInstance());
    Manager& first = Manager::AddTo(world.CreateObject("first"));
    EXPECT_TRUE(first.Enabled()) << "singleton managers are enabled by default";
    EXPECT_TRUE(Manager::HasInstance());
    EXPECT_EQ(&Manager::Instance(), &first);
    world.CreateObject("plain").AddComponent<Manager>();
    EXPECT_EQ(&Manager::Instance(), &first) << "found through the registration, not by a search";
    world.Destroy(&first.gameObject());
    world.RunFrames(1); // destruction happens at the end of a frame
    EXPECT_FALSE(Manager::HasInstance());
    Manager& next = Manager::AddTo(world.CreateObject("next"));
    EXPECT_EQ(&Manager::Instance(), &next);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// Each world finds its own managers: a world made after another (at the same address, as
// a fresh runtime's often is) finds none until its own scene registers one, and once it
// is gone the world before it finds its own again.
TEST_F(LifecycleTest, AManagerIsFoundOnlyInTheWorldThatRegisteredIt) {
    Manager& outer = Manager::AddTo(world.CreateObject("outer"));
    EXPECT_EQ(&Manager::Instance(), &outer);
    std::optional<Engine::World> inner;
    for (int run = 0; run < 2; ++run) {
        inner.emplace();
        EXPECT_FALSE(Manager::HasInstance()) << "run " << run << " reads an earlier world's manager";
        Manager& own = Manager::AddTo(inner->CreateObject("own"));
        EXPECT_EQ(&Manager::Instance(), &own) << "run " << run;
        inner.reset();
    }
    EXPECT_EQ(&Manager::Instance(), &outer);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// What a release build does when a manager is asked for that no scene registered: the
// error names it, and one made on the spot serves every later call.
void AskForAnUnregisteredManager(const std::vector<std::string>& errors) {
    Manager& made = Manager::Instance();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Manager is registered"), std::string::npos) << errors[0];
    EXPECT_EQ(&Manager::Instance(), &made);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(LifecycleTest, AManagerNoSceneRegisteredIsAnErrorAssertedInDebugBuilds) {
    EXPECT_DEBUG_DEATH(AskForAnUnregisteredManager(errors_), "no scene registered");
}

} // namespace
