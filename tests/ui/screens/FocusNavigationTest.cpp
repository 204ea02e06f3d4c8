// Keyboard and pad focus on the real game scene: moves focus the controls of the panel in
// front with a visible frame, confirm presses the focused control, and during play the
// arrows steer instead.
#include "ScreensFixture.h"
#include "content/PauseScreenBuilder.h"
#include "content/ReplaysScreenBuilder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "ui/screens/FocusNavigator.h"
#include "ui/screens/PauseMenu.h"
#include "ui/screens/QuitQuestion.h"
#include "ui/screens/ScreenNavigation.h"

#include <gtest/gtest.h>

namespace {

using namespace ScreensTesting;

class FocusNavigationTest : public ScreensTest {
protected:
    UI::ScreenNavigation& Navigation() { return Find<UI::ScreenNavigation>(); }
    UI::FocusNavigator& Focus() { return Find<UI::FocusNavigator>(); }
    void Move(int dx, int dy) {
        Navigation().QueueMove(dx, dy);
        Step(1);
    }
    void Tab(bool forward = true) {
        Navigation().QueueTab(forward);
        Step(1);
    }
    void Confirm() {
        Navigation().QueueConfirm();
        Step(1);
    }
    /// The name of the focused control, checking that it wears its frame.
    std::string Focused() {
        Engine::Selectable* focused = Focus().Focused();
        if (!focused) return {};
        bool framed = false;
        for (Engine::Transform* child : focused->gameObject().transform().Children()) {
            if (child->gameObject().Name() == "FocusFrame")
                framed = child->gameObject().GetComponent<Engine::Image>()->Enabled();
        }
        EXPECT_TRUE(framed) << focused->gameObject().Name() << " has no visible frame";
        return focused->gameObject().Name();
    }
};

TEST_F(FocusNavigationTest, OnTheMenuMovesGoDownTheControlsAndConfirmPressesTheFocusedOne) {
    RunSeconds(1.0f);
    Move(0, -1);
    EXPECT_EQ(Focused(), Content::kMenuReplaysButtonName); // the first move focuses the first control
    Move(0, -1);
    EXPECT_EQ(Focused(), Content::kMenuSettingsButtonName);
    Move(-1, 0); // the settings stand beside the play control in a landscape window
    EXPECT_EQ(Focused(), Content::kMenuPlayButtonName);
    Move(0, -1);
    EXPECT_EQ(Focused(), Content::kVolumeSliderName);
    const float volume = Engine::AudioSystem::Current().MasterVolume();
    Move(-1, 0); // left on a slider steps it
    EXPECT_NEAR(Engine::AudioSystem::Current().MasterVolume(), volume - 0.1f, 1e-4f);
    EXPECT_EQ(Focused(), Content::kVolumeSliderName);
    Move(0, 1);
    EXPECT_EQ(Focused(), Content::kMenuPlayButtonName);
    Confirm();
    EXPECT_EQ(State(), "Game");
    EXPECT_EQ(Focused(), "") << "the menu's control lost the focus as the menu hid";
}

TEST_F(FocusNavigationTest, AQuestionInFrontTakesTheFocusAndTheControlBehindItCannotBePressed) {
    RunSeconds(1.0f);
    Move(0, -1);
    Move(0, -1);
    Move(-1, 0);
    ASSERT_EQ(Focused(), Content::kMenuPlayButtonName);
    Navigation().QueueBack();
    Step(1);
    ASSERT_TRUE(Find<UI::QuitQuestion>().IsOpen());
    Confirm(); // not the play control behind the question: the question's yes
    EXPECT_EQ(State(), "Menu");
    Find<UI::QuitQuestion>().Open();
    Move(1, 0);
    EXPECT_EQ(Focused(), Content::kQuitYesButtonName);
    Move(1, 0);
    EXPECT_EQ(Focused(), Content::kQuitNoButtonName);
    Confirm();
    EXPECT_FALSE(Find<UI::QuitQuestion>().IsOpen());
}

TEST_F(FocusNavigationTest, DuringPlayTheArrowsSteerAndOnThePauseScreenTheyMoveTheFocus) {
    PlayFirstRound();
    Move(0, -1);
    EXPECT_EQ(Focus().Focused(), nullptr);
    Find<UI::PauseMenu>().Pause();
    Step(1);
    Move(0, -1);
    EXPECT_EQ(Focused(), Content::kResumeButtonName);
    Move(0, -1);
    EXPECT_EQ(Focused(), Content::kPauseSettingsButtonName);
    Confirm();
    EXPECT_TRUE(Object(Content::kSettingsScreenName).ActiveSelf());
    Move(0, -1);
    EXPECT_EQ(Focused(), Content::kSettingsSoundSliderName);
    Move(0, -1);
    EXPECT_EQ(Focused(), Content::kSettingsMusicSliderName);
    for (int i = 0; i < 5; ++i) Move(0, -1);
    EXPECT_EQ(Focused(), Content::kLanguageButtonName) << "the last of the five choices";
    Move(0, -1);
    EXPECT_EQ(Focused(), Content::kSettingsBackButtonName);
    Confirm();
    EXPECT_FALSE(Object(Content::kSettingsScreenName).ActiveSelf());
    EXPECT_TRUE(Engine::Time::Paused());
}

// Tab always moves the focus, also off a slider, and never changes a value: every control
// of the settings is reached in reading order and round again, Shift+Tab goes back; only
// left and right step the focused slider.
TEST_F(FocusNavigationTest, TabVisitsEverySettingWithoutChangingAValueAndOnlyLeftAndRightStepTheSlider) {
    RunSeconds(1.0f);
    Tap(Object("MainMenuScreen"), Content::kMenuSettingsButtonName);
    ASSERT_TRUE(Object(Content::kSettingsScreenName).ActiveSelf());
    Engine::AudioSystem& audio = Engine::AudioSystem::Current();
    const float volume = audio.MasterVolume();
    const float music = audio.MusicVolume();
    const std::vector<std::string> order = {Content::kSettingsSoundSliderName, Content::kSettingsMusicSliderName,
                                            Content::kHapticsButtonName,       Content::kCameraShakeButtonName,
                                            Content::kStickSideButtonName,     Content::kHolderMarkButtonName,
                                            Content::kLanguageButtonName,      Content::kSettingsBackButtonName};
    for (int round = 0; round < 2; ++round) {
        for (const std::string& name : order) {
            Tab();
            EXPECT_EQ(Focused(), name);
        }
    }
    Tab(false);
    EXPECT_EQ(Focused(), Content::kLanguageButtonName);
    for (int i = 0; i < 5; ++i) Tab(false);
    EXPECT_EQ(Focused(), Content::kSettingsMusicSliderName);
    Tab(false);
    EXPECT_EQ(Focused(), Content::kSettingsSoundSliderName);
    Tab(false);
    EXPECT_EQ(Focused(), Content::kSettingsBackButtonName) << "round to the end";
    EXPECT_FLOAT_EQ(audio.MasterVolume(), volume) << "Tab changed the sound volume";
    EXPECT_FLOAT_EQ(audio.MusicVolume(), music) << "Tab changed the music volume";
    Tab();
    ASSERT_EQ(Focused(), Content::kSettingsSoundSliderName);
    Move(-1, 0);
    EXPECT_NEAR(audio.MasterVolume(), volume - 0.1f, 1e-4f);
    Move(1, 0);
    EXPECT_NEAR(audio.MasterVolume(), volume, 1e-4f);
    EXPECT_EQ(Focused(), Content::kSettingsSoundSliderName);
    Tab();
    ASSERT_EQ(Focused(), Content::kSettingsMusicSliderName);
    Move(1, 0);
    EXPECT_NEAR(audio.MusicVolume(), music + 0.1f, 1e-4f) << "right steps the music slider";
    EXPECT_FLOAT_EQ(audio.MasterVolume(), volume);
    Move(-1, 0);
    EXPECT_NEAR(audio.MusicVolume(), music, 1e-4f);
    EXPECT_EQ(Focused(), Content::kSettingsMusicSliderName);
}

// A question frames its default answer as it opens: Enter answers it at once.
TEST_F(FocusNavigationTest, LeaveTheMatchFramesItsAnswerSoEnterLeaves) {
    PlayFirstRound();
    Tap(Object("InGameScreen"), Content::kPauseButtonName);
    Tap(Object(Content::kPauseScreenName), Content::kLeaveButtonName);
    Step(1);
    EXPECT_EQ(Focused(), Content::kLeaveYesButtonName);
    Confirm();
    RunSeconds(0.5f);
    EXPECT_EQ(State(), "Lose");
}

} // namespace
