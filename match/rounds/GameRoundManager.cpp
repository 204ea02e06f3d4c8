/*
 * Drives a round from its clock to its end. NextRound readies the characters and the counter,
 * OnPlayStart starts or holds the clock, and a round finishes through EndRound, reached from the
 * clock running out or from a knock-out that leaves nobody with the bomb. The over flag is shared
 * by these paths and by the waiting newcomer routine, so that one round is announced as over once.
 */
#include "match/rounds/GameRoundManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/databank/DataTypes.h"
#include "match/level/Level.h"
#include "match/manager/GameManager.h"
#include "match/rounds/GameTimer.h"

namespace Tumbledome {

bool GameRoundManager::HasPlayedAllRounds() const {
    // The counter goes up when a round is set up, not when it ends: with gameRoundCount 3 this
    // turns true as the third round is prepared. Without a counter it stays false.
    return currentRound && currentRound->Value() >= tuning->gameRoundCount;
}

void GameRoundManager::OnLoadLevel() {
    GameEventsBehaviourSingleton::OnLoadLevel();
    if (currentRound) currentRound->Value(0);
    _newcomerHasMoved = false;
}

void GameRoundManager::NextRound() {
    Engine::Log::Message("Next round");
    Level::Instance().ResetCharacters(true);
    if (currentRound) currentRound->Value(currentRound->Value() + 1);
    // Cleared before the event, so its listeners already see IsPlayingRound as true.
    _isCurrentRoundOver = false;
    Events::RoundEvents::NextRoundStarted.Invoke();
}

void GameRoundManager::OnPlayStart() {
    GameEventsBehaviourSingleton::OnPlayStart();
    const auto duration = static_cast<float>(tuning->gameRoundDuration);
    if (timer) {
        if (GameManager::Instance().IsNewcomerMatch() && !_newcomerHasMoved) {
            StopAllRoutines(); // a wait left from the last round must not start this clock
            timer->HoldTimer(duration);
            StartRoutine(StartClockOnceTaught());
        } else {
            timer->StartTimer(duration);
        }
    }
    Contestant::KnockedOut.Add(this, &GameRoundManager::OnCharacterKilled);
}

bool GameRoundManager::PlayerHasMoved() const {
    const ContestantControls* player = Level::Instance().Player();
    return player && player->IsSteering();
}

Engine::Routine GameRoundManager::StartClockOnceTaught() {
    // Scaled time: a pause holds the wait too.
    float waited = 0.0f;
    while (waited < kTeachSeconds && !PlayerHasMoved() && !_isCurrentRoundOver) {
        co_await Engine::NextFrame{};
        waited += Engine::Time::DeltaTime();
    }
    // If the wait merely timed out, the flag stays false and the next round holds its clock again;
    // one move seen here frees the later rounds of the match.
    if (PlayerHasMoved()) _newcomerHasMoved = true;
    // The round may have ended meanwhile (the holder knocked out): its clock stays stopped.
    if (timer && !_isCurrentRoundOver && GameManager::IsPlaying()) timer->ResumeTimer();
}

void GameRoundManager::OnPlayStop(bool win) {
    GameEventsBehaviourSingleton::OnPlayStop(win);
    StopAllRoutines();
    if (timer) timer->StopTimer();
    Contestant::KnockedOut.Remove(this, &GameRoundManager::OnCharacterKilled);
}

void GameRoundManager::OnDestroy() {
    GameEventsBehaviourSingleton::OnDestroy();
    // Covers destruction in the middle of play, when OnPlayStop has not unsubscribed this object
    // from the static event.
    Contestant::KnockedOut.Remove(this, &GameRoundManager::OnCharacterKilled);
}

void GameRoundManager::OnTimerOver() {
    for (Contestant* character : Level::Instance().Characters()) {
        if (character->HasBomb()) {
            character->Kill();
            EndRound();
            return;
        }
    }
    Engine::Log::Error("No character with the bomb, something is wrong");
}

void GameRoundManager::OnCharacterKilled(Contestant* character) {
    if (character && character->IsPlayer()) Events::RoundEvents::PlayerKilled.Invoke();
    for (Contestant* c : Level::Instance().Characters()) {
        // A knock-out ends the round only if no character holds the bomb afterwards; while someone
        // does, play goes on.
        if (c->HasBomb()) return;
    }
    EndRound();
}

void GameRoundManager::EndRound() {
    if (_isCurrentRoundOver) return;
    if (timer && timer->IsStarted()) timer->StopTimer();
    // Set before the event is raised, so a second call, such as OnTimerOver's after a knock-out
    // already ended the round, returns at the top.
    _isCurrentRoundOver = true;
    Events::RoundEvents::RoundOver.Invoke();
}

} // namespace Tumbledome
