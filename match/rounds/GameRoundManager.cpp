#include "match/rounds/GameRoundManager.h"

#include "engine/core/Log.h"
#include "foundation/databank/DataTypes.h"
#include "match/level/Level.h"
#include "match/manager/GameManager.h"
#include "match/rounds/GameTimer.h"

namespace Tumbledome {

bool GameRoundManager::HasPlayedAllRounds() const {
    return currentRound && currentRound->Value() >= GameManager::Instance().Config().gameRoundCount;
}

void GameRoundManager::OnLoadLevel() {
    GameEventsBehaviourSingleton::OnLoadLevel();
    if (currentRound) currentRound->Value(0);
}

void GameRoundManager::NextRound() {
    Engine::Log::Message("Next round");
    Level::Instance().ResetCharacters(true);
    if (currentRound) currentRound->Value(currentRound->Value() + 1);
    _isCurrentRoundOver = false;
    Events::RoundEvents::NextRoundStarted.Invoke();
}

void GameRoundManager::OnPlayStart() {
    GameEventsBehaviourSingleton::OnPlayStart();
    if (timer) timer->StartTimer(static_cast<float>(GameManager::Instance().Config().gameRoundDuration));
    Contestant::KnockedOut.Add(this, &GameRoundManager::OnCharacterKilled);
}

void GameRoundManager::OnPlayStop(bool win) {
    GameEventsBehaviourSingleton::OnPlayStop(win);
    if (timer) timer->StopTimer();
    Contestant::KnockedOut.Remove(this, &GameRoundManager::OnCharacterKilled);
}

void GameRoundManager::OnDestroy() {
    GameEventsBehaviourSingleton::OnDestroy();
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
    if (character && character->gameObject().CompareTag("Player")) Events::RoundEvents::PlayerKilled.Invoke();
    for (Contestant* c : Level::Instance().Characters()) {
        if (c->HasBomb()) return;
    }
    EndRound();
}

void GameRoundManager::EndRound() {
    if (_isCurrentRoundOver) return;
    if (timer && timer->IsStarted()) timer->StopTimer();
    _isCurrentRoundOver = true;
    Events::RoundEvents::RoundOver.Invoke();
}

} // namespace Tumbledome
