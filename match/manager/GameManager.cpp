/*
 * Runs a match from its opening to its result. Entering the game state creates a fresh record and
 * asks for the first round; the end of the start sequence turns play on and hands out the bomb.
 * Each finished round leads to a win or another round, while a knocked-out or leaving player leads
 * to a defeat. Much of this happens after a delay, so pending calls carry the match serial they
 * were made under and do nothing once it has moved on. The transition flag lets only the first of
 * Win and Lose take effect.
 */
#include "match/manager/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/lifecycle/InGameScreenEvents.h"
#include "foundation/lifecycle/PlayerChoices.h"
#include "foundation/persistence/PlayerSave.h"
#include "foundation/statemachine/StateMachineDescription.h"
#include "match/data/ScoreEvents.h"
#include "match/level/Level.h"
#include "match/rounds/GameRoundManager.h"
#include "match/slowmotion/SlowMotionManager.h"

namespace Tumbledome {

const char* ToString(MatchEndCause cause) {
    switch (cause) {
    case MatchEndCause::Bomb:
        return "bomb";
    case MatchEndCause::Slam:
        return "slam";
    case MatchEndCause::Left:
        return "left";
    case MatchEndCause::Won:
        return "won";
    case MatchEndCause::None:
        break;
    }
    return "";
}

void GameManager::Start() { Engine::Time::TargetFrameRate(60); }

void GameManager::OnEnable() {
    Events::InGameScreenEvents::StartSequenceOver.Add(this, &GameManager::BeginPlay);
    Events::RoundEvents::RoundOver.Add(this, &GameManager::OnRoundOver);
    Events::RoundEvents::PlayerKilled.Add(this, &GameManager::OnPlayerKilled);
    Data::ScoreEvents::ActionScored.Add(this, &GameManager::OnActionScored);
    Data::ScoreEvents::ActionTimed.Add(this, &GameManager::OnActionTimed);
}

void GameManager::OnDisable() {
    Events::InGameScreenEvents::StartSequenceOver.Remove(this, &GameManager::BeginPlay);
    Events::RoundEvents::RoundOver.Remove(this, &GameManager::OnRoundOver);
    Events::RoundEvents::PlayerKilled.Remove(this, &GameManager::OnPlayerKilled);
    Data::ScoreEvents::ActionScored.Remove(this, &GameManager::OnActionScored);
    Data::ScoreEvents::ActionTimed.Remove(this, &GameManager::OnActionTimed);
}

// The record is not dropped when the match ends, so an action raised before the next OnGameEnter
// still goes into the old one.
void GameManager::OnActionScored(const Contestant* subject, Data::GameScoreAction action) {
    if (_gameData) _gameData->AddAction(subject, action);
}

void GameManager::OnActionTimed(const Contestant* subject, Data::GameScoreAction action, float seconds) {
    if (_gameData) _gameData->IncreaseActionDuration(subject, action, seconds);
}

void GameManager::OnGameEnter() {
    // Moved on first, so delayed calls from the previous match are stale before anything new is
    // set up.
    ++_matchSerial;
    // Read before the first play start, which marks the tutorial as seen.
    _newcomerMatch = !Data::PlayerSave::Instance().HasSeenTutorial();
    _endCause = MatchEndCause::None;
    _outcome.reset();
    // The record keeps a reference to the shared configuration rather than a copy, so edits to the
    // scoring table show in the running match.
    _gameData = std::make_unique<Data::GameData>(gameActionAdded, *tuning);
    _isInTransition = false;
    // Listeners run from here on, so the record, cause, outcome and transition flag must already
    // belong to the new match.
    MatchOpened.Invoke(*this);
    Events::GameEvents::GamePreStart.Invoke();
    GameRoundManager::Instance().NextRound();
}

// Play is on and the bomb is held before GameStarted is raised, so its listeners see both.
void GameManager::BeginPlay() {
    Events::PlayFlag::SetInternal(true);
    if (Contestant* holder = FirstHolder()) holder->HasBomb(true);
    Events::GameEvents::GameStarted.Invoke();
}

// Normally the player starts with the bomb. In a newcomer's match it goes to the farthest living
// opponent: with opponents 4 and 9 units away, the one at 9. The player gets it after all when no
// opponent is alive.
Contestant* GameManager::FirstHolder() const {
    ContestantControls* player = Level::Instance().Player();
    Contestant* own = player ? player->Contestant() : nullptr;
    if (!own || !_newcomerMatch) return own;
    Contestant* farthest = nullptr;
    // Starts below any real distance, so an opponent standing exactly on the player can still be
    // chosen.
    float farthestDistance = -1.0f;
    for (Contestant* c : Level::Instance().AliveCharacters()) {
        if (c == own) continue;
        const float distance = glm::length(c->Center().Position() - own->Center().Position());
        if (distance > farthestDistance) {
            farthest = c;
            farthestDistance = distance;
        }
    }
    return farthest ? farthest : own;
}

// The first cause wins: a player who leaves while the knock-out is still playing keeps the
// knock-out as the cause.
void GameManager::EndCause(MatchEndCause cause) {
    if (_endCause == MatchEndCause::None) _endCause = cause;
}

void GameManager::OnRoundOver() {
    // Play stops at once, but the decision waits half a second, which leaves time for a knock-out
    // at the round's end to register.
    Events::PlayFlag::SetInternal(false);
    Engine::Log::Message("Round over");
    // A call left over from a match that has ended (its result screen left quickly)
    // must not start a round of the next one.
    const int serial = _matchSerial;
    Invoke(
        [this, serial] {
            if (serial == _matchSerial && !_isInTransition) WinOrNextRound();
        },
        0.5f);
}

void GameManager::WinOrNextRound() {
    ContestantControls* player = Level::Instance().Player();
    Contestant* playerCharacter = player ? player->Contestant() : nullptr;
    // A knocked-out player gets neither a win nor a new round; the defeat comes through
    // OnPlayerKilled instead.
    if (!playerCharacter || !playerCharacter->IsAlive()) return;
    // Stays true when the roster holds nobody but the player, which then counts as a win.
    bool opponentsOut = true;
    for (Contestant* c : Level::Instance().Characters()) {
        if (c != playerCharacter && c->IsAlive()) opponentsOut = false;
    }
    if (opponentsOut || GameRoundManager::Instance().HasPlayedAllRounds()) {
        Win();
        return;
    }
    // Checked again after this second wait, because the player may leave or a new match may open
    // between rounds.
    const int serial = _matchSerial;
    Invoke(
        [this, serial] {
            if (serial == _matchSerial && !_isInTransition) GoToNextRound();
        },
        tuning->delayBetweenRounds);
}

void GameManager::GoToNextRound() { GameRoundManager::Instance().NextRound(); }

void GameManager::OnPlayerKilled() {
    Engine::Log::Message("Player is killed");
    ContestantControls* player = Level::Instance().Player();
    const bool bomb = player && player->Contestant() && player->Contestant()->HeldBombWhenKnockedOut();
    // The contact rules knock the player out only with the bomb; any other knock-out is
    // told as a slam, the one other way a contestant is knocked out on its own.
    EndCause(bomb ? MatchEndCause::Bomb : MatchEndCause::Slam);
    // Cut straight to the defeat screen and the player never sees what happened: the
    // knock-out plays on a moment in slow motion first.
    if (SlowMotionManager::HasInstance())
        SlowMotionManager::Instance().SetSlowMotionFactor(kKnockOutSlowFactor,
                                                          kKnockOutShowSeconds / kKnockOutSlowFactor);
    StartRoutine(LoseAfterKnockOut(_matchSerial));
}

Engine::Routine GameManager::LoseAfterKnockOut(int serial) {
    // Waits in real time, so the slow motion started just before does not stretch the delay.
    co_await Engine::WaitRealSeconds{kKnockOutShowSeconds};
    if (serial == _matchSerial) Lose();
}

void GameManager::Forfeit() {
    Events::PlayerChoices::Make(*this, Events::PlayerChoice::Leave, [this] {
        Engine::Log::Message("The player left the match");
        EndCause(MatchEndCause::Left);
        Lose();
    });
}

void GameManager::Win() {
    if (_isInTransition) return;
    // Stays set until the next OnGameEnter, which blocks any later result or round of this match,
    // even when no transition could be started.
    _isInTransition = true;
    EndCause(MatchEndCause::Won);
    if (stateMachine && winState) stateMachine->StartTransition(winState);
}

void GameManager::Lose() {
    if (_isInTransition) return;
    _isInTransition = true;
    if (stateMachine && loseState) stateMachine->StartTransition(loseState);
}

void GameManager::OnWinEnter() {
    Events::PlayFlag::SetInternal(false);
    Events::GameEvents::GameOver.Invoke(true);
    StartRoutine(DecideAfterGameOver(_matchSerial));
}

// Waiting a frame lets actions raised in response to GameOver enter the record before the outcome
// is drawn from it. An outcome already decided is kept, and a match opened meanwhile is left
// alone.
Engine::Routine GameManager::DecideAfterGameOver(int serial) {
    co_await Engine::NextFrame{};
    if (serial != _matchSerial || _outcome) co_return;
    ContestantControls* player = Level::Instance().Player();
    _outcome =
        Data::MatchOutcome::DecideWon(_gameData.get(), player ? player->Contestant() : nullptr, tuning->gameActions);
}

// Unlike a win, a defeat starts no outcome decision here.
void GameManager::OnLoseEnter() {
    Events::PlayFlag::SetInternal(false);
    Events::GameEvents::GameOver.Invoke(false);
}

} // namespace Tumbledome
