// Pausing a round on the real game scene: the pause control, back, focus loss, the 3-2-1
// of resuming, leaving the match; and the settings screen's choices kept across a restart.
#include "ScreensFixture.h"
#include "content/PauseScreenBuilder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/ui/TextLabel.h"
#include "match/rounds/GameRoundManager.h"
#include "match/rounds/GameTimer.h"
#include "services/settings/GameSettings.h"
#include "ui/screens/PauseMenu.h"
#include "ui/screens/SettingsScreen.h"

#include <gtest/gtest.h>

namespace {

using namespace ScreensTesting;
using Tumbledome::Services::GameSettings;

// Drives a pause from the outside, by tapping controls or by calling the focus handlers, and
// checks what stands still and what goes on afterwards. A pause moves from Paused through Counting
// back to play, and game time stays frozen until the count has ended. The pause control belongs to
// the in-game screen, so tests that tap it start a round first. The settings and leave tests also
// restart the application, to compare what was stored and not just what was in memory.
class PauseTest : public ScreensTest {
protected:
    UI::PauseMenu& Pause() { return Find<UI::PauseMenu>(); }
    SceneObject& PauseScreen() { return Object(Content::kPauseScreenName); }
    void TapPause() { Tap(Object("InGameScreen"), Content::kPauseButtonName); }

    // Positions come in the order the world returns the bodies, so comparing two lists also fails
    // when a body is added, removed or reordered.
    std::vector<Engine::Vec3> BodyPositions() {
        std::vector<Engine::Vec3> out;
        for (auto* body : World().FindObjectsOfType<Engine::Rigidbody>()) out.push_back(body->Position());
        return out;
    }
};

TEST_F(PauseTest, PausingFreezesTheClocksAndEveryBodyAndResumingCountsThreeTwoOne) {
    PlayFirstRound();
    RunSeconds(0.5f);
    TapPause();
    ASSERT_EQ(Pause().CurrentPhase(), UI::PauseMenu::Phase::Paused);
    EXPECT_TRUE(Named(PauseScreen(), "PausePanel").ActiveSelf());
    EXPECT_TRUE(Engine::AudioSystem::Current().Held());

    // The values are compared for exact equality later, without a tolerance: a single step of any
    // clock or body during the pause is a failure.
    const double gameTime = Engine::Time::TimeSinceStart();
    const double realTime = Engine::Time::UnscaledTime();
    const float roundLeft = Tumbledome::GameRoundManager::Instance().timer->RemainingTime();
    const std::vector<Engine::Vec3> bodies = BodyPositions();
    // Two empty lists would be equal and the freeze check would pass without testing anything.
    ASSERT_FALSE(bodies.empty());
    RunSeconds(5.0f);
    EXPECT_EQ(Engine::Time::TimeSinceStart(), gameTime);
    EXPECT_EQ(Engine::Time::UnscaledTime(), realTime);
    EXPECT_EQ(Tumbledome::GameRoundManager::Instance().timer->RemainingTime(), roundLeft);
    EXPECT_EQ(BodyPositions(), bodies);

    Tap(PauseScreen(), Content::kResumeButtonName);
    SceneObject& number = Named(PauseScreen(), "Number");
    EXPECT_EQ(number.GetComponent<Engine::TextLabel>()->Text(), "3");
    // 1.2 s into the count is inside its second second, hence the 2.
    RunSeconds(1.2f);
    EXPECT_EQ(number.GetComponent<Engine::TextLabel>()->Text(), "2");
    RunSeconds(1.6f); // 2.8 s into the count: still frozen
    EXPECT_TRUE(Engine::Time::Paused());
    EXPECT_EQ(BodyPositions(), bodies);
    // 2.8 + 0.3 = 3.1 s, just past the end of the three-second count.
    RunSeconds(0.3f);
    EXPECT_FALSE(Engine::Time::Paused());
    EXPECT_FALSE(Engine::AudioSystem::Current().Held());
    RunSeconds(0.5f);
    EXPECT_GT(Engine::Time::TimeSinceStart(), gameTime);
    EXPECT_LT(Tumbledome::GameRoundManager::Instance().timer->RemainingTime(), roundLeft);
    EXPECT_TRUE(GameManager::IsPlaying());
}

TEST_F(PauseTest, LosingTheFocusPausesAtOnceAndComingBackCountsThreeTwoOne) {
    RunSeconds(1.0f);
    Pause().OnFocusLost(); // on the menu: nothing to pause
    EXPECT_FALSE(Engine::Time::Paused());
    TapPlay();
    RunSeconds(1.0f); // in the start sequence
    const double gameTime = Engine::Time::TimeSinceStart();
    Pause().OnFocusLost();
    // Checked before any frame is stepped: the pause has to take hold inside the call itself.
    EXPECT_TRUE(Engine::Time::Paused());
    Step(1);
    EXPECT_EQ(Engine::Time::TimeSinceStart(), gameTime);
    Pause().Resume();
    // One second into the count the focus goes again, which has to drop the count and return to
    // Paused.
    RunSeconds(1.0f);
    Pause().OnFocusLost();
    EXPECT_EQ(Pause().CurrentPhase(), UI::PauseMenu::Phase::Paused);
    // Four seconds is longer than the count, so a count left running would have ended and let the
    // round start.
    RunSeconds(4.0f);
    EXPECT_FALSE(GameManager::IsPlaying()) << "the start sequence waits too";
    // Coming back counts 3-2-1 and goes on.
    Pause().OnFocusGained();
    EXPECT_EQ(Pause().CurrentPhase(), UI::PauseMenu::Phase::Counting);
    // 3.1 s covers the count. The start sequence had already run for 1 s before the pause, so 2.1
    // s more brings it to 3.1 s, enough for play to begin.
    RunSeconds(3.1f + 2.1f);
    EXPECT_TRUE(GameManager::IsPlaying());
    // A pause the player chose stays when the focus comes back.
    Pause().Pause();
    // Losing the focus during a chosen pause must not turn it into one that the returning focus
    // may end.
    Pause().OnFocusLost();
    Pause().OnFocusGained();
    RunSeconds(4.0f);
    EXPECT_EQ(Pause().CurrentPhase(), UI::PauseMenu::Phase::Paused);
}

TEST_F(PauseTest, LeavingTheMatchAsksFirstThenCountsAsALossAndChangesNothingSaved) {
    PlayFirstRound();
    const int world = PlayerSave::Instance().CurrentWorld();
    const int level = PlayerSave::Instance().CurrentLevel();
    TapPause();
    // The question is answered twice, first with no, which has to leave the match paused, then
    // with yes.
    Tap(PauseScreen(), Content::kLeaveButtonName);
    EXPECT_TRUE(Named(PauseScreen(), Content::kLeaveQuestionName).ActiveSelf());
    Tap(PauseScreen(), Content::kLeaveNoButtonName);
    EXPECT_EQ(Pause().CurrentPhase(), UI::PauseMenu::Phase::Paused);
    Tap(PauseScreen(), Content::kLeaveButtonName);
    Tap(PauseScreen(), Content::kLeaveYesButtonName);
    RunSeconds(0.5f);
    EXPECT_EQ(State(), "Lose");
    EXPECT_FALSE(Engine::Time::Paused());
    EXPECT_FALSE(Named(PauseScreen(), Content::kLeaveQuestionName).ActiveSelf());
    EXPECT_EQ(LoseReason(), "You left the match.") << "not a knock-out";
    EXPECT_EQ(Manager().PlayerEndCause(), Tumbledome::MatchEndCause::Left);
    // The restart makes the comparison read the stored progress, so a loss written to the save
    // would show up here.
    RestartTheApplication();
    EXPECT_EQ(PlayerSave::Instance().CurrentWorld(), world);
    EXPECT_EQ(PlayerSave::Instance().CurrentLevel(), level);
}

TEST_F(PauseTest, TheLoseScreenSaysTheBombWentOffInThePlayersHands) {
    PlayFirstRound();
    // The time running out ends the match for the bomb's holder, so the expected reason depends on
    // the player holding it now.
    ASSERT_TRUE(PlayerCharacter().HasBomb());
    Tumbledome::GameRoundManager::Instance().OnTimerOver(); // the clock runs out on the holder
    // The lose screen waits for the knock-out to be shown, so the wait is that time plus a second
    // of margin.
    RunSeconds(1.0f + Tumbledome::GameManager::kKnockOutShowSeconds);
    EXPECT_EQ(State(), "Lose");
    EXPECT_EQ(LoseReason(), "The bomb went off in your hands!");
    EXPECT_EQ(Manager().PlayerEndCause(), Tumbledome::MatchEndCause::Bomb);
}

TEST_F(PauseTest, EverySettingIsStoredAppliedAtOnceAndKeptAcrossARestart) {
    RunSeconds(1.0f);
    SceneObject& menu = Object("MainMenuScreen");
    Tap(menu, Content::kMenuSettingsButtonName);
    SceneObject& settings = Object(Content::kSettingsScreenName);
    ASSERT_TRUE(settings.ActiveSelf());
    Tap(settings, Content::kHapticsButtonName);     // strong -> light
    Tap(settings, Content::kCameraShakeButtonName); // on -> off
    Tap(settings, Content::kStickSideButtonName);   // anywhere -> left
    Tap(settings, Content::kHolderMarkButtonName);  // off -> on
    // Looks the screen up by name on each call because it is used again after the restart, when
    // references taken from the earlier scene no longer serve.
    const auto shown = [this](const char* button) {
        return Named(Object(Content::kSettingsScreenName), button).GetComponentInChildren<Engine::TextLabel>()->Text();
    };
    EXPECT_EQ(shown(Content::kHapticsButtonName), "LIGHT");
    EXPECT_EQ(shown(Content::kStickSideButtonName), "LEFT");
    // The stick takes the left half at once.
    EXPECT_EQ(Object("Joystick").GetComponent<Engine::Widget>()->AnchorMax().x, 0.5f);
    Tap(settings, Content::kSettingsBackButtonName);
    EXPECT_FALSE(settings.ActiveSelf());

    RestartTheApplication();
    EXPECT_EQ(GameSettings::Haptics(), Tumbledome::Services::HapticsLevel::Light);
    EXPECT_FALSE(GameSettings::CameraShake());
    EXPECT_EQ(GameSettings::Stick(), Tumbledome::Services::StickSide::Left);
    EXPECT_TRUE(GameSettings::HolderShapeMark());
    // Reads the stored number directly: light is kept as 1, and the default of -1 makes a missing
    // key fail. Renaming the key or renumbering the levels would break existing saves.
    EXPECT_EQ(Engine::Preferences::Current().GetInt("haptics_level", -1), 1);
    // Checked before the settings are opened, so the stored side has to be applied by the start
    // itself.
    EXPECT_EQ(Object("Joystick").GetComponent<Engine::Widget>()->AnchorMax().x, 0.5f);
    RunSeconds(1.0f);
    Tap(Object("MainMenuScreen"), Content::kMenuSettingsButtonName);
    EXPECT_EQ(shown(Content::kHapticsButtonName), "LIGHT");
    EXPECT_EQ(shown(Content::kHolderMarkButtonName), "ON");
}

TEST_F(PauseTest, SettingsOpenFromThePauseScreenAndBackReturnsToIt) {
    PlayFirstRound();
    TapPause();
    Tap(PauseScreen(), Content::kPauseSettingsButtonName);
    SceneObject& settings = Object(Content::kSettingsScreenName);
    EXPECT_TRUE(settings.ActiveSelf());
    // The panel gives way while the settings are in front, and their back control has to bring it
    // back.
    EXPECT_FALSE(Named(PauseScreen(), "PausePanel").ActiveSelf());
    Tap(settings, Content::kSettingsBackButtonName);
    EXPECT_TRUE(Named(PauseScreen(), "PausePanel").ActiveSelf());
    // Closing the settings is not resuming: the match stays paused until the player asks to go on.
    EXPECT_TRUE(Engine::Time::Paused());
}

} // namespace
