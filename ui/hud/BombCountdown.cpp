#include "ui/hud/BombCountdown.h"

#include "characters/Character.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "foundation/i18n/LocalizedText.h"

namespace Tumbledome::UI {

void BombCountdown::Show() {
    if (bomb) bomb->SetActive(true);
    if (canvas) canvas->Enabled(true);
}

void BombCountdown::Hide() {
    if (bomb) bomb->SetActive(false);
    if (canvas) canvas->Enabled(false);
}

bool BombCountdown::IsShown() const { return bomb && bomb->ActiveSelf() && (!canvas || canvas->Enabled()); }

void BombCountdown::OnTimerChanged(int seconds) {
    if (text) I18n::Show(*text, I18n::Tx("{0}s"), seconds);
}

// Subscribed for the whole life, since a hidden countdown must still hear the next holder.
void BombCountdown::OnAwake() {
    GameEventsBehaviour::OnAwake();
    Character::BombOwnerChanged.Add(this, &BombCountdown::OnBombOwnerChanged);
    Character::Killed.Add(this, &BombCountdown::OnKilled);
}

void BombCountdown::OnDestroy() {
    GameEventsBehaviour::OnDestroy();
    Character::BombOwnerChanged.Remove(this, &BombCountdown::OnBombOwnerChanged);
    Character::Killed.Remove(this, &BombCountdown::OnKilled);
}

// A new holder takes the bomb from everyone else; a knocked-out holder takes it along.
void BombCountdown::OnBombOwnerChanged(Character* holder) {
    if (holder && holder == character.Get())
        Show();
    else
        Hide();
}

void BombCountdown::OnKilled(Character* killed) {
    if (killed && killed == character.Get()) Hide();
}

void BombCountdown::OnPlayPreStart() {
    GameEventsBehaviour::OnPlayPreStart();
    if (bomb) bomb->SetActive(false);
}

void BombCountdown::OnPlayStop(bool win) {
    GameEventsBehaviour::OnPlayStop(win);
    Hide();
}

} // namespace Tumbledome::UI
