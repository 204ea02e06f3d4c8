// Back and confirm presses on the real game scene: what they do on the menu, on its quit
// question, during a round (pause and resume) and on the result screens, and that they are ignored where a
// tap could not reach the control they stand for.
#include "ui/screens/ScreenNavigation.h"

#include "ScreensFixture.h"
#include "content/look/ResultLook.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/ui/TextLabel.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/QuitQuestion.h"

#include <gtest/gtest.h>

namespace {

using namespace ScreensTesting;

class NavigationTest : public ScreensTest {
protected:
    NavigationTest() {
        UI::QuitQuestion::QuitChosen.Add(Engine::HandlerKey::Tagged(this), [this] { ++quits; });
    }
    ~NavigationTest() override { UI::QuitQuestion::QuitChosen.Remove(Engine::HandlerKey::Tagged(this)); }

    UI::ScreenNavigation& Navigation() { return Find<UI::ScreenNavigation>(); }
    UI::QuitQuestion& Question() { return Find<UI::QuitQuestion>(); }
    /// One press, then a frame.
    bool Back() {
        const bool acted = Navigation().Back();
        Step(1);
        return acted;
    }
    bool Confirm() {
        const bool acted = Navigation().Confirm();
        Step(1);
        return acted;
    }
    void LeaveTheRevealBehind() {
        RunSeconds(1.0f);
        ASSERT_EQ(CoverState(), "Hidden");
    }
    /// From the menu into a result screen, by winning or losing the first round.
    void EndTheMatch(bool win) {
        PlayFirstRound();
        if (win)
            KnockOutEveryOpponent();
        else
            PlayerCharacter().Kill();
        // A lost match first shows the player's knock-out a moment.
        RunSeconds(win ? 0.7f : 0.7f + Tumbledome::GameManager::kKnockOutShowSeconds);
        ASSERT_EQ(State(), win ? "Win" : "Lose");
        // The continue takes presses a moment after the screen shows.
        RunSeconds(Content::ContinueDelay::kDelaySeconds + Content::ContinueDelay::kFadeSeconds);
    }

    int quits = 0;
};

TEST_F(NavigationTest, WhileTheSceneIsBeingRevealedThePressesAreIgnoredLikeTaps) {
    ASSERT_EQ(CoverState(), "Visible");
    EXPECT_FALSE(Back());
    EXPECT_FALSE(Question().IsOpen());
    EXPECT_FALSE(Confirm());
    EXPECT_EQ(State(), "Menu");
}

TEST_F(NavigationTest, ConfirmOnTheMenuPlaysLikeThePlayControl) {
    LeaveTheRevealBehind();
    EXPECT_TRUE(Confirm());
    EXPECT_EQ(State(), "Game");
    RunSeconds(3.05f);
    EXPECT_TRUE(GameManager::IsPlaying());
}

TEST_F(NavigationTest, PressesFromBetweenFramesAreActedOnInTheNextFrameInTheirOrder) {
    LeaveTheRevealBehind();
    Navigation().QueueBack();
    Navigation().QueueBack();
    Navigation().QueueConfirm();
    EXPECT_FALSE(Question().IsOpen()) << "nothing before the frame";
    Step(1);
    EXPECT_FALSE(Question().IsOpen()) << "opened, closed";
    EXPECT_EQ(State(), "Game") << "then played";
    Step(1);
    EXPECT_EQ(State(), "Game");
    EXPECT_EQ(quits, 0);
}

TEST_F(NavigationTest, BackOnTheMenuAsksBeforeQuittingAndBackAgainKeepsPlaying) {
    LeaveTheRevealBehind();
    EXPECT_TRUE(Back());
    ASSERT_TRUE(Question().IsOpen());
    auto* text = Named(Object(Content::kQuitQuestionName), "Question").GetComponent<Engine::TextLabel>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "Quit the game?");
    // The question covers the menu: a tap on the play control does not reach it.
    TapPlay();
    EXPECT_EQ(State(), "Menu");
    EXPECT_TRUE(Question().IsOpen());

    EXPECT_TRUE(Back());
    EXPECT_FALSE(Question().IsOpen());
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(State(), "Menu");
    EXPECT_TRUE(Confirm()) << "with the question closed, confirm plays again";
    EXPECT_EQ(State(), "Game");
}

TEST_F(NavigationTest, TheQuestionsYesQuitsByKeyOrTapAndItsNoOnlyCloses) {
    LeaveTheRevealBehind();
    SceneObject& menu = Object("MainMenuScreen");
    Back();
    Tap(menu, Content::kQuitNoButtonName);
    EXPECT_FALSE(Question().IsOpen());
    EXPECT_EQ(quits, 0);

    Back();
    Tap(menu, Content::kQuitYesButtonName);
    EXPECT_EQ(quits, 1);

    Back();
    ASSERT_TRUE(Question().IsOpen());
    EXPECT_TRUE(Confirm());
    EXPECT_EQ(quits, 2);
    EXPECT_FALSE(Question().IsOpen());
    EXPECT_EQ(State(), "Menu") << "quitting is the window's business, the game state stays";
}

TEST_F(NavigationTest, AQuestionLeftOpenIsClosedWhenTheMenuIsLeft) {
    LeaveTheRevealBehind();
    Back();
    ASSERT_TRUE(Question().IsOpen());
    const Content::GameAssets& assets = Content::GameAssets::Get();
    assets.stateMachine->StartTransition(assets.gameState);
    Step(1);
    EXPECT_FALSE(Question().IsOpen());
    // Back to the menu the way the game goes, inside a frame.
    assets.stateMachine->StartTransition(assets.loseState);
    Result("LoseScreen").Continue();
    RunSeconds(1.5f);
    ASSERT_EQ(State(), "Menu");
    EXPECT_FALSE(Question().IsOpen()) << "the next visit to the menu starts without it";
}

TEST_F(NavigationTest, DuringARoundBackPausesAndResumesAndConfirmThrowsNothingAway) {
    LeaveTheRevealBehind();
    Confirm();
    ASSERT_EQ(State(), "Game");
    // In the start sequence, then in play.
    for (int phase = 0; phase < 2; ++phase) {
        SCOPED_TRACE(phase == 0 ? "start sequence" : "play");
        if (phase == 1) {
            RunSeconds(3.05f);
            ASSERT_TRUE(GameManager::IsPlaying());
        }
        EXPECT_FALSE(Confirm());
        EXPECT_TRUE(Back());
        EXPECT_TRUE(Engine::Time::Paused());
        EXPECT_TRUE(Back()); // resumes, after the count
        RunSeconds(3.1f);
        EXPECT_FALSE(Engine::Time::Paused());
        EXPECT_EQ(State(), "Game");
        EXPECT_FALSE(Question().IsOpen());
        EXPECT_EQ(quits, 0);
    }
    EXPECT_TRUE(GameManager::IsPlaying());
    EXPECT_TRUE(PlayerCharacter().IsAlive());
}

TEST_F(NavigationTest, OnAResultScreenBackAndConfirmContinueThroughTheFadeToTheMenu) {
    struct Case {
        bool win;
        bool back;
    };
    for (const Case c : {Case{true, true}, Case{false, false}, Case{false, true}}) {
        SCOPED_TRACE(::testing::Message() << (c.win ? "win" : "lose") << (c.back ? ", back" : ", confirm"));
        EndTheMatch(c.win);
        UI::ResultScreen& screen = Result(c.win ? "WinScreen" : "LoseScreen");
        ASSERT_TRUE(screen.IsVisible());
        WaitForContinue(screen);
        EXPECT_TRUE(c.back ? Back() : Confirm());
        EXPECT_TRUE(screen.IsContinuing()) << "the same path as the continue control";
        EXPECT_EQ(State(), c.win ? "Win" : "Lose") << "the cover comes down first";
        // Presses during the fade change nothing: no question, no second continue.
        Back();
        Confirm();
        EXPECT_FALSE(Question().IsOpen());
        RunSeconds(0.5f);
        ASSERT_EQ(State(), "Menu");
        EXPECT_FALSE(Question().IsOpen());
        EXPECT_FALSE(Confirm()) << "the menu is still being revealed";
        EXPECT_EQ(State(), "Menu");
        RunSeconds(1.0f);
        EXPECT_EQ(CoverState(), "Hidden");
    }
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
