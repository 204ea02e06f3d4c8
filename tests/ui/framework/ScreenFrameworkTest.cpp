// The panel kit, the screen base, the fade and the popup, on small panels in a bare world.
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/WorldFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/helpers/StateAndTriggerHelpers.h"
#include "ui/framework/GameStateScreen.h"
#include "ui/framework/LevelTransition.h"
#include "ui/framework/PopupMessage.h"
#include "ui/framework/UIBehaviour.h"
#include "ui/framework/UITransitionAlpha.h"
#include "ui/framework/UITransitionAnimation.h"
#include "ui/framework/UITransitionAnimatorTrigger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
using Kestrelworks::Internal::UIManager::UIBehaviour;
using Kestrelworks::Internal::UIManager::UITransition;
using Kestrelworks::Internal::UIManager::UITransitionAnimation;
using Kestrelworks::Internal::UIManager::UITransitionAnimatorTrigger;
using Kestrelworks::Internal::UIManager::UITransitionBasic;
using Tumbledome::UI::GameStateScreen;
using Tumbledome::UI::LevelTransition;

// Builds small panels in an empty world, starts shows, hides and fades on them, and checks on
// which frame each one ends. Finished callbacks, screen hooks and clip names go into the shared
// list `calls`, so one comparison covers both what happened and in which order. Clips write their
// progress into `sampled`, which shows the play direction as well as the end. Components wake as
// soon as they are added to a live object, so tests that need fields set earlier go through
// `Build`.
class ScreenFrameworkTest : public EngineTest::WorldTest {
protected:
    /// A one-second clip whose only track writes `sampled`.
    Engine::AnimationClip Clip(const std::string& name, float length = 1.0f) {
        Engine::AnimationClip clip(name, length);
        // The value rises from 0 to 1 over the clip, so `sampled` reads as the fraction played:
        // 0.5 is halfway, whatever the length.
        clip.AddFloatTrack([this](float v) { sampled = v; }, {{0.0f, 0.0f}, {length, 1.0f}});
        return clip;
    }
    void Record(const std::string& what) { calls.push_back(what); }
    /// An object whose components wake only once `build` has set their authored fields.
    SceneObject& Build(const std::string& name, Engine::TemplateBuilder build) {
        return world.Instantiate(Engine::Template{name, std::move(build)});
    }

    // Starts at a value the track never writes, so a check for 0 proves that the clip was really
    // sampled.
    float sampled = -1.0f;
};

/// A screen that records its hooks.
class RecordingScreen : public GameStateScreen {
public:
    // Must be set before the first show or hide, since both hooks write through it.
    std::vector<std::string>* log = nullptr;

protected:
    void OnShow() override { log->push_back("OnShow"); }
    void OnHide() override { log->push_back("OnHide"); }
};

TEST_F(ScreenFrameworkTest, APanelFindsItsTransitionsOnItsObjectAndAddsSeparateBasicOnesForTheRest) {
    SceneObject& bare = world.CreateObject("bare");
    // No frame is stepped before the checks: the panel looks for its transitions, and adds the
    // absent ones, while it wakes inside this call.
    auto& bareLook = bare.AddComponent<UIBehaviour>();
    ASSERT_NE(dynamic_cast<UITransitionBasic*>(bareLook.showTransition.Get()), nullptr);
    ASSERT_NE(dynamic_cast<UITransitionBasic*>(bareLook.hideTransition.Get()), nullptr);
    EXPECT_NE(bareLook.showTransition.Get(), bareLook.hideTransition.Get()) << "two basic transitions, not one twice";
    ASSERT_NE(bare.GetComponent<Engine::CanvasGroup>(), nullptr) << "a canvas group is added";
    EXPECT_FALSE(bareLook.AcceptsTouches()) << "touches are blocked from creation";

    SceneObject& paired = world.CreateObject("paired");
    // The order of adding decides the roles: the first transition found becomes the show, the
    // second the hide. Both must be there before the panel component, which looks for them as it
    // wakes.
    auto& first = paired.AddComponent<UITransition>();
    auto& second = paired.AddComponent<UITransitionBasic>();
    auto& pairedLook = paired.AddComponent<UIBehaviour>();
    EXPECT_EQ(pairedLook.showTransition.Get(), &first);
    EXPECT_EQ(pairedLook.hideTransition.Get(), &second);
    EXPECT_EQ(paired.GetComponents<UITransition>().size(), 2u) << "nothing added when both were found";
}

TEST_F(ScreenFrameworkTest, APanelWithOneTransitionShowsWithItAndHidesWithAFreshBasicOne) {
    SceneObject& panel = world.CreateObject("panel");
    SceneObject& content = world.CreateObject("content", &panel.transform());
    auto& alpha = panel.AddComponent<Tumbledome::UI::UITransitionAlpha>();
    alpha.content = Engine::Ref<SceneObject>(content);
    auto& look = panel.AddComponent<UIBehaviour>();
    EXPECT_EQ(look.showTransition.Get(), &alpha);
    ASSERT_NE(dynamic_cast<UITransitionBasic*>(look.hideTransition.Get()), nullptr);

    Step(1); // the first run hides
    EXPECT_FALSE(panel.ActiveSelf()) << "the basic hide switched the whole panel off";

    // The alpha show works on the opacity and on `content`, while the basic hide switched off the
    // panel object itself. Mixed like this, the show ends at once and touches are accepted, yet
    // the panel stays inactive.
    look.Show();
    EXPECT_FLOAT_EQ(look.Group()->Alpha(), 1.0f);
    EXPECT_TRUE(content.ActiveSelf());
    EXPECT_FALSE(panel.ActiveSelf()) << "the alpha show does not undo the basic hide";
    EXPECT_TRUE(look.AcceptsTouches());
}

TEST_F(ScreenFrameworkTest, TouchesReachAPanelOnlyFromTheEndOfItsShowToTheStartOfItsHide) {
    SceneObject& panel = Build("panel", [this](SceneObject& root) {
        root.AddComponent<Engine::ClipPlayer>().AddClip(Clip("Slide"));
        auto& slide = root.AddComponent<UITransitionAnimation>();
        auto& look = root.AddComponent<UIBehaviour>();
        // One transition may serve both directions if it is assigned by hand. Both fields are set
        // before the panel wakes, so it neither searches nor adds one.
        look.showTransition = &slide;
        look.hideTransition = &slide;
        look.showAtStart = true;
    });
    auto& look = *panel.GetComponent<UIBehaviour>();
    EXPECT_EQ(panel.GetComponents<UITransition>().size(), 1u) << "both set: nothing added";

    Step(1); // the first run shows
    EXPECT_FALSE(look.AcceptsTouches()) << "not while the show plays";
    Step(60);
    EXPECT_TRUE(look.AcceptsTouches());
    look.Hide([this] { Record("hidden"); });
    EXPECT_FALSE(look.AcceptsTouches()) << "blocked as the hide starts";
    // The clip lasts 60 frames and one more is allowed for the callback. The show above had the
    // same 61: the first run, then 60.
    Step(61);
    EXPECT_EQ(calls, std::vector<std::string>{"hidden"});
    EXPECT_FALSE(look.AcceptsTouches());
}

TEST_F(ScreenFrameworkTest, AnAnimationTransitionWithoutANamePlaysTheDefaultClipForwardsThenBackwardsFromItsEnd) {
    SceneObject& panel = world.CreateObject("panel");
    auto& player = panel.AddComponent<Engine::ClipPlayer>();
    player.AddClip(Clip("Slide"));
    auto& slide = panel.AddComponent<UITransitionAnimation>();
    // Both values are filled in as the component wakes: with no name set it takes the player's
    // default clip and chooses to hide by playing it backwards. The clip therefore has to be added
    // first.
    EXPECT_EQ(slide.animationName, "Slide");
    EXPECT_TRUE(slide.playBackwardsForHide);
    // Switched off so that the check after the show proves the transition turns its object on by
    // itself.
    panel.SetActive(false);

    slide.StartTransitionShow([this] { Record("shown"); });
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_FLOAT_EQ(sampled, 0.0f) << "forwards from the start";
    Step(30);
    EXPECT_NEAR(sampled, 0.5f, 0.02f);
    EXPECT_TRUE(calls.empty());
    // 30 + 31 = 61 frames, one past the 60 of the one-second clip, so the callback has had its
    // frame.
    Step(31);
    EXPECT_EQ(calls, std::vector<std::string>{"shown"});
    EXPECT_FLOAT_EQ(sampled, 1.0f);

    slide.StartTransitionHide([this] { Record("hidden"); });
    EXPECT_FLOAT_EQ(sampled, 1.0f) << "the backwards play starts at the clip's end, not at its rest time 0";
    Step(30);
    EXPECT_NEAR(sampled, 0.5f, 0.02f);
    Step(31);
    EXPECT_EQ(calls, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_FLOAT_EQ(sampled, 0.0f);
    EXPECT_TRUE(panel.ActiveSelf()) << "hiding leaves the object on";
}

TEST_F(ScreenFrameworkTest, ANamedAnimationTransitionKeepsItsClipsSpeedAndHidesByPlayingForwardsAgain) {
    SceneObject& panel = Build("panel", [this](SceneObject& root) {
        auto& player = root.AddComponent<Engine::ClipPlayer>();
        player.AddClip(Clip("Other"));
        // Added second, so that \"Other\" is the default clip and only the name can lead to this
        // one.
        player.AddClip(Clip("Pop")).Speed(2.0f);
        root.AddComponent<UITransitionAnimation>().animationName = "Pop";
    });
    auto& pop = *panel.GetComponent<UITransitionAnimation>();
    pop.StartTransitionHide([this] { Record("hidden"); });
    EXPECT_FLOAT_EQ(pop.initialSpeed, 2.0f);
    EXPECT_FALSE(pop.playBackwardsForHide);
    EXPECT_FLOAT_EQ(sampled, 0.0f) << "forwards from the start";
    // One second of clip at speed 2 is 30 frames, plus one for the callback. At speed 1 the clip
    // would be only about halfway and nothing would be recorded.
    Step(31);
    EXPECT_EQ(calls, std::vector<std::string>{"hidden"}) << "half a second at speed 2";
}

TEST_F(ScreenFrameworkTest, AnAnimatorTriggerTransitionCallsBackOnceTheNewStateHasPlayedToItsEnd) {
    auto controller = Engine::AnimatorControllerLoader::LoadText(R"({
      "parameters": [{"name": "Show", "type": "trigger"}],
      "states": [{"name": "Closed", "length": 1.0, "loop": true}, {"name": "Opening", "length": 0.5}],
      "transitions": [{"from": "Closed", "to": "Opening", "conditions": [{"parameter": "Show", "mode": "trigger"}]}]
    })",
                                                                 "panel.json");
    SceneObject& panel = world.CreateObject("panel");
    auto& animator = panel.AddComponent<Engine::Animator>();
    animator.Controller(controller);
    auto& trigger = panel.AddComponent<UITransitionAnimatorTrigger>();
    trigger.triggerNameShow = "Show";
    // Lets the animator settle in \"Closed\" before the trigger is set.
    Step(1);

    int frames = 0;
    trigger.StartTransitionShow([this] { Record("shown"); });
    // The limit of 120 frames, two seconds, turns a callback that never comes into a failed check
    // instead of an endless loop.
    while (calls.empty() && frames < 120) {
        Step(1);
        ++frames;
    }
    EXPECT_EQ(calls, std::vector<std::string>{"shown"});
    // 0.5 s is 30 frames, give or take 3. Waiting for the length of \"Closed\" instead would take
    // about a second and fail.
    EXPECT_NEAR(frames / 60.0f, 0.5f, 0.05f) << "the state change, then the new state's length";
    EXPECT_EQ(animator.CurrentStateName(), "Opening");
}

TEST_F(ScreenFrameworkTest, ShowScreenAndHideScreenInOneFrameLeaveABasicPanelOffAfterOnShowThenOnHide) {
    SceneObject& object = Build("screen", [](SceneObject& root) {
        root.AddComponent<UIBehaviour>().showAtStart = true;
        root.AddComponent<RecordingScreen>();
    });
    auto& screen = *object.GetComponent<RecordingScreen>();
    screen.log = &calls;
    Step(1);
    // Drops whatever the first run logged, so that only the two calls below are compared.
    calls.clear();

    screen.ShowScreen();
    EXPECT_TRUE(screen.IsVisible());
    // No frame passes between the two calls, so the hide has to win over a show made in the same
    // frame.
    screen.HideScreen();
    EXPECT_FALSE(screen.IsVisible()) << "visibility follows the calls";
    EXPECT_EQ(calls, (std::vector<std::string>{"OnShow", "OnHide"}));
    EXPECT_FALSE(object.ActiveSelf());
}

// A component that runs the fades and notes when they end (real seconds).
class FadeWaiter : public Engine::Component {
public:
    // Negative means the fade has not ended yet; the tests set it back to -1 before waiting again.
    double doneAt = -1.0;
    Engine::Routine FadeIn(float delay) {
        co_await LevelTransition::Instance().FadeIn(delay);
        // Unscaled time, because the test slows the game clock while the fades are meant to keep
        // real time.
        doneAt = Engine::Time::UnscaledTime();
    }
    Engine::Routine FadeOut(float delay) {
        co_await LevelTransition::Instance().FadeOut(delay);
        doneAt = Engine::Time::UnscaledTime();
    }
};

TEST_F(ScreenFrameworkTest, TheFadeInWaitsItsDelayInRealTimeInSlowMotionAndTheFadeOutEndsOnVisible) {
    Tumbledome::Helpers::ResetTriggerOnExit::Register();
    const auto path = std::filesystem::path(TD_SOURCE_DIR) / "assets" / "animators" / "fade_cover.json";
    SceneObject& cover = world.CreateObject("cover");
    auto& animator = cover.AddComponent<Engine::Animator>();
    animator.Controller(Engine::AnimatorControllerLoader::LoadFile(path.string()));
    // On scaled time the cover's 0.4 s fade would take 4 s at the time scale of 0.1 used below.
    animator.UpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
    LevelTransition::AddTo(cover).animator = &animator;
    auto& waiter = world.CreateObject("waiter").AddComponent<FadeWaiter>();
    Step(1);
    EXPECT_EQ(animator.CurrentStateName(), "Visible") << "the scene starts covered";

    Engine::Time::TimeScale(0.1f);
    const double start = Engine::Time::UnscaledTime();
    waiter.StartRoutine(waiter.FadeIn(0.5f));
    // 0.45 s of real time, just inside the 0.5 s delay. If the delay followed the slowed clock it
    // would last 5 s, and the fade would not be over after the next run either.
    world.RunSeconds(0.45f);
    EXPECT_FALSE(animator.IsTriggerSet("FadeIn")) << "still in the real-time delay";
    EXPECT_EQ(animator.CurrentStateName(), "Visible");
    world.RunSeconds(1.0f);
    ASSERT_GT(waiter.doneAt, 0.0);
    EXPECT_EQ(animator.CurrentStateName(), "Hidden");
    // Half a second of delay, then the cover's own fade (0.4 s, also on real time).
    EXPECT_NEAR(waiter.doneAt - start, 0.9, 0.05);

    waiter.doneAt = -1.0;
    const double fadeOutStart = Engine::Time::UnscaledTime();
    waiter.StartRoutine(waiter.FadeOut(0.0f));
    while (waiter.doneAt < 0.0 && Engine::Time::UnscaledTime() - fadeOutStart < 2.0) {
        Step(1);
        // The routine may finish during this very step, and then \"Visible\" is right. While it is
        // still waiting, seeing that state would mean the fade out reports its end too late.
        if (waiter.doneAt < 0.0) {
            EXPECT_NE(animator.CurrentStateName(), "Visible") << "ends on the frame it is Visible";
        }
    }
    EXPECT_EQ(animator.CurrentStateName(), "Visible");
    EXPECT_NEAR(waiter.doneAt - fadeOutStart, 0.4, 0.05);
    EXPECT_FALSE(animator.IsTriggerSet("FadeIn")) << "no stale trigger left to fade in again by itself";
    EXPECT_FALSE(animator.IsTriggerSet("FadeOut"));
}

TEST_F(ScreenFrameworkTest, APopupShownTwiceWithinItsClipLengthIsHiddenTwice) {
    SceneObject& object = world.CreateObject("popup");
    auto& player = object.AddComponent<Engine::ClipPlayer>();
    player.AddClip(Clip("Appear"));
    // Has no length, so it finishes as soon as it is played, and its name in `calls` marks one
    // hide.
    player.AddClip(Engine::AnimationClip("Gone", 0.0f));
    player.onFinished.AddListener([this](const std::string& name) { Record(name); });
    auto& popup = object.AddComponent<Tumbledome::UI::PopupMessage>();
    popup.anim = &player;
    popup.show = "Appear";
    popup.hidden = "Gone";

    // Shows at 0 and 0.5 s with a one-second clip mean hides at 1.0 and 1.5 s; the checks come at
    // 1.05 and 1.6 s. The second show does not cancel or postpone the hide already waiting from
    // the first.
    popup.Show();
    world.RunSeconds(0.5f);
    popup.Show();
    world.RunSeconds(0.55f);
    // Counts by name because the listener records every clip that finishes, not just this one.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Gone"), 1) << "the first show's hide";
    world.RunSeconds(0.55f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Gone"), 2) << "and the second one's";
}

} // namespace
