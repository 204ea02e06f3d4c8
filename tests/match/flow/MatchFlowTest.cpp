/*
 * Plays whole matches in the game scene and checks the order and number of the signals they send.
 * The fixture subscribes to the start, round-over, player-killed and game-over events and appends
 * a text for each to one list, which the tests search or count after stepping the world. Tests
 * start play, move the bomb or knock characters out, then run until the state machine reaches the
 * expected end state. The handlers have to be attached before play starts, or the first start
 * signal would be missed.
 */
#include "characters/GameFixture.h"
#include "content/GameAssets.h"
#include "foundation/lifecycle/GameEvents.h"
#include "foundation/statemachine/IStateBehaviour.h"
#include "foundation/statemachine/StateMachineManager.h"
#include "foundation/statemachine/StateMachineRunner.h"
#include "match/data/GameData.h"
#include "match/data/ScoreEvents.h"
#include "match/rounds/GameRoundManager.h"
#include "match/rounds/GameTimer.h"

namespace {

using GameTest::GameFixture;
using Tumbledome::Character;
namespace Events = Tumbledome::Events;

// Records the order of the match's signals.
class MatchFlow : public GameFixture {
protected:
    MatchFlow() {
        PassiveOpponents();
        NoWaves();
        Events::GameEvents::GameStarted.Add(this, &MatchFlow::OnStarted);
        Events::GameEvents::GameOver.Add(this, &MatchFlow::OnOver);
        Events::RoundEvents::RoundOver.Add(this, &MatchFlow::OnRoundOver);
        Events::RoundEvents::PlayerKilled.Add(this, &MatchFlow::OnPlayerKilled);
    }
    // The events are static and hold a pointer to this fixture, while each test gets a fixture of
    // its own. Without the removal a later test's signals would call into a destroyed object.
    ~MatchFlow() override {
        Events::GameEvents::GameStarted.Remove(this, &MatchFlow::OnStarted);
        Events::GameEvents::GameOver.Remove(this, &MatchFlow::OnOver);
        Events::RoundEvents::RoundOver.Remove(this, &MatchFlow::OnRoundOver);
        Events::RoundEvents::PlayerKilled.Remove(this, &MatchFlow::OnPlayerKilled);
    }
    void OnStarted() { signals.push_back("GameStarted"); }
    // The outcome is part of the text, so wins and losses can be counted apart.
    void OnOver(bool win) { signals.push_back(win ? "GameOver(win)" : "GameOver(lose)"); }
    void OnRoundOver() { signals.push_back("RoundOver"); }
    void OnPlayerKilled() { signals.push_back("PlayerKilled"); }

    // The manager is looked up on each call, so no pointer to it is kept between steps.
    std::string State() {
        auto* manager = World().FindObjectOfType<Kestrelworks::Internal::GameState::StateMachineManager>();
        return manager->Runner()->CurrentState()->Name();
    }
    int Count(const std::string& signal) const {
        return static_cast<int>(std::count(signals.begin(), signals.end(), signal));
    }
    /// Runs until the state machine is in `state` or `seconds` have passed.
    void RunUntilState(const std::string& state, float seconds) {
        // Sixty steps make a second, so 3 s allows 180 of them. Running out of time is not
        // reported here, which is why callers check State() afterwards.
        for (int i = 0; i < static_cast<int>(seconds * 60) && State() != state; ++i) Step(1);
    }
    /// The player keeps out of everyone's way and gives the bomb away at once.
    void PlayerPassesTheBombTo(Character& c) {
        // The player gives the bomb up before the other character receives it, so the two never
        // hold it together.
        PlayerCharacter().HasBomb(false);
        c.HasBomb(true);
    }

    std::vector<std::string> signals;
};

// Scored actions reach the record only through the score events, and only while a match
// is recorded; each match's record starts empty.
TEST_F(MatchFlow, ScoreEventsReachTheCurrentMatchsRecordOnly) {
    using Tumbledome::Data::GameScoreAction;
    using Tumbledome::Data::ScoreEvents;
    const Character& opponent = Opponent(0);
    ASSERT_EQ(Manager().GameData(), nullptr) << "no match yet";
    ScoreEvents::ActionScored.Invoke(&opponent, GameScoreAction::GiveBomb); // dropped, nothing to record in
    StartPlay();
    ASSERT_NE(Manager().GameData(), nullptr);
    ScoreEvents::ActionScored.Invoke(&opponent, GameScoreAction::GiveBomb);
    ScoreEvents::ActionScored.Invoke(&opponent, GameScoreAction::GiveBomb);
    ScoreEvents::ActionTimed.Invoke(&opponent, GameScoreAction::EvadeBomb, 0.25f);
    // The count is 2, not 3, which shows that the action sent before the match was not kept for
    // later.
    EXPECT_EQ(Manager().GameData()->GetActionCount(&opponent, GameScoreAction::GiveBomb), 2);
    EXPECT_GE(Manager().GameData()->GetActionDuration(&opponent, GameScoreAction::EvadeBomb), 0.25f)
        << "its own clock without the bomb counts as well";
}

TEST_F(MatchFlow, EveryOpponentOutAfterRoundOneWinsAtItsEnd) {
    StartPlay();
    PlayerPassesTheBombTo(Opponent(0));
    // Opponents 1 to 6 go first because the holder's knock-out ends the round at once; by then the
    // player is the last one standing.
    for (int i = 1; i < 7; ++i) Opponent(i).Kill();
    Opponent(0).Kill(); // the holder: ends the round
    EXPECT_EQ(Count("RoundOver"), 1);
    RunUntilState("Win", 3.0f);
    EXPECT_EQ(State(), "Win");
    EXPECT_EQ(Count("GameOver(win)"), 1);
    // The win comes in round one, so the remaining rounds are not played.
    EXPECT_EQ(Content::GameAssets::Get().currentRound->Value(), 1);
}

TEST_F(MatchFlow, AllRoundsPlayedWithThePlayerAliveIsAWinWithOneGameOverAndOneStartPerRound) {
    StartPlay();
    for (int round = 1; round <= 3; ++round) {
        PlayerPassesTheBombTo(Opponent(round));
        // One second more than the 30 s round clock, so the round ends by time with the bomb on an
        // opponent.
        RunSeconds(31.0f);
        if (round < 3) {
            // Waits up to 8 s for play to resume. The third round is the last, so nothing follows
            // it to wait for.
            for (int i = 0; i < 8 * 60 && !Tumbledome::GameManager::IsPlaying(); ++i) Step(1);
        }
    }
    RunUntilState("Win", 3.0f);
    EXPECT_EQ(State(), "Win");
    EXPECT_EQ(Count("GameStarted"), 3);
    EXPECT_EQ(Count("RoundOver"), 3);
    EXPECT_EQ(Count("GameOver(win)"), 1);
    EXPECT_EQ(Count("GameOver(lose)"), 0);
}

TEST_F(MatchFlow, ThePlayerHoldingTheBombWhenTheClockEndsLosesPlayerKilledFirst) {
    std::vector<int> published;
    struct Seconds {
        std::vector<int>* out;
        void On(int s) { out->push_back(s); }
    } seconds{&published};
    // Subscribed before play starts so that the first published seconds are caught.
    Content::GameAssets::Get().remainingSeconds->OnValueChange().Add(&seconds, &Seconds::On);
    StartPlay();
    RunSeconds(31.0f);
    // Detached ahead of the ASSERT below, which would return early on failure and leave the timer
    // value pointing at a dead local.
    Content::GameAssets::Get().remainingSeconds->OnValueChange().Remove(&seconds, &Seconds::On);
    const auto killed = std::find(signals.begin(), signals.end(), "PlayerKilled");
    const auto over = std::find(signals.begin(), signals.end(), "RoundOver");
    ASSERT_NE(killed, signals.end());
    EXPECT_LT(killed, over);
    RunUntilState("Lose", 3.0f);
    EXPECT_EQ(State(), "Lose");
    EXPECT_EQ(Count("GameOver(lose)"), 1);
    // Every whole second from 29 down to 0 once (30 was the value already stored).
    std::vector<int> expected;
    for (int s = 29; s >= 0; --s) expected.push_back(s);
    // Values published before the first 29 are ignored. If 29 never came, the range would be empty
    // and the comparison would fail.
    const auto first29 = std::find(published.begin(), published.end(), 29);
    EXPECT_EQ(std::vector<int>(first29, published.end()), expected);
}

TEST_F(MatchFlow, ABombHolderKnockedOutWithTimeLeftEndsTheRoundAtOnceAndStopsTheClock) {
    StartPlay();
    RunSeconds(20.0f);
    PlayerPassesTheBombTo(Opponent(2));
    auto* timer = World().FindObjectOfType<Tumbledome::GameTimer>();
    ASSERT_TRUE(timer->IsStarted());
    // No step follows before the checks, so the round has to end and the clock has to stop inside
    // this call.
    Opponent(2).Kill();
    EXPECT_EQ(Count("RoundOver"), 1);
    EXPECT_FALSE(timer->IsStarted());
    // 30 s less the 20 s played leaves 10 s; the tolerance of 0.1 s is about six frames.
    EXPECT_NEAR(timer->RemainingTime(), 10.0f, 0.1f);
    RunSeconds(1.0f);
    EXPECT_EQ(Count("RoundOver"), 1) << "a round ends once";
}

TEST_F(MatchFlow, ReportingTheSameKnockOutTwiceLosesOnce) {
    StartPlay();
    PlayerPassesTheBombTo(Opponent(0));
    PlayerCharacter().Kill();
    // The player is already out here, so this repeat must not lead to a second game over.
    PlayerCharacter().Kill();
    RunUntilState("Lose", 2.0f);
    EXPECT_EQ(State(), "Lose");
    EXPECT_EQ(Count("GameOver(lose)"), 1);
}

} // namespace
