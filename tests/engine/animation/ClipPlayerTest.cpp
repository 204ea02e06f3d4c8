/*
 * Plays short clips on a small panel and checks, after a number of frames, what their tracks have
 * written to the canvas group, the label and the badge. The constructor builds the scene and a
 * one-second clip, and its listener notes finished clips in calls. Playing samples the first pose
 * at once, and steps then move the clip by 1/60 s a frame. Two tests add a second clip, to cover
 * switching and chaining.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/animation/ClipBindings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/WorldFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::AnimationClip;
using Engine::ClipPlayer;
using Engine::Vec3;
namespace ClipBind = Engine::ClipBind;

// A panel with a canvas group, a label and a badge, and a one-second "Show" clip that
// fades the group in, counts the label down and grows the badge.
class ClipPlayerTest : public EngineTest::WorldTest {
protected:
    ClipPlayerTest()
        : panel(world.CreateObject("panel")), badge(world.CreateObject("badge", &panel.transform())),
          group(panel.AddComponent<Engine::CanvasGroup>()), label(panel.AddComponent<Engine::TextLabel>()),
          player(panel.AddComponent<ClipPlayer>()) {
        AnimationClip show("Show", 1.0f);
        show.AddFloatTrack(ClipBind::Alpha(group), {{0.0f, 0.0f}, {1.0f, 1.0f}});
        // Numbers are blended between their keys, but text switches at a key: "3" until 0.5 s, "2"
        // until 0.9 s, then "GO".
        show.AddTextTrack(ClipBind::Text(label), {{0.0f, "3"}, {0.5f, "2"}, {0.9f, "GO"}});
        show.AddVec3Track(ClipBind::LocalScale(badge), {{0.0f, Vec3{0.0f}}, {1.0f, Vec3{2.0f}}});
        player.AddClip(std::move(show));
        player.onFinished.AddListener([this](const std::string& name) { calls.push_back("finished " + name); });
    }

    // Members are initialised in this order, whatever the initialiser list says. The panel must
    // stay first, because the badge becomes its child and the components are added to it.
    Engine::SceneObject& panel;
    Engine::SceneObject& badge;
    Engine::CanvasGroup& group;
    Engine::TextLabel& label;
    ClipPlayer& player;
};

TEST_F(ClipPlayerTest, PlaysForwardsSamplingEveryTrackAndStopsExactlyAtTheEnd) {
    EXPECT_EQ(player.Clip(), "Show") << "the first clip is the default";
    ASSERT_TRUE(player.Play());
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f) << "playing samples the start at once";
    EXPECT_EQ(label.Text(), "3");
    Step(30);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f);
    EXPECT_EQ(label.Text(), "2") << "text holds the last key reached";
    EXPECT_NEAR(badge.transform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(player.IsPlaying());
    // With the 30 frames above this makes 61, one more than the clip's 60, so rounding cannot
    // leave it just short of the end.
    Step(31);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f) << "the end is sampled exactly, not overshot or short";
    EXPECT_EQ(label.Text(), "GO");
    EXPECT_EQ(badge.transform().LocalScale(), Vec3{2.0f});
    // Only the clip's own time rewinds; the properties keep the end pose checked above.
    EXPECT_FLOAT_EQ(player.State("Show")->Time(), 0.0f) << "a finished clip rewinds";
    EXPECT_EQ(calls, (std::vector<std::string>{"finished Show"}));
}

TEST_F(ClipPlayerTest, PlaysBackwardsFromItsEndToItsStart) {
    ASSERT_TRUE(player.PlayBackwards("Show"));
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    // 15 frames back from the end is 0.25 s, so the alpha falls from 1 to 0.75.
    Step(15);
    EXPECT_NEAR(group.Alpha(), 0.75f, 1e-4f);
    Step(46);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_EQ(label.Text(), "3");
    EXPECT_EQ(calls, (std::vector<std::string>{"finished Show"}));
}

TEST_F(ClipPlayerTest, NegativeSpeedAndTimeSetOnTheStateWorkLikePlayBackwards) {
    // How a panel transition plays its default clip backwards to hide.
    Engine::ClipState* state = player.State("Show");
    state->Speed(-1.0f);
    // PlayBackwards starts at the end by itself, but with a negative speed the caller has to place
    // the time there.
    state->NormalizedTime(1.0f);
    player.Play();
    Step(30);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f);
    // Changing the sign during play turns the clip round where it is: the remaining 0.5 s at speed
    // 2 take 0.25 s, or 15 frames.
    state->Speed(2.0f);
    Step(15);
    EXPECT_FALSE(player.IsPlaying()) << "0.5 s left at double speed";
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
}

TEST_F(ClipPlayerTest, PlayingAClipStopsTheOthersAndALoopingClipKeepsGoing) {
    AnimationClip pulse("Pulse", 0.5f, Engine::ClipWrapMode::Loop);
    pulse.AddFloatTrack(ClipBind::UniformScale(badge), {{0.0f, 1.0f}, {0.5f, 2.0f}});
    player.AddClip(std::move(pulse));
    player.Play("Show");
    Step(10);
    player.Play("Pulse");
    EXPECT_FALSE(player.IsPlaying("Show"));
    EXPECT_FLOAT_EQ(player.State("Show")->Time(), 0.0f) << "stopping rewinds";
    Step(45); // 0.75 s: half a cycle into the second one
    EXPECT_TRUE(player.IsPlaying("Pulse"));
    // 0.25 s into a 0.5 s cycle is halfway between the scales 1 and 2.
    EXPECT_NEAR(badge.transform().LocalScale().x, 1.5f, 1e-3f);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(calls.empty()) << "stopped clips do not finish";
    EXPECT_FALSE(player.Play("Missing"));
    EXPECT_EQ(Engine::Log::Warnings(), 1);
}

TEST_F(ClipPlayerTest, UnscaledPlayerRunsWhileGameTimeIsStopped) {
    Engine::Time::TimeScale(0.0f);
    player.Play();
    Step(30);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f) << "scaled time does not move";
    // The flag takes effect on a clip already playing. The frames spent at time scale 0 are not
    // made up for, so 30 more give an alpha of 0.5.
    player.useUnscaledTime = true;
    Step(30);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f);
    Engine::Time::TimeScale(1.0f);
}

TEST_F(ClipPlayerTest, ATrackWhoseTargetWasDestroyedWritesNothing) {
    player.Play();
    // The clip still has a track bound to the badge. From here on the test must not use the badge
    // member either.
    world.Destroy(&badge);
    Step(30);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f) << "the other tracks go on";
    EXPECT_TRUE(errors_.empty());
}

TEST_F(ClipPlayerTest, AFinishedHandlerMayChainTheNextClip) {
    AnimationClip hide("Hide", 0.25f);
    hide.AddFloatTrack(ClipBind::Alpha(group), {{0.0f, 1.0f}, {0.25f, 0.0f}});
    player.AddClip(std::move(hide));
    player.onFinished.AddListener([this](const std::string& name) {
        // The listener also hears Hide finish, and without the name check it would start Hide
        // again each time.
        if (name == "Show") player.Play("Hide");
    });
    player.Play("Show");
    // Show ends within these 61 frames and the handler starts Hide during the callback. The player
    // must not stop that new clip while it tidies up after Show.
    Step(61);
    EXPECT_TRUE(player.IsPlaying("Hide"));
    Step(16);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"finished Show", "finished Hide"}));
}

} // namespace
