// The screens and the HUD in the real game scene: the menu, the play control, the start
// sequence, the tutorial flag, the HUD texts, the knock-out messages, the result screens
// and the loop back to the menu, in landscape and portrait.
#include "ScreensFixture.h"
#include "content/PauseScreenBuilder.h"
#include "content/ScreensBuilder.h"
#include "content/TutorialBuilder.h"
#include "content/look/ResultLook.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Widget.h"
#include "foundation/lifecycle/GameEvents.h"
#include "foundation/persistence/PlayerSave.h"
#include "foundation/statemachine/IStateBehaviour.h"
#include "foundation/statemachine/StateMachineManager.h"
#include "foundation/statemachine/StateMachineRunner.h"
#include "match/config/GameConfig.h"
#include "services/settings/GameSettings.h"
#include "services/tutorial/TutorialManager.h"
#include "ui/framework/FadeCover.h"
#include "ui/framework/LevelTransition.h"
#include "ui/hud/BombCountdown.h"
#include "ui/hud/FadeAway.h"
#include "ui/hud/GameInfo.h"
#include "ui/hud/RoundDisplay.h"
#include "ui/hud/TimeLeft.h"
#include "ui/screens/InGameScreen.h"
#include "ui/screens/KnockedOutMessage.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/ResultScreen.h"
#include "ui/screens/TournamentInfo.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>

using Kestrelworks::Internal::TutorialManager::TutorialManager;
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace ScreensTesting;

// A fresh save opens on the menu with the scene still covered. The test reads the menu first, then
// lets time run to watch the cover go, so the first half also shows that the other screens and the
// HUD are off while nothing has been tapped.
TEST_F(ScreensTest, TheMenuGreetsAFreshSaveAndTheSceneIsRevealedHalfASecondAfterTheLoad) {
    EXPECT_EQ(State(), "Menu");
    auto& menu = Find<UI::MainMenuScreen>();
    EXPECT_TRUE(menu.IsVisible());
    EXPECT_TRUE(Object("MainMenuScreen").GetComponentInChildren<UI::TournamentInfo>() != nullptr)
        << "the menu's widgets are on";
    auto& info = Find<UI::TournamentInfo>();
    EXPECT_EQ(info.tournamentText->Text(), "Tournament 1");
    EXPECT_EQ(info.tournamentPositionText->Text(), "1st turn");
    // Both the visible flag and the group's alpha are checked, because a screen could report
    // itself hidden and still be drawn.
    for (const char* other : {"InGameScreen", "WinScreen", "LoseScreen"}) {
        EXPECT_FALSE(Object(other).GetComponent<UI::GameStateScreen>()->IsVisible()) << other;
        EXPECT_FLOAT_EQ(Object(other).GetComponent<Engine::CanvasGroup>()->Alpha(), 0.0f) << other;
    }
    EXPECT_FALSE(Find<UI::TimeLeft>().IsShown());
    EXPECT_FALSE(Find<UI::RoundDisplay>().text->Enabled());
    EXPECT_FALSE(Find<UI::GameInfo>().text->Enabled()) << "the banner is on only while play runs";
    EXPECT_FALSE(Find<UI::GameInfo>().background->Enabled());

    EXPECT_EQ(CoverState(), "Visible");
    // The first run stops at 0.45 s, just short of the half second. The second brings the total to
    // 1.05 s, which has to hold the rest of the wait and the whole fade. Tests that tap the menu
    // run about a second first for the same reason.
    RunSeconds(0.45f);
    EXPECT_EQ(CoverState(), "Visible") << "still waiting out the half second";
    RunSeconds(0.6f);
    EXPECT_EQ(CoverState(), "Hidden");
    EXPECT_FLOAT_EQ(Find<UI::FadeCover>().group->Alpha(), 0.0f);
    // Alpha zero alone is not enough: an invisible cover that still blocked raycasts would swallow
    // the taps meant for the menu.
    EXPECT_FALSE(Find<UI::FadeCover>().group->BlocksRaycasts()) << "the gone cover lets taps through";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The same tap is sent twice. With the cover up it must leave the state at Menu, and a second
// later it must start the game, which shows that the cover was what stopped the first one.
TEST_F(ScreensTest, WhileTheCoverIsUpTheMenuCannotBeTapped) {
    TapPlay();
    EXPECT_EQ(State(), "Menu");
    RunSeconds(1.0f);
    TapPlay();
    EXPECT_EQ(State(), "Game");
}

TEST_F(ScreensTest, PlayBeginsThreeRealSecondsAfterTheRoundStartsAlsoInSlowMotion) {
    // The first pass starts from the menu and the second from a running match, so the loop needs
    // its own way back to the menu before it can tap play again.
    for (float scale : {1.0f, 0.25f}) {
        SCOPED_TRACE(scale);
        // The scale goes back to normal before the way to the menu and the wait for the cover, so
        // that only the start sequence itself runs at the scale under test.
        Engine::Time::TimeScale(1.0f);
        if (State() != "Menu") {
            Content::GameAssets::Get().stateMachine->StartTransition(Content::GameAssets::Get().loseState);
            Result("LoseScreen").Continue();
            RunSeconds(1.0f);
        }
        RunSeconds(1.0f);
        TapPlay();
        ASSERT_EQ(State(), "Game");
        EXPECT_TRUE(Find<UI::InGameScreen>().IsVisible());
        EXPECT_FALSE(Find<UI::MainMenuScreen>().IsVisible());
        Engine::Time::TimeScale(scale);
        // The two runs add up to 3.05 s, on either side of the three-second mark. At scale 0.25
        // only about 0.76 s of scaled time has passed by then, so a sequence that counted scaled
        // time would not have started play yet.
        RunSeconds(2.9f);
        EXPECT_FALSE(GameManager::IsPlaying());
        RunSeconds(0.15f);
        EXPECT_TRUE(GameManager::IsPlaying());
        EXPECT_TRUE(PlayerCharacter().HasBomb());
    }
}

// The match is lost one second into the three-second start sequence. Three more seconds then carry
// the clock to 4 s, past the moment at which play would have begun, and neither play nor the bomb
// may turn up behind the result screen.
TEST_F(ScreensTest, AStartSequenceThatEndsAfterTheScreenWasHiddenStartsNothing) {
    RunSeconds(1.0f);
    TapPlay();
    ASSERT_EQ(State(), "Game");
    RunSeconds(1.0f);
    Content::GameAssets::Get().stateMachine->StartTransition(Content::GameAssets::Get().loseState);
    ASSERT_EQ(State(), "Lose");
    EXPECT_FALSE(Find<UI::InGameScreen>().IsVisible());
    EXPECT_TRUE(Result("LoseScreen").IsVisible());
    RunSeconds(3.0f);
    EXPECT_FALSE(GameManager::IsPlaying()) << "no play behind the result screen";
    EXPECT_FALSE(PlayerCharacter().HasBomb());
}

TEST_F(ScreensTest, TheHudFollowsTheRoundClockAndTheRoundCounter) {
    PlayFirstRound();
    auto& timeLeft = Find<UI::TimeLeft>();
    EXPECT_TRUE(timeLeft.IsShown());
    EXPECT_EQ(Find<UI::RoundDisplay>().text->Text(), "Round 1");
    EXPECT_TRUE(Find<UI::RoundDisplay>().text->Enabled());
    auto& banner = Find<UI::GameInfo>();
    EXPECT_EQ(banner.text->Text(), "PASS THE BOMB!");
    EXPECT_TRUE(banner.text->Enabled());
    EXPECT_TRUE(banner.background->Enabled());
    // The shipped binding of the round clock's value.
    auto* seconds = Content::GameAssets::Get().remainingSeconds;
    // How far the clock has come is not fixed here, so the expected text is built from the value
    // just read: whole minutes, then the remaining seconds, both padded to two digits. A value of
    // 75 gives 1 and 15, shown as "01:15".
    RunSeconds(1.0f);
    const int left = seconds->Value();
    EXPECT_LT(left, Manager().Config().gameRoundDuration) << "the clock runs";
    EXPECT_EQ(timeLeft.text->Text(), fmt::format("{:02}:{:02}", left / 60, left % 60));
    struct Case {
        int seconds;
        const char* text;
    };
    // Each value is written straight into the shared clock and the label is read with no frame in
    // between, so the label has to follow the change at once and not on its next update. The cases
    // cover zero, padding of a single digit and a two-digit minute count.
    for (const Case c : {Case{75, "01:15"}, Case{0, "00:00"}, Case{600, "10:00"}, Case{5, "00:05"}}) {
        seconds->Value(c.seconds);
        EXPECT_EQ(timeLeft.text->Text(), c.text) << c.seconds;
    }

    // Every character's countdown hears the clock; only the holder's is shown.
    seconds->Value(12);
    UI::BombCountdown& holder = CountdownOf(PlayerCharacter());
    UI::BombCountdown& other = CountdownOf(Opponent(0));
    EXPECT_EQ(holder.text->Text(), "12s");
    EXPECT_EQ(other.text->Text(), "12s");
    EXPECT_TRUE(holder.IsShown());
    EXPECT_FALSE(other.IsShown());
}

TEST_F(ScreensTest, TwoKnockOutsLeaveOnlyTheSecondMessage) {
    PlayFirstRound();
    auto& messages = Find<UI::KnockedOutMessage>();
    // No frame runs between the two knock-outs, so both messages are raised in the same one. A
    // single step later only the second line may be left under the content root.
    Opponent(0).Kill();
    Opponent(1).Kill();
    Step(1);
    const auto& children = messages.contentRoot->transform().Children();
    ASSERT_EQ(children.size(), 1u);
    auto* text = children.front()->gameObject().GetComponentInChildren<Engine::TextLabel>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "ENEMY " + Opponent(1).CharacterName() + " KNOCKED OUT!");

    // The line fades out after about 3.4 s, slow motion or not, and stays until replaced.
    auto& fade = *children.front()->gameObject().GetComponent<UI::FadeAway>();
    // The fade is timed at half speed. After 2.9 s the line is still full, and after 3.5 s it is
    // gone, although only 1.75 s of scaled time have passed, so the fade must follow real time.
    Engine::Time::TimeScale(0.5f);
    RunSeconds(2.9f);
    EXPECT_FLOAT_EQ(fade.Alpha(), 1.0f);
    RunSeconds(0.6f);
    Engine::Time::TimeScale(1.0f);
    EXPECT_FLOAT_EQ(fade.Alpha(), 0.0f);
    // A faded line stays in the tree at alpha zero. It is the next message that takes it away, not
    // the end of the fade.
    EXPECT_EQ(messages.contentRoot->transform().Children().size(), 1u);
    Opponent(2).Kill();
    Step(1);
    // The child is fetched anew because the earlier reference belongs to the line that was just
    // replaced. Full alpha here shows that the new line does not take over the faded state of the
    // old one.
    ASSERT_EQ(messages.contentRoot->transform().Children().size(), 1u);
    EXPECT_FLOAT_EQ(
        messages.contentRoot->transform().Children().front()->gameObject().GetComponent<UI::FadeAway>()->Alpha(), 1.0f)
        << "the next message shows in full";
}

TEST_F(ScreensTest, TheTutorialShowsOnTheFirstPlayStartOfTheInstallationOnly) {
    // The save has to be a newcomer's before the round starts, because the play start is the
    // moment that shows the tutorial and stores the flag.
    AsNewcomer();
    PlayFirstRound();
    auto& screen = Find<UI::InGameScreen>();
    EXPECT_TRUE(screen.tutorial->ActiveSelf());
    EXPECT_TRUE(PlayerSave::Instance().HasSeenTutorial());
    // The hold-and-drag gesture until the player first moves...
    auto& tutorial = TutorialManager::Instance();
    RunSeconds(2.0f);
    EXPECT_EQ(tutorial.gesturesAnimator->CurrentStateName(), "holdDrag");
    EXPECT_FLOAT_EQ(tutorial.gesturesCanvasGroup->Alpha(), 1.0f);
    EXPECT_FALSE(tutorial.MessageShown());
    // ...then, only while the player holds the bomb, the message about passing it on.
    // A newcomer's round starts with the bomb on a rival.
    EXPECT_FALSE(PlayerCharacter().HasBomb());
    // Writing the shared stick axis stands for the player's first move. It must end the gesture,
    // but the message has to wait for a second condition, the player holding the bomb.
    Content::GameAssets::Get().joystickAxis->Value({0.0f, 1.0f});
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(tutorial.gesturesCanvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(tutorial.MessageShown()) << "a rival holds the bomb";
    // Everyone's bomb is taken away before the player gets it, so that there is a single holder
    // and the message cannot depend on which of two holders is looked at.
    for (Character* c : Characters()) c->HasBomb(false);
    PlayerCharacter().HasBomb(true);
    RunSeconds(0.5f);
    EXPECT_TRUE(tutorial.MessageShown());
    EXPECT_NE(tutorial.messageText->Text().find("PASS THE BOMB"), std::string::npos);
    PlayerCharacter().HasBomb(false);
    Opponent(0).HasBomb(true);
    RunSeconds(1.0f); // the slide out
    EXPECT_FALSE(tutorial.MessageShown()) << "passed on: the message goes";

    // Lost, and never again, also after a restart.
    PlayerCharacter().Kill();
    // A defeat is held back while the knock-out shows, so the wait is that time plus one second.
    RunSeconds(1.0f + Tumbledome::GameManager::kKnockOutShowSeconds);
    EXPECT_EQ(State(), "Lose");
    // After the restart the screen and the tutorial are looked up again, not reached through the
    // references taken earlier, and the flag has to come from the store. Two things must then stay
    // off: the tutorial object and the gesture's canvas group.
    RestartTheApplication();
    EXPECT_TRUE(PlayerSave::Instance().HasSeenTutorial());
    PlayFirstRound();
    EXPECT_FALSE(Find<UI::InGameScreen>().tutorial->ActiveSelf());
    EXPECT_FLOAT_EQ(TutorialManager::Instance().gesturesCanvasGroup->Alpha(), 0.0f);
}

// The drawn finger shows where the stick will take the finger: the half the settings
// keep the stick to, or where a right thumb rests when it takes it anywhere (clear of the
// player's bubble in the middle).
TEST_F(ScreensTest, TheTutorialFingerIsDrawnWhereTheStickTakesTheFinger) {
    using Tumbledome::Services::GameSettings;
    using Tumbledome::Services::StickSide;
    AsNewcomer();
    PlayFirstRound();
    RunSeconds(0.5f);
    // Gives the middle of the finger as a share of the screen width, 0 at the left edge and 1 at
    // the right, so the bounds below hold for any resolution. The canvases are laid out first
    // because the rectangle is only as fresh as the last layout.
    const auto fingerX = [this] {
        Engine::Canvas::LayoutAll(World(), Engine::Screen::Size());
        SceneObject& finger = Named(Object(Content::kTutorialHintsName), "Finger");
        return finger.GetComponent<Engine::Widget>()->ScreenRect().Center().x / Engine::Screen::Size().x;
    };
    // Left and Right only need the matching half of the screen. Anywhere has a tighter range: its
    // lower bound of 0.55 keeps the finger out of the middle, where the bubble is, and 0.95 keeps
    // it off the edge. On a screen 1280 wide that is 704 to 1216.
    const struct {
        StickSide side;
        float min, max;
    } cases[] = {{StickSide::Left, 0.0f, 0.5f}, {StickSide::Right, 0.5f, 1.0f}, {StickSide::Anywhere, 0.55f, 0.95f}};
    for (const auto& c : cases) {
        GameSettings::Stick(c.side);
        // The side is changed while the tutorial is already showing, so the finger has to move on
        // the next frame and not only when the tutorial opens.
        Step(1);
        const float x = fingerX();
        EXPECT_GT(x, c.min) << static_cast<int>(c.side);
        EXPECT_LT(x, c.max) << static_cast<int>(c.side);
    }
}

// The 3-2-1 of a round's start and the first-play caption never cover the player's
// bubble, in landscape and upright, however the round's camera frames it.
TEST_F(ScreensTest, TheCountsAndTheHintCaptionKeepOffThePlayersBubble) {
    AsNewcomer();
    // Turns the bubble into a screen rectangle. The centre and a point one radius along the
    // camera's right axis are projected, and their distance in pixels is the radius on screen;
    // going along that axis keeps both points at the same depth. Half the scale is taken as the
    // radius, so a scale of 2 gives 1. The square around the circle also counts its corners, which
    // makes the check a little stricter than the bubble itself.
    const auto bubble = [this](Vec2 size) {
        const Engine::Camera* camera = Engine::Camera::Main();
        const Engine::Vec3 centre = PlayerCharacter().Center().Position();
        const Engine::Vec3 at = camera->WorldToScreenPoint(centre, size);
        const float radius = PlayerCharacter().bubble->transform().LossyScale().x * 0.5f;
        const Engine::Vec3 edge = camera->WorldToScreenPoint(centre + camera->transform().Right() * radius, size);
        const float r = glm::distance(Vec2{at.x, at.y}, Vec2{edge.x, edge.y});
        return Engine::UiRect{{at.x - r, at.y - r}, {2 * r, 2 * r}};
    };
    // Two rectangles are apart when a gap separates them on at least one axis. Touching edges
    // count as apart: x from 0 to 10 and x from 10 to 20 do not overlap.
    const auto apart = [](const Engine::UiRect& a, const Engine::UiRect& b) {
        return a.Max().x <= b.min.x || b.Max().x <= a.min.x || a.Max().y <= b.min.y || b.Max().y <= a.min.y;
    };
    bool first = true;
    for (Vec2 size : {Vec2{1280, 720}, Vec2{1080, 2340}}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        // The size is set before the restart, so the second pass goes through its whole start in
        // portrait and is not merely resized halfway.
        Engine::Screen::Size(size);
        if (!first) RestartTheApplication();
        first = false;
        RunSeconds(1.0f);
        TapPlay();
        // Samples the sequence every 0.4 s up to about 2.8 s, short of the three seconds at which
        // play begins. The layout and the bubble are worked out anew each time, because the camera
        // may frame the player differently from one sample to the next.
        for (float t = 0.0f; t < 2.8f; t += 0.4f) {
            RunSeconds(0.4f);
            Engine::Canvas::LayoutAll(World(), size);
            const auto count =
                Named(Object("InGameScreen"), "StartSequence").GetComponent<Engine::Widget>()->ScreenRect();
            const auto b = bubble(size);
            EXPECT_TRUE(apart(count, b)) << "the count at " << t << " s: bottom " << count.min.y << ", bubble top "
                                         << b.Max().y;
        }
        // One more second takes the clock from about 2.8 s past the play start, which is when the
        // caption matters.
        RunSeconds(1.0f);
        ASSERT_TRUE(GameManager::IsPlaying());
        Engine::Canvas::LayoutAll(World(), size);
        const auto caption =
            Named(Object(Content::kTutorialHintsName), "Caption").GetComponent<Engine::Widget>()->ScreenRect();
        EXPECT_TRUE(apart(caption, bubble(size))) << "the hint's caption";
    }
}

TEST_F(ScreensTest, AStoreThatRefusesTheTutorialFlagStillLetsEveryoneStartPlaying) {
    AsNewcomer();
    RunSeconds(1.0f);
    TapPlay();
    // From here on the store has no file: every write throws.
    Engine::Preferences* previous = Engine::Preferences::SetCurrent(nullptr);
    RunSeconds(3.05f);
    Engine::Preferences::SetCurrent(previous);
    ASSERT_TRUE(GameManager::IsPlaying());
    EXPECT_TRUE(Find<UI::InGameScreen>().tutorial->ActiveSelf()) << "the hint is shown all the same";
    // The characters are checked one by one because an exception leaving one listener of the play
    // start could keep those after it from hearing it.
    for (Character* c : Characters()) {
        EXPECT_TRUE(c->Enabled()) << c->CharacterName() << " heard the play start";
    }
    // A find result of 0 means that the text begins with the phrase. The store may report its own
    // failure, but no other error may come with it.
    for (const std::string& e : errors) {
        EXPECT_EQ(e.find("Could not store preference"), 0u) << e << " (only the store's own report)";
    }
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("Could not store the tutorial flag") == 0; }),
              lines.end());
}

TEST_F(ScreensTest, AMatchWonLeadsThroughTheResultScreenBackToTheMenuAndIntoTheNextMatch) {
    PlayFirstRound();
    KnockOutEveryOpponent();
    RunSeconds(0.7f);
    ASSERT_EQ(State(), "Win");
    EXPECT_FALSE(Find<UI::InGameScreen>().IsVisible());
    auto& win = Result("WinScreen");
    EXPECT_TRUE(win.IsVisible());

    WaitForContinue(win);
    Tap(win.gameObject(), Content::kResultContinueButtonName);
    // The tap takes effect in two steps. The screen is marked as continuing at once, while the
    // state stays at Win until the cover is down, so the change to the menu happens out of sight.
    // Half a second later the menu is there, still covered, and its load starts the same reveal as
    // at the start of the game.
    EXPECT_TRUE(win.IsContinuing());
    EXPECT_EQ(State(), "Win") << "the cover comes down first";
    RunSeconds(0.5f);
    ASSERT_EQ(State(), "Menu");
    EXPECT_FALSE(win.IsVisible());
    EXPECT_TRUE(Find<UI::MainMenuScreen>().IsVisible());
    EXPECT_EQ(CoverState(), "Visible");
    RunSeconds(1.0f);
    EXPECT_EQ(CoverState(), "Hidden") << "the menu's load revealed the scene again";

    TapPlay();
    EXPECT_EQ(State(), "Game");
    // Just over the three seconds of the start sequence. The round counter must read 1 again, as
    // this is a new match and not a further round of the last one.
    RunSeconds(3.05f);
    EXPECT_TRUE(GameManager::IsPlaying());
    EXPECT_EQ(Find<UI::RoundDisplay>().text->Text(), "Round 1");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ScreensTest, TheLayoutKeepsEveryControlOnScreenAndApartInLandscapeAndPortrait) {
    // Widgets shown together, each named inside its root: each must fit the screen and
    // stay clear of the others of its group.
    using Place = std::pair<const char*, std::string>;
    // Only widgets of the same group are compared with each other. The HUD is listed twice because
    // the start count and the tutorial hints each have to keep clear of it but not of one another.
    // A group with a single entry is only checked against the screen's edges. A new control
    // belongs in every group it can be seen with.
    const std::vector<std::vector<Place>> groups = {
        {{"MainMenuScreen", "Title"},
         {"MainMenuScreen", "TournamentInfo"},
         {"MainMenuScreen", "Progression"},
         {"MainMenuScreen", "Wallet"},
         {"MainMenuScreen", Content::kMenuPlayButtonName},
         {"MainMenuScreen", Content::kVolumeName}},
        {{"MainMenuScreen", "Box"}},
        {{"HUD", "TimeLeft"},
         {"HUD", "RoundDisplay"},
         {"HUD", "GameInfo"},
         {"HUD", "LeaderBoard"},
         {"InGameScreen", "KnockOutMessages"},
         {"InGameScreen", "StartSequence"},
         {"InGameScreen", Content::kPauseButtonName}},
        {{"HUD", "TimeLeft"},
         {"HUD", "RoundDisplay"},
         {"HUD", "GameInfo"},
         {"HUD", "LeaderBoard"},
         {"InGameScreen", "KnockOutMessages"},
         {"InGameScreen", Content::kPauseButtonName},
         {Content::kTutorialHintsName, "Caption"},
         {Content::kTutorialHintsName, "Message"}},
        {{Content::kSettingsScreenName, "Box"}},
        {{Content::kPauseScreenName, "PausePanel"}},
        {{"MainMenuScreen", Content::kMenuSettingsButtonName},
         {"MainMenuScreen", "TournamentInfo"},
         {"MainMenuScreen", "Progression"},
         {"MainMenuScreen", Content::kMenuPlayButtonName}},
        {{"WinScreen", "Title"},
         {"WinScreen", "Wallet"},
         {"WinScreen", "TournamentPosition"},
         {"WinScreen", "TournamentTimeline"},
         {"WinScreen", "ResultPanel"},
         {"WinScreen", Content::kResultContinueButtonName}},
        {{"LoseScreen", "Title"},
         {"LoseScreen", "TournamentPosition"},
         {"LoseScreen", "TournamentTimeline"},
         {"LoseScreen", "Retry"},
         {"LoseScreen", Content::kResultContinueButtonName}},
    };
    for (Vec2 size : {Vec2{1280, 720}, Vec2{1080, 2340}}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        Engine::Screen::Size(size);
        // One layout serves all the groups. The result, pause and settings screens are measured
        // from it without being opened.
        Engine::Canvas::LayoutAll(World(), size);
        for (const auto& group : groups) {
            std::vector<Engine::UiRect> rects;
            for (const auto& [root, name] : group) {
                const Engine::UiRect r = Named(Object(root), name).GetComponent<Engine::Widget>()->ScreenRect();
                EXPECT_GE(r.min.x, 0.0f) << name;
                EXPECT_GE(r.min.y, 0.0f) << name;
                EXPECT_LE(r.Max().x, size.x) << name;
                EXPECT_LE(r.Max().y, size.y) << name;
                // Comparing each rectangle with those before it checks every pair of the group
                // once. One rectangle is stored for each entry, so the index of a rectangle is
                // also the index of its name in the message.
                for (std::size_t i = 0; i < rects.size(); ++i) {
                    const bool apart = r.Max().x <= rects[i].min.x || rects[i].Max().x <= r.min.x ||
                                       r.Max().y <= rects[i].min.y || rects[i].Max().y <= r.min.y;
                    EXPECT_TRUE(apart) << name << " overlaps " << group[i].second;
                }
                rects.push_back(r);
            }
        }
    }
    // A finger reaches the play button in portrait.
    RunSeconds(1.0f);
    TapPlay();
    EXPECT_EQ(State(), "Game");
}

} // namespace
