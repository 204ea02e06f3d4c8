#include "ui/hud/BombCountdown.h"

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

void BombCountdown::OnPlayPreStart() {
    GameEventsBehaviour::OnPlayPreStart();
    if (bomb) bomb->SetActive(false);
}

void BombCountdown::OnPlayStop(bool win) {
    GameEventsBehaviour::OnPlayStop(win);
    Hide();
}

} // namespace Tumbledome::UI
