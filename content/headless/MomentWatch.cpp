/*
 * Waits for one chosen moment and remembers that it came. Passes and slams arrive as character
 * events between construction and destruction, while the last seconds are read from the round
 * clock in Reached(), which also has to be polled for the hand-over flag to reset.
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

MomentWatch::MomentWatch(Moment moment) : moment_(moment) {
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
    if (holder->IsPlayer() && !handedOver_) {
        handedOver_ = true;
        return;
    }
    if (moment_ == Moment::Pass) reached_ = true;
}

void MomentWatch::OnSlammed(Character*) {
    if (moment_ == Moment::Slam) reached_ = true;
}

bool MomentWatch::Reached() {
    // Being out of play readies the flag for the next round's opening hand-over.
    if (!Tumbledome::GameManager::IsPlaying()) handedOver_ = false;
    if (moment_ == Moment::LastSeconds && Tumbledome::GameManager::IsPlaying()) {
        const auto* seconds = GameAssets::Get().remainingSeconds;
        // With a limit of 3, the values 3, 2 and 1 count, but 0 doesn't.
        if (seconds && seconds->Value() <= kLastSeconds && seconds->Value() > 0) reached_ = true;
    }
    return reached_;
}

} // namespace Content
