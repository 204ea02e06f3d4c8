/*
 * Latches once the chosen moment of a match has been seen. Passes and slams come in through events
 * the watch subscribes to for its lifetime, while the last seconds are polled from the round clock
 * in Reached.
 */
#include "content/headless/MomentWatch.h"

#include "characters/Character.h"
#include "content/GameAssets.h"
#include "match/manager/GameManager.h"

namespace Content {

using Tumbledome::Character;

std::optional<Moment> MomentNamed(std::string_view name) {
    if (name == "pass") return Moment::Pass;
    if (name == "slam") return Moment::Slam;
    if (name == "last-seconds") return Moment::LastSeconds;
    return std::nullopt;
}

MomentWatch::MomentWatch(Moment moment) : _moment(moment) {
    Character::BombOwnerChanged.Add(this, &MomentWatch::OnBombOwnerChanged);
    Character::Slammed.Add(this, &MomentWatch::OnSlammed);
}

MomentWatch::~MomentWatch() {
    Character::BombOwnerChanged.Remove(this, &MomentWatch::OnBombOwnerChanged);
    Character::Slammed.Remove(this, &MomentWatch::OnSlammed);
}

void MomentWatch::OnBombOwnerChanged(Character* holder) {
    if (!Tumbledome::GameManager::IsPlaying() || !holder) return;
    // Every round opens by handing the bomb to the player: that is no pass.
    if (holder->IsPlayer() && !_handedOver) {
        _handedOver = true;
        return;
    }
    if (_moment == Moment::Pass) _reached = true;
}

void MomentWatch::OnSlammed(Character*) {
    if (_moment == Moment::Slam) _reached = true;
}

bool MomentWatch::Reached() {
    // Rearms the hand-over check while play is stopped. Without a call in that gap, the next
    // round's opening hand-over would count as a pass.
    if (!Tumbledome::GameManager::IsPlaying()) _handedOver = false;
    if (_moment == Moment::LastSeconds && Tumbledome::GameManager::IsPlaying()) {
        const auto* seconds = GameAssets::Get().remainingSeconds;
        // A clock from 3 down to just above 0 counts; at 0 the time is already up.
        if (seconds && seconds->Value() <= kLastSeconds && seconds->Value() > 0) _reached = true;
    }
    return _reached;
}

} // namespace Content
