#include "engine/core/SceneObject.h"
#include "engine/core/WorldFixture.h"
#include "foundation/lifecycle/GameEventsBehaviour.h"

namespace {

using EngineTest::WorldTest;
using Tumbledome::Events::GameEventListenMode;
using Tumbledome::Events::GameEvents;
using Tumbledome::Events::PlayFlag;
using Tumbledome::Events::RoundEvents;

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
    ~LifecycleTest() override { PlayFlag::SetInternal(false); }
};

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
    Engine::Template source{"p", [](Engine::SceneObject& o) {
                                auto& p = o.AddComponent<Probe>();
                                p.onAwake = p.onPreStart = p.onStart = p.onStop = p.onRoundStart = p.onRoundOver =
                                    GameEventListenMode::DoNothing;
                            }};
    auto& probe = *world.Instantiate(source).GetComponent<Probe>();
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
    PlayFlag::SetInternal(true);
    auto& probe = world.CreateObject("p").AddComponent<Probe>();
    EXPECT_EQ(probe.hooks, (std::vector<std::string>{"OnAwake", "OnPlayStart"}));
    EXPECT_TRUE(probe.Enabled());
}

TEST_F(LifecycleTest, DisabledComponentsReceiveEveryHookAndRoundPlayingFollowsTheRoundHooks) {
    auto& probe = world.CreateObject("p").AddComponent<Probe>();
    EXPECT_FALSE(probe.IsRoundPlaying());
    GameEvents::LevelLoaded.Invoke();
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
    const auto before = GameEvents::GameStarted.Count();
    world.Destroy(&object);
    world.RunFrames(1); // destruction happens at the end of a frame
    EXPECT_EQ(GameEvents::GameStarted.Count(), before - 1);
    EXPECT_NO_THROW(GameEvents::GameStarted.Invoke());
    GameEvents::GameOver.Invoke(true); // no subscriber left: nothing happens
}

TEST_F(LifecycleTest, SingletonInstanceIsFoundOrCreatedOnceAndSearchedAgainAfterDestruction) {
    Manager& created = Manager::Instance();
    EXPECT_EQ(created.gameObject().Name(), "(anonymous namespace)::Manager");
    EXPECT_TRUE(created.Enabled()) << "singleton managers are enabled by default";
    EXPECT_EQ(&Manager::Instance(), &created);
    world.Destroy(&created.gameObject());
    auto& authored = world.CreateObject("authored").AddComponent<Manager>();
    world.RunFrames(1); // destruction happens at the end of a frame
    EXPECT_EQ(&Manager::Instance(), &authored);
}

} // namespace
