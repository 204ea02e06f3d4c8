/*
 * Drives one result row: its two parts start hidden, clips reveal them, and a tween counts the
 * coin amount up through UpdateCoins, which also paces the tick sound. The reveal routines hold a
 * Busy for their whole run, so a caller can poll IsAnimating to learn when a row has finished.
 */
#include "results/LevelResultRow.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Widget.h"
#include "foundation/i18n/LocalizedText.h"
#include "foundation/tween/Tween.h"

namespace Kestrelworks::Internal::Progression {

using Utilities::Tween;

void LevelResultRow::Awake() {
    if (coins) coins->Text({});
    Hide();
}

// The counter covers the gap between a clip stopping and the waiting routine resuming, when the
// player alone would already look idle.
bool LevelResultRow::IsAnimating() const { return busy_ > 0 || (animation && animation->IsPlaying()) || _animateCoins; }

void LevelResultRow::Hide() {
    if (descriptionContainer) descriptionContainer->SetActive(false);
    if (coinsContainer) coinsContainer->SetActive(false);
}

Engine::Routine LevelResultRow::ShowLeftPart() {
    const Busy busy(busy_);
    co_await ShowDescription();
}

void LevelResultRow::SetDescription(const std::string& text) {
    if (!description) return;
    // The description is a message key (the scoring table's label).
    Tumbledome::I18n::Show(*description, text);
    description->gameObject().SetActive(!text.empty());
}

void LevelResultRow::SetIcon(const std::string& icon) {
    if (!descriptionIcon) return;
    descriptionIcon->Sprite(icon);
    descriptionIcon->gameObject().SetActive(!icon.empty());
}

// Null without an icon or its widget; the collection then reports this row done at once.
Engine::Widget* LevelResultRow::GetCoinIconTransform() const {
    return coinsIcon ? coinsIcon->GetComponent<Engine::Widget>() : nullptr;
}

Engine::Routine LevelResultRow::PlayClip(const std::string& clip) {
    Engine::ClipPlayer* player = animation.Get();
    // A missing player or clip ends the routine at once, so the caller goes straight on to its
    // next step.
    if (!player || !player->HasClip(clip)) co_return;
    player->Stop();
    player->Play(clip);
    co_await Engine::WaitUntil{[this] { return !animation || !animation->IsPlaying(); }};
}

Engine::Routine LevelResultRow::ShowDescription() { co_await PlayClip(descriptionAppear); }

Engine::Routine LevelResultRow::ShowCoins(int coinsNumber, bool startFromZero, bool skipAnimation) {
    const Busy busy(busy_);
    _timeSinceLastCoinSound = 0.0f;
    if (!skipAnimation) co_await PlayClip(coinsAppear);
    if (startFromZero && coins) coins->Text("+0");
    _animateCoins = true;
    // _coinsAmount changes only after the count-up, so a row settled on 30 and sent to 45 without
    // startFromZero counts from 30.
    const int from = startFromZero ? 0 : _coinsAmount;
    // A named child: a temporary holding callbacks must not live across the suspension.
    Engine::Routine countUp = Tween::IntTween(from, coinsNumber, _coinsDuration, [this](int v) { UpdateCoins(v); }, {});
    co_await countUp;
    _animateCoins = false;
    _coinsAmount = coinsNumber;
}

void LevelResultRow::UpdateCoins(int coinsNumber) {
    if (!coins) return;
    const std::string& shown = coins->Text();
    const std::string value = Tumbledome::I18n::Localization::Number(coinsNumber);
    // Compares the formatted text without its "+", so a repeated amount neither redraws nor ticks.
    // The empty check must come first, because substr(1) throws on an empty string.
    if (!shown.empty() && shown.substr(1) == value) return;
    coins->Text("+" + value);
    if (_timeSinceLastCoinSound >= coinSoundInterval) {
        if (sound && !coinsSound.empty()) sound->Play(coinsSound);
        _timeSinceLastCoinSound = 0.0f;
        CoinSoundPlayed.Invoke();
    }
    // Only steps that change the amount get here. At 0.03 s a step and a 0.1 s interval, the fifth
    // such step finds 0.12 and ticks.
    _timeSinceLastCoinSound += Engine::Time::DeltaTime();
}

} // namespace Kestrelworks::Internal::Progression
