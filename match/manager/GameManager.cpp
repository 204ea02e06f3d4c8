#include "match/manager/GameManager.h"
#include "match/slowmotion/SlowMotionManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/statemachine/StateMachineDescription.h"
#include "match/level/Level.h"
#include "match/rounds/GameRoundManager.h"
#include "foundation/lifecycle/InGameScreenEvents.h"

namespace Tumbledome {

void GameManager::Start() { Engine::Time::TargetFrameRate(60); }

void GameManager::OnEnable() {
    Events::InGameScreenEvents::StartSequenceOver.Add(this, &GameManager::BeginPlay);
    Events::RoundEvents::RoundOver.Add(this, &GameManager::OnRoundOver);
    Events::RoundEvents::PlayerKilled.Add(this, &GameManager::OnPlayerKilled);
}

void GameManager::OnDisable() {
    Events::InGameScreenEvents::StartSequenceOver.Remove(this, &GameManager::BeginPlay);
    Events::RoundEvents::RoundOver.Remove(this, &GameManager::OnRoundOver);
    Events::RoundEvents::PlayerKilled.Remove(this, &GameManager::OnPlayerKilled);
}

void GameManager::OnGameEnter() {
    ++_matchSerial;
    _gameData = std::make_unique<Data::GameData>(gameActionAdded, config);
    _isInTransition = false;
    Events::GameEvents::GamePreStart.Invoke();
    GameRoundManager::Instance().NextRound();
}

void GameManager::BeginPlay() {
    Events::PlayFlag::SetInternal(true);
    if (ContestantControls* player = Level::Instance().Player(); player && player->Contestant())
        player->Contestant()->HasBomb(true);
    Events::GameEvents::GameStarted.Invoke();
}

void GameManager::OnRoundOver() {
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
    if (!playerCharacter || !playerCharacter->IsAlive()) return;
    bool opponentsOut = true;
    for (Contestant* c : Level::Instance().Characters()) {
        if (c != playerCharacter && c->IsAlive()) opponentsOut = false;
    }
    if (opponentsOut || GameRoundManager::Instance().HasPlayedAllRounds()) {
        Win();
        return;
    }
    const int serial = _matchSerial;
    Invoke(
        [this, serial] {
            if (serial == _matchSerial && !_isInTransition) GoToNextRound();
        },
        config.delayBetweenRounds);
}

void GameManager::GoToNextRound() { GameRoundManager::Instance().NextRound(); }

void GameManager::OnPlayerKilled() {
    Engine::Log::Message("Player is killed");
    // Cut straight to the defeat screen and the player never sees what happened: the
    // knock-out plays on a moment in slow motion first.
    if (SlowMotionManager::HasInstance())
        SlowMotionManager::Instance().SetSlowMotionFactor(kKnockOutSlowFactor,
                                                          kKnockOutShowSeconds / kKnockOutSlowFactor);
    StartRoutine(LoseAfterKnockOut(_matchSerial));
}

Engine::Routine GameManager::LoseAfterKnockOut(int serial) {
    co_await Engine::WaitRealSeconds{kKnockOutShowSeconds};
    if (serial == _matchSerial) Lose();
}

void GameManager::Forfeit() {
    Engine::Log::Message("The player left the match");
    Lose();
}

void GameManager::Win() {
    if (_isInTransition) return;
    _isInTransition = true;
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
}

void GameManager::OnLoseEnter() {
    Events::PlayFlag::SetInternal(false);
    Events::GameEvents::GameOver.Invoke(false);
}

} // namespace Tumbledome
