// The tutorial manager's gesture hint and message on the real game scene, the maker's
// sample trigger, and the drawn finger's gestures.
#include "services/tutorial/TutorialManager.h"

#include "characters/GameFixture.h"
#include "engine/animation/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "services/tutorial/GestureFinger.h"

#include <gtest/gtest.h>

namespace {

namespace TM = Kestrelworks::Internal::TutorialManager;
using Phase = TM::TutorialManager::TutorialPhases;

// Calls the tutorial manager as game code would, steps frames, and reads back what a player would
// see: the canvas group's opacity, the animator's state and the label texts. The small getters
// fetch the manager's instance afresh on each call, so a test holds no pointer to it. Timed checks
// sit just before and just after the moment something is due. The finger test at the end needs no
// scene, because a pose is computed straight from a gesture name and a time.
class TutorialManagerTest : public GameTest::GameFixture {
protected:
    TM::TutorialManager& Tutorial() { return TM::TutorialManager::Instance(); }
    float Alpha() { return Tutorial().gesturesCanvasGroup->Alpha(); }
    std::string Gesture() { return std::string(Tutorial().gesturesAnimator->CurrentStateName()); }
};

TEST_F(TutorialManagerTest, AGestureShowsItsAnimationWithItsCaptionOrTheDefaultOne) {
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(Tutorial().MessageShown());
    struct Case {
        Phase phase;
        std::string caption;
        const char* gesture;
        std::string_view shown;
    };
    const std::vector<Case> cases{
        {Phase::TAP_TAP, "", "tapTap", TM::TutorialManager::kDefaultCaption},
        {Phase::HOLD_OR_TAP, "Hold on", "holdOrTap", "Hold on"},
        {static_cast<Phase>(9), "", "swipeUp", TM::TutorialManager::kDefaultCaption},
    };
    // The cases run without hiding in between, so the second and third also prove that a new
    // gesture and caption replace the ones already on show.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        Tutorial().ToggleGestureTutorial(c.phase, true, 0.0f, 0.0f, c.caption);
        EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "a fade of 0 s sets the opacity at once";
        // Opacity is checked before this step, but the animator needs a frame to reach the state
        // it was asked for.
        Step(1);
        EXPECT_EQ(Gesture(), c.gesture);
        EXPECT_EQ(Tutorial().gesturesText->Text(), c.shown);
    }
    Tutorial().ToggleGestureTutorial(Phase::HOLD, false, 0.5f, 0.0f, "");
    // Half of the 0.5 s fade: 1 - 0.25 / 0.5 = 0.5. The next wait ends at 0.55 s, just past the
    // fade's end.
    RunSeconds(0.25f);
    EXPECT_NEAR(Alpha(), 0.5f, 0.05f);
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(TutorialManagerTest, TheSampleTriggerFadesInAfterASecondAndAnImmediateHideCancelsAWaitingShow) {
    TutorialTriggerExample trigger;
    trigger.OKAY();
    EXPECT_TRUE(trigger.check);
    // Just short of the one-second delay. The next check, at 1.25 s, falls inside the fade, and
    // the one at 1.55 s after it.
    RunSeconds(0.95f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    RunSeconds(0.3f);
    EXPECT_GT(Alpha(), 0.2f);
    EXPECT_LT(Alpha(), 0.8f);
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(Tutorial().gesturesText->Text(), "OMG !");
    // The same call now hides: each call flips between show and hide.
    trigger.OKAY();
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);

    trigger.OKAY(); // a show waiting its second...
    RunSeconds(0.5f);
    trigger.OKAY(); // ...cancelled by the hide
    // Ends 2 s after the show was asked for. A show that had not been cancelled would be fully
    // visible by then, as the first one was at 1.55 s.
    RunSeconds(1.5f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(TutorialManagerTest, AMessageSlidesInOnceAndAnotherTextOnlyReplacesItsText) {
    Tutorial().SimpleMessage(true, "First", 0.0f);
    RunSeconds(0.5f);
    ASSERT_TRUE(Tutorial().MessageShown());
    EXPECT_EQ(Tutorial().customMessageAnimator->CurrentStateName(), "Shown");
    Tutorial().SimpleMessage(true, "Second", 0.0f);
    Step(1);
    EXPECT_EQ(Tutorial().customMessageAnimator->CurrentStateName(), "Shown") << "no replay of the show";
    EXPECT_EQ(Tutorial().messageText->Text(), "Second");
    // The last argument delays the hide by 0.2 s, so the message is still up at 0.1 s and gone by
    // 0.7 s.
    Tutorial().SimpleMessage(false, "", 0.2f);
    RunSeconds(0.1f);
    EXPECT_TRUE(Tutorial().MessageShown());
    RunSeconds(0.6f);
    EXPECT_FALSE(Tutorial().MessageShown());
}

TEST(GestureFinger, EachGesturePressesAndMovesAsItsNameSays) {
    const auto pose = [](const char* gesture, float t) { return TM::GestureFinger::PoseAt(gesture, t, 100.0f); };
    EXPECT_LT(pose("swipeUp", 0.2f).offset.y, pose("swipeUp", 0.65f).offset.y);
    EXPECT_TRUE(pose("swipeUp", 0.4f).pressing);
    EXPECT_FALSE(pose("swipeUp", 0.9f).pressing);
    EXPECT_LT(pose("swipeRight", 0.2f).offset.x, pose("swipeRight", 0.65f).offset.x);
    // Two taps: pressed, lifted, pressed again.
    EXPECT_TRUE(pose("tapTap", 0.15f).pressing);
    // The middle sample matters: one long press would pass the checks at 0.15 and 0.45 and fail
    // here.
    EXPECT_FALSE(pose("tapTap", 0.3f).pressing);
    EXPECT_TRUE(pose("tapTap", 0.45f).pressing);
    EXPECT_TRUE(pose("hold", 0.5f).pressing);
    EXPECT_GT(pose("hold", 0.8f).ring, pose("hold", 0.2f).ring);
    // Hold and drag: pressed all along, the finger travelling.
    EXPECT_TRUE(pose("holdDrag", 0.3f).pressing && pose("holdDrag", 0.6f).pressing);
    EXPECT_GT(glm::distance(pose("holdDrag", 0.3f).offset, pose("holdDrag", 0.6f).offset), 20.0f);
    EXPECT_FALSE(pose("Idle", 0.5f).pressing);
}

} // namespace
