// The tournament round the match in the real game scene: a win advances the saved stage
// and credits the wallet once, before anything is counted; the victory screen's timeline,
// panel and wallet; a won final starts the next tournament; a defeat changes nothing;
// and a kill in the middle of the result loses nothing and credits nothing twice.
#include "ScreensFixture.h"
#include "content/ResultScreensBuilder.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/persistence/Wallet.h"
#include "match/data/GameScoreAction.h"
#include "results/CustomLevelResultPanelPlayer.h"
#include "results/LevelIndicator.h"
#include "results/ProgressionTimeline.h"
#include "ui/screens/LoseScreen.h"
#include "ui/screens/MenuProgression.h"
#include "ui/screens/TournamentInfo.h"
#include "ui/screens/VictoryScreen.h"
#include "ui/screens/WalletCounter.h"
#include "ui/tournament/TournamentStep.h"
#include "ui/tournament/TournamentTimeline.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <csignal>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace ScreensTesting;
using Tumbledome::Data::GameScoreAction;
using Tumbledome::Data::Wallet;
using Status = UI::TournamentStep::Status;
namespace Progression = Kestrelworks::Internal::Progression;

// Adds the steps of a tournament match to the scene fixture. They build on each other: a round has
// to be running before the player is scored, scoring comes before the win, and a result screen
// must be up before it is continued. An ASSERT that fails inside a helper ends only that helper,
// and the test goes on after it.
class TournamentTest : public ScreensTest {
protected:
    UI::VictoryScreen& Victory() { return *Object(Content::kVictoryScreenName).GetComponent<UI::VictoryScreen>(); }
    UI::LoseScreen& Defeat() { return *Object(Content::kLoseScreenName).GetComponent<UI::LoseScreen>(); }
    // The steps come in the order of play, so an index here equals the saved level: 0 is the first
    // turn and 3 the final.
    static std::array<UI::TournamentStep*, 4> Steps(UI::TournamentTimeline& t) {
        return {t.firstTurn.Get(), t.quarter.Get(), t.semi.Get(), t.final.Get()};
    }
    /// The player pushed twice (5 points each) and spent 7.5 s without the bomb (2 points
    /// a whole second): 24 coins.
    void ScoreThePlayer() {
        Manager().GameData()->AddAction(&PlayerCharacter(), GameScoreAction::PushCharacter);
        Manager().GameData()->AddAction(&PlayerCharacter(), GameScoreAction::PushCharacter);
        // The half second is there to be dropped: 7.5 s count as 7 whole seconds and give 14
        // coins, which with the 10 for the pushes makes 24.
        Manager().GameData()->IncreaseActionDuration(&PlayerCharacter(), GameScoreAction::EvadeBomb, 7.5f);
    }
    void WinTheMatch() {
        KnockOutEveryOpponent();
        RunSeconds(0.7f);
        ASSERT_EQ(State(), "Win");
        Step(2); // the frame after the game over decides
    }
    void ContinueToTheMenu(UI::ResultScreen& screen) {
        WaitForContinue(screen);
        Tap(screen.gameObject(), Content::kResultContinueButtonName);
        // Long enough for the cover to come down, the menu to load and the cover to go again, so
        // the caller may tap the menu right away.
        RunSeconds(1.6f);
        ASSERT_EQ(State(), "Menu");
    }
};

TEST_F(TournamentTest, AWonFirstTurnAdvancesTheStageAndCreditsTheWalletOnceBeforeAnythingIsCounted) {
    PlayFirstRound();
    ScoreThePlayer();
    WinTheMatch();
    EXPECT_EQ(PlayerSave::Instance().CurrentLevel(), 1) << "stored at once";
    EXPECT_EQ(Wallet::Coins(), 24);
    // Read by its key as well, past the save object, to show that the stage has reached the store
    // and not only the object's own state.
    EXPECT_EQ(Engine::Preferences::Current().GetInt("current_level"), 1);
    const Tumbledome::Data::MatchOutcome* outcome = Manager().Outcome();
    ASSERT_NE(outcome, nullptr) << "the match decided";
    EXPECT_TRUE(outcome->committed);
    EXPECT_EQ(outcome->wonLevel, 0) << "the stage played, captured before the advance";
    EXPECT_EQ(outcome->earned, 24);
    EXPECT_EQ(outcome->walletAfter, 24);
    UI::VictoryScreen& screen = Victory();
    // The stored wallet already holds 24 while the screen still shows 0. The count-up only replays
    // a credit that is done, so cutting it short cannot cost any coins.
    EXPECT_EQ(screen.wallet->Shown(), 0) << "the total counts up only when the coins land";
    EXPECT_FALSE(screen.IsContinueShown()) << "no continue before the result has played";

    // The timeline shows the stage just won, pulsing; the others by their names.
    const auto steps = Steps(*screen.timeline);
    EXPECT_EQ(steps[0]->CurrentStatus(), Status::Win);
    EXPECT_TRUE(steps[0]->IsCurrent());
    EXPECT_TRUE(steps[0]->particles->ActiveSelf());
    EXPECT_EQ(steps[1]->statusText->Text(), "Quarter");
    EXPECT_EQ(steps[3]->statusText->Text(), "Final");
    EXPECT_EQ(steps[3]->crownImage->Sprite(), "cup");
    EXPECT_EQ(screen.tournamentPosition->tournamentPositionText->Text(), "1st turn");
    for (Character* c : Characters()) {
        if (c->IsAlive()) {
            EXPECT_TRUE(c->animator->GetBool("Dance")) << c->CharacterName() << " dances";
        }
    }

    WaitForContinue(screen);
    const auto& rows = screen.resultPanelPlayer->panel->Rows();
    ASSERT_EQ(rows.size(), 2u) << "one row per scored action";
    // The rows do not follow the order of recording, as the pushes were added first. The amounts
    // are 7 times 2 and 2 times 5.
    EXPECT_EQ(rows[0]->coins->Text(), "+14") << "the time without the bomb";
    EXPECT_EQ(rows[1]->coins->Text(), "+10") << "the two pushes";
    EXPECT_EQ(screen.wallet->Shown(), 24);
    EXPECT_EQ(screen.wallet->text->Text(), "24");
    EXPECT_EQ(Wallet::Coins(), 24) << "credited once";
    EXPECT_EQ(screen.Shown().wonLevel, 0) << "the screen shows the match's outcome";
    EXPECT_EQ(screen.Shown().lines.size(), 2u);

    ContinueToTheMenu(screen);
    EXPECT_EQ(Find<UI::TournamentInfo>().tournamentPositionText->Text(), "Quarter");
    auto& progression = Find<UI::MenuProgression>();
    EXPECT_EQ(progression.wallet->text->Text(), "24");
    const auto& markers = progression.timeline->Markers();
    // Marker 0 is the world, 1 to 4 are its stages and 5 is the next world, so a stage's marker is
    // its level plus one. Level 1 is now current: marker 1 is reached, marker 2 is current but not
    // yet reached, and marker 4 is the final.
    ASSERT_EQ(markers.size(), 6u) << "this world, its four stages, the next world";
    auto* first = markers[1]->GetComponent<Progression::LevelIndicator>();
    auto* second = markers[2]->GetComponent<Progression::LevelIndicator>();
    EXPECT_TRUE(first->IsReached());
    EXPECT_TRUE(second->IsCurrent());
    EXPECT_FALSE(second->IsReached());
    EXPECT_TRUE(markers[4]->GetComponent<Progression::LevelIndicator>()->IsBoss()) << "the final is the boss";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TournamentTest, AWonFinalStartsTheNextTournamentAtItsFirstTurn) {
    // Level 3 is the final. It has to be set before the round starts, since the outcome is about
    // the stage that was played. Winning it takes the level from 3 back to 0 and the world from 0
    // to 1, which the menu shows as "Tournament 2".
    PlayerSave::Instance().CurrentLevel(3);
    PlayFirstRound();
    WinTheMatch();
    EXPECT_EQ(PlayerSave::Instance().CurrentWorld(), 1);
    EXPECT_EQ(PlayerSave::Instance().CurrentLevel(), 0);
    // The save already points at the next tournament, yet the timeline must show the one just won,
    // with all four steps as wins. It therefore has to draw from the match's outcome and not from
    // the current save.
    const auto steps = Steps(*Victory().timeline);
    for (UI::TournamentStep* step : steps) EXPECT_EQ(step->CurrentStatus(), Status::Win);
    EXPECT_EQ(steps[3]->crownImage->Sprite(), "cup");
    EXPECT_EQ(steps[3]->crownImage->Color(), (Engine::Rgba{1, 1, 1, 1})) << "the coloured cup";
    EXPECT_EQ(Victory().tournamentPosition->tournamentPositionText->Text(), "Final");

    ContinueToTheMenu(Victory());
    EXPECT_EQ(Find<UI::TournamentInfo>().tournamentText->Text(), "Tournament 2");
    EXPECT_EQ(Find<UI::TournamentInfo>().tournamentPositionText->Text(), "1st turn");
    const auto& strip = Find<UI::MenuProgression>().timeline->Markers();
    ASSERT_FALSE(strip.empty());
    EXPECT_EQ(strip.front()->GetComponent<Progression::WorldIndicator>()->worldImage->Sprite(), "world_wave")
        << "the next world of the list";
}

TEST_F(TournamentTest, ALostSemiFinalChangesNothingAndMarksTheStageFailed) {
    PlayerSave::Instance().CurrentLevel(2);
    // The wallet starts at 40 so that both mistakes would show: crediting the 24 scored coins
    // would give 64, and a reset would give 0.
    Engine::Preferences::Current().SetInt(std::string(Wallet::kKey), 40);
    PlayFirstRound();
    ScoreThePlayer();
    PlayerCharacter().Kill();
    RunSeconds(0.7f + GameManager::kKnockOutShowSeconds); // the knock-out shows a moment first
    ASSERT_EQ(State(), "Lose");
    const auto steps = Steps(*Defeat().timeline);
    // With level 2 lost, the steps before it stay won, the step itself fails and the one after it
    // stays open under its own name.
    EXPECT_EQ(steps[0]->CurrentStatus(), Status::Win);
    EXPECT_EQ(steps[1]->CurrentStatus(), Status::Win);
    EXPECT_EQ(steps[2]->CurrentStatus(), Status::Fail);
    EXPECT_EQ(steps[2]->statusText->Text(), "Fail");
    EXPECT_TRUE(steps[2]->IsCurrent());
    EXPECT_EQ(steps[3]->CurrentStatus(), Status::Incomplete);
    EXPECT_EQ(steps[3]->statusText->Text(), "Final");
    EXPECT_EQ(Defeat().tournamentPosition->tournamentPositionText->Text(), "Semi Final");
    ContinueToTheMenu(Defeat());
    EXPECT_EQ(PlayerSave::Instance().CurrentLevel(), 2);
    EXPECT_EQ(PlayerSave::Instance().CurrentWorld(), 0);
    EXPECT_EQ(Wallet::Coins(), 40);
    EXPECT_EQ(Find<UI::TournamentInfo>().tournamentPositionText->Text(), "Semi Final");
}

TEST_F(TournamentTest, AWinWithoutScoredActionsPlaysAnEmptyPanelToItsEnd) {
    PlayFirstRound();
    WinTheMatch();
    ASSERT_NE(Manager().Outcome(), nullptr);
    EXPECT_TRUE(Manager().Outcome()->lines.empty());
    // With no rows to play, the panel still has to come to its end, because the continue button
    // waits for it and the player could not leave the screen otherwise.
    WaitForContinue(Victory());
    EXPECT_TRUE(Victory().resultPanelPlayer->panel->Rows().empty());
    EXPECT_EQ(Wallet::Coins(), 0);
    EXPECT_EQ(PlayerSave::Instance().CurrentLevel(), 1) << "a win is a win";
}

// The match decides its outcome: with no victory screen to show it, a win still advances
// the stage and credits the wallet, once.
TEST_F(TournamentTest, TheMatchDecidesAWinWithoutTheScreenThatShowsIt) {
    // The screen is removed before the match begins, so nothing can be shown at any point of the
    // win. From here on the test must not call Victory(), which dereferences the object it looks
    // up.
    World().Destroy(&Object(Content::kVictoryScreenName));
    PlayFirstRound();
    ScoreThePlayer();
    WinTheMatch();
    ASSERT_NE(Manager().Outcome(), nullptr);
    EXPECT_EQ(Manager().Outcome()->earned, 24);
    EXPECT_EQ(PlayerSave::Instance().CurrentLevel(), 1);
    EXPECT_EQ(Wallet::Coins(), 24);
    // Leaves time for a late second credit, which would show as 48.
    RunSeconds(3.0f);
    EXPECT_EQ(Wallet::Coins(), 24) << "decided once";
}

// A save that refuses the win's transaction changes neither the stage nor the wallet, and
// the result then credits nothing: the screen counts to the total that is stored.
TEST_F(TournamentTest, ARefusedSaveOfTheWinMovesNeitherTheStageNorTheWallet) {
    PlayFirstRound();
    ScoreThePlayer();
    TestSupport::TempDir dir;
    std::ofstream(dir / "occupied") << "a file where the data directory should go";
    // The path runs through a regular file, so its directory cannot be created and the write
    // fails. The store is swapped only after the round was played and scored, and the error list
    // is emptied, so the single error counted below comes from the win.
    Engine::Preferences refusing(Engine::Preferences::FileIn(dir / "occupied" / "tumbledome"));
    Engine::Preferences* previous = Engine::Preferences::SetCurrent(&refusing);
    errors.clear();
    WinTheMatch();
    const Tumbledome::Data::MatchOutcome* outcome = Manager().Outcome();
    ASSERT_NE(outcome, nullptr);
    EXPECT_FALSE(outcome->committed);
    EXPECT_EQ(outcome->earned, 24) << "what the match was worth is still shown";
    EXPECT_EQ(outcome->walletAfter, outcome->walletBefore) << "but nothing is credited";
    EXPECT_EQ(PlayerSave::Instance().CurrentLevel(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("could not be saved"), std::string::npos) << errors[0];
    WaitForContinue(Victory());
    EXPECT_EQ(Victory().wallet->Shown(), outcome->walletBefore);
    // The refusing store is a local of this test, so the previous one has to be current again
    // before it goes out of scope.
    Engine::Preferences::SetCurrent(previous);
    errors.clear();
}

// The game is killed in the middle of the result; the next start finds the stage advanced
// and the coins credited once, and nothing is credited again.
TEST_F(TournamentTest, AKillDuringTheCountUpOrTheFlightLosesNothingAndCreditsNothingTwice) {
    enum class Moment { CountUp, Flight };
    for (const Moment moment : {Moment::CountUp, Moment::Flight}) {
        SCOPED_TRACE(moment == Moment::CountUp ? "count-up" : "flight");
        // The second pass starts with what the first one left, so the expectations are relative:
        // the wallet goes from 0 to 24 and then to 48, the level from 0 to 1 and then to 2.
        const int walletBefore = Wallet::Coins();
        const int levelBefore = PlayerSave::Instance().CurrentLevel();
        PlayFirstRound();
        ScoreThePlayer();
        // Output still waiting in a buffer would be copied into the child by the fork and could be
        // written twice.
        std::fflush(nullptr);
        // The child gets its own copy of the running match but writes to the same files. The
        // parent's copy never sees the win and learns of it only through the store. Checks made in
        // the child would not reach the parent's test result, so the child answers by the way it
        // ends.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The game process, from here on: win and die at the wanted moment.
            KnockOutEveryOpponent();
            UI::VictoryScreen& screen = Victory();
            auto* flights = &screen.resultPanelPlayer->gameObject();
            // At most 1200 frames are played, so a moment that never comes ends the child with
            // code 3 and does not hang the test.
            for (int frame = 0; frame < 60 * 20; ++frame) {
                Step(1);
                const auto& rows = screen.resultPanelPlayer->panel->Rows();
                // "+1" is the row's first coin on its way to "+14", so the kill lands early in the
                // count. For the flight, any child under the panel player counts as a coin in the
                // air.
                const bool counting = !rows.empty() && rows[0] && rows[0]->coins->Text() == "+1";
                const bool flying = flights->transform().Children().size() > 0;
                if ((moment == Moment::CountUp && counting) || (moment == Moment::Flight && flying)) ::raise(SIGKILL);
            }
            ::_exit(3); // the moment never came
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game did not reach the moment";

        // The restart has to come before the checks, as it makes the parent read what the killed
        // child had stored.
        RestartTheApplication();
        EXPECT_EQ(PlayerSave::Instance().CurrentLevel(), levelBefore + 1);
        EXPECT_EQ(Wallet::Coins(), walletBefore + 24);
        // The next match, lost, credits nothing again.
        PlayFirstRound();
        PlayerCharacter().Kill();
        RunSeconds(0.7f + GameManager::kKnockOutShowSeconds);
        ASSERT_EQ(State(), "Lose");
        ContinueToTheMenu(Defeat());
        EXPECT_EQ(Wallet::Coins(), walletBefore + 24);
    }
}

TEST_F(TournamentTest, TheProgressionStripShowsAWorldItsLevelsAndTheNextWorldAndWraps) {
    auto& timeline = *Find<UI::MenuProgression>().timeline;
    using Timeline = Progression::ProgressionTimeline;
    Timeline::ProgressionData data;
    for (const char* icon : {"world_sun", "world_wave", "world_peak"}) {
        Timeline::WorldData world{icon, icon, {1, 1, 1, 1}, std::vector<Timeline::LevelData>(4)};
        world.Levels[3].Type = Timeline::LevelData::LevelType::Boss;
        data.Worlds.push_back(world);
    }
    data.CurrentLevel = 2;
    timeline.SetProgression(data);
    // Collects the level markers only, leaving out the world at each end. The bound is written as
    // i + 1 because the size is unsigned, and subtracting one from an empty list would wrap round.
    auto reached = [&] {
        std::vector<int> out;
        for (std::size_t i = 1; i + 1 < timeline.Markers().size(); ++i)
            out.push_back(timeline.Markers()[i]->GetComponent<Progression::LevelIndicator>()->IsReached());
        return out;
    };
    auto picture = [&](std::size_t i) {
        return timeline.Markers()[i]->GetComponent<Progression::WorldIndicator>()->worldImage->Sprite();
    };
    ASSERT_EQ(timeline.Markers().size(), 6u);
    EXPECT_EQ(picture(0), "world_sun");
    EXPECT_EQ(picture(5), "world_wave");
    // At level 2, levels 0 and 1 are reached. Marking the current level as complete adds the third
    // without moving on, so the marker at index 3 is reached and current at the same time.
    EXPECT_EQ(reached(), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_TRUE(timeline.Markers()[3]->GetComponent<Progression::LevelIndicator>()->IsCurrent());
    timeline.SetCurrentLevelComplete(true);
    EXPECT_EQ(reached(), (std::vector<int>{1, 1, 1, 0})) << "reached and still current";

    // This is the last level of the last world. One step forward wraps both numbers to 0, and one
    // step back from there must return to world 2, level 3, so the wrap works in both directions.
    timeline.SetCurrentWorld(2);
    timeline.SetCurrentLevel(3);
    timeline.NextLevel();
    EXPECT_EQ(timeline.Progression().CurrentWorld, 0) << "past the last world: the first";
    EXPECT_EQ(timeline.Progression().CurrentLevel, 0);
    timeline.PreviousLevel();
    EXPECT_EQ(timeline.Progression().CurrentWorld, 2);
    EXPECT_EQ(timeline.Progression().CurrentLevel, 3);
    EXPECT_EQ(picture(5), "world_sun") << "after the last world comes the first";

    // With one world in the list, the one after index 0 is index 0 again, so both ends of the
    // strip show the same picture and no index runs past the list.
    data.Worlds.resize(1);
    data.CurrentLevel = 0;
    timeline.SetProgression(data);
    EXPECT_EQ(picture(0), picture(5)) << "a single world is its own next one";
}

} // namespace
