/*
 * Shows short messages on the banner in answer to game events and hides them again on real time.
 * Awake subscribes to the seconds, bomb owner, play start and round over events, and their
 * handlers choose a message and pass it to Show. Two flags shared by the handlers decide what may
 * speak: whether a round is underway and whether the player holds the bomb. Show sets the words,
 * the colour and a deadline, and Update makes the banner transparent once that deadline has
 * passed.
 */
#include "content/look/BannerCue.h"

#include "characters/Character.h"
#include "content/GameAssets.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/i18n/LocalizedText.h"
#include "foundation/lifecycle/GameEvents.h"

#include <fmt/format.h>

namespace Content {

using Tumbledome::I18n::Tx;

namespace Events = Tumbledome::Events;
using Tumbledome::Character;

namespace {
constexpr float kCueSeconds = 2.0f;
constexpr float kPassedSeconds = 1.2f;
} // namespace

void BannerCue::Awake() {
    GameAssets::Get().remainingSeconds->OnValueChange().Add(this, &BannerCue::OnSecondsChanged);
    Character::BombOwnerChanged.Add(this, &BannerCue::OnBombOwnerChanged);
    Events::GameEvents::GameStarted.Add(this, &BannerCue::OnPlayStarted);
    Events::RoundEvents::RoundOver.Add(this, &BannerCue::OnRoundOver);
    if (group) group->Alpha(0.0f);
}

// Each subscription made in Awake is removed here, so no event calls into a destroyed banner. Keep
// the two lists in step.
void BannerCue::OnDestroy() {
    GameAssets::Get().remainingSeconds->OnValueChange().Remove(this, &BannerCue::OnSecondsChanged);
    Character::BombOwnerChanged.Remove(this, &BannerCue::OnBombOwnerChanged);
    Events::GameEvents::GameStarted.Remove(this, &BannerCue::OnPlayStarted);
    Events::RoundEvents::RoundOver.Remove(this, &BannerCue::OnRoundOver);
}

void BannerCue::Show(Tumbledome::I18n::Key key, Engine::Rgba colour, float seconds, std::optional<int> value) {
    using Tumbledome::I18n::Localization;
    // Besides being the words, a non-empty _showing is what tells Update that there is something
    // to hide.
    _showing = value ? Localization::Format(key, *value) : Localization::Text(key);
    // Unscaled time keeps slow motion from stretching the message.
    _until = gameObject().GetWorld().GetClock().unscaledTime + seconds;
    if (text) {
        if (value)
            Tumbledome::I18n::Show(*text, key, *value);
        else
            Tumbledome::I18n::Show(*text, key);
    }
    if (background) background->Color(colour);
    if (group) group->Alpha(1.0f);
}

void BannerCue::Update() {
    if (_showing.empty() || gameObject().GetWorld().GetClock().unscaledTime < _until) return;
    _showing.clear();
    if (group) group->Alpha(0.0f);
}

void BannerCue::OnPlayStarted() {
    _roundUnderway = true;
    // Every round opens with the bomb in the player's hands.
    Show(Tx("PASS THE BOMB!"), kCalm, kCueSeconds);
}

void BannerCue::OnRoundOver() {
    _roundUnderway = false;
    _showing.clear();
    _until = 0.0;
    if (group) group->Alpha(0.0f);
}

void BannerCue::OnBombOwnerChanged(Character* holder) {
    const bool mine = holder && holder->IsPlayer();
    const bool wasMine = _playerHolds;
    // Recorded even before play starts, because the countdown check in OnSecondsChanged relies on
    // it once the round is underway.
    _playerHolds = mine;
    // The hand-over that opens a round comes before play starts; the start's cue says it.
    if (!_roundUnderway) return;
    if (mine)
        Show(Tx("YOU HAVE THE BOMB!"), kAlarm, kCueSeconds);
    else if (wasMine)
        Show(Tx("PASSED!"), kRelief, kPassedSeconds);
}

void BannerCue::OnSecondsChanged(int seconds) {
    // With kUrgentSeconds at 5, the values 5 down to 1 show the message, while 6 and 0 do not.
    if (!_roundUnderway || !_playerHolds || seconds < 1 || seconds > kUrgentSeconds) return;
    // Shown a little longer than a second, so the words stay up until the next second.
    Show(Tx("PASS IT ON! {0}"), kAlarm, 1.1f, seconds);
}

} // namespace Content
