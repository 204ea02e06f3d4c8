/*
 * Turns events and per-frame state of play into requests to HapticsManager, which runs the trains
 * itself. Bomb, knock-out and slam trains start inside event handlers subscribed in OnEnable and
 * dropped in OnDisable, while the push train and the heartbeat come from Update. Signals that say
 * only that something happened are narrowed by comparing with remembered state: the last slam
 * count and the last pushed flag. Update resets the push and heartbeat state whenever play stops
 * or the player is dead.
 */
#include "services/haptics/HapticMoments.h"

#include "characters/Character.h"
#include "characters/CharacterRoster.h"
#include "characters/controls/Player.h"
#include "engine/core/Time.h"
#include "foundation/databank/Event.h"
#include "match/level/Level.h"
#include "match/manager/GameManager.h"
#include "match/rounds/GameTimer.h"
#include "services/haptics/HapticsManager.h"

#include <algorithm>

namespace Tumbledome::Managers {

void HapticMoments::OnEnable() {
    Character::BombOwnerChanged.Add(this, &HapticMoments::OnBombOwnerChanged);
    Character::Killed.Add(this, &HapticMoments::OnKilled);
    // OnDisable unsubscribes through this same pointer, so it must not be changed while the
    // component is enabled, or the handler stays on the old event.
    if (gameActionAdded) gameActionAdded->OnInvoked().Add(this, &HapticMoments::OnActionAdded);
}

void HapticMoments::OnDisable() {
    Character::BombOwnerChanged.Remove(this, &HapticMoments::OnBombOwnerChanged);
    Character::Killed.Remove(this, &HapticMoments::OnKilled);
    if (gameActionAdded) gameActionAdded->OnInvoked().Remove(this, &HapticMoments::OnActionAdded);
}

Character* HapticMoments::PlayerCharacter() const {
    Tumbledome::Player* player = Tumbledome::PlayerOf(Level::Instance());
    return player ? player->Character() : nullptr;
}

void HapticMoments::OnBombOwnerChanged(Character* character) {
    // The event covers every character, and HasBomb() limits the train to the player holding the
    // bomb when it is raised.
    if (!character || !character->IsPlayer() || !character->HasBomb()) return;
    const Engine::Vec2 train = tuning->hapticsBombReceived;
    HapticsManager::Instance().Medium(train.x, train.y);
}

void HapticMoments::OnKilled(Character* character) {
    if (!character || !character->IsPlayer()) return;
    const Engine::Vec2 train = tuning->hapticsKnockedOut;
    HapticsManager::Instance().Heavy(train.x, train.y);
}

void HapticMoments::OnActionAdded() {
    Data::GameData* record = manager ? manager->GameData() : nullptr;
    Character* player = PlayerCharacter();
    if (!record || !player) return;
    // The signal carries no details, so a slam is recognised by the player's count having risen
    // since the last call.
    const int slams = record->GetActionCount(player, Data::GameScoreAction::JumpKill);
    // A new match starts a new record, counting from zero.
    if (record != _slamsRecord) {
        // The pointer is kept only to tell records apart and is never read through. Without the
        // reset, a count of 3 from the last match would swallow the first three slams of the next.
        _slamsRecord = record;
        _slamsSeen = 0;
    }
    if (slams > _slamsSeen) {
        const Engine::Vec2 train = tuning->hapticsSlam;
        HapticsManager::Instance().Heavy(train.x, train.y);
    }
    // Stored even when nothing was felt. A jump from 1 to 3 between two signals gives one train,
    // not two.
    _slamsSeen = slams;
}

void HapticMoments::Update() {
    Character* player = GameManager::IsPlaying() ? PlayerCharacter() : nullptr;
    if (!player || !player->IsAlive()) {
        // Forgetting the push here means that a player already pushed when play resumes is felt as
        // newly pushed.
        _wasPushed = false;
        _nextBeat = -1.0f;
        return;
    }
    const bool pushed = player->IsPushed();
    // Only the change from not pushed to pushed counts; without the remembered flag the train
    // would restart on each frame of a push.
    if (pushed && !_wasPushed) {
        const Engine::Vec2 train = tuning->hapticsPushed;
        HapticsManager::Instance().Medium(train.x, train.y);
    }
    _wasPushed = pushed;
    Heartbeat(*player);
}

void HapticMoments::Heartbeat(const Character& player) {
    const GameTimer* timer = roundTimer.Get();
    const float window = tuning->hapticsHeartbeatWindow;
    // With no clock, or one not yet started, the time left is put one second beyond the window, so
    // the test below sees no heartbeat due.
    const float left = timer && timer->IsStarted() ? timer->RemainingTime() : window + 1.0f;
    // The window test also guards the division by window further down.
    if (!player.HasBomb() || left > window || window <= 0.0f) {
        _nextBeat = -1.0f;
        return;
    }
    // The first beat as the window opens (or the bomb arrives inside it), then closer
    // and closer as the clock runs out.
    _nextBeat = _nextBeat < 0.0f ? 0.0f : _nextBeat - Engine::Time::DeltaTime();
    if (_nextBeat > 0.0f) return;
    const Engine::Vec2 spacing = tuning->hapticsHeartbeatSpacing;
    const float closeness = 1.0f - std::clamp(left / window, 0.0f, 1.0f);
    // The gap shrinks linearly with the time left. With a window of 5, spacing (1.0, 0.4) and 2.5
    // seconds left, closeness is 0.5 and the next beat is 0.7 seconds away. The floor of 0.05
    // keeps the value positive, so a running countdown is not mistaken for the negative "outside"
    // mark.
    _nextBeat = std::max(0.05f, spacing.x + (spacing.y - spacing.x) * closeness);
    HapticsManager::Instance().Medium(0.0f, 0.0f);
}

} // namespace Tumbledome::Managers
