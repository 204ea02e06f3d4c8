/*
 * Picks the one event of a match worth replaying, from a log built while it is played. The watch's
 * handlers append to that log through Note, in the order the events arrive. Game over runs
 * ChooseMoment over it and stores the result, which stands until the next match start clears both.
 */
#include "content/replay/DecisiveMoment.h"

#include "characters/Character.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "foundation/lifecycle/GameEvents.h"
#include "match/manager/GameManager.h"

#include <algorithm>

namespace Content {

using Tumbledome::Character;
namespace Events = Tumbledome::Events;
using Kind = MatchHappening::Kind;

std::string_view ToString(MomentKind kind) {
    switch (kind) {
    case MomentKind::KnockOut:
        return "knock-out";
    case MomentKind::Slam:
        return "slam";
    case MomentKind::LastSecondPass:
        return "last-second pass";
    }
    return "knock-out";
}

std::optional<DecisiveMoment> ChooseMoment(const std::vector<MatchHappening>& happenings, bool endedByKnockOut) {
    // Searches from the back, so it finds the newest entry that passes. The pointer aims into the
    // caller's vector; null means none was found.
    const auto last = [&](auto&& test) {
        const auto it = std::find_if(happenings.rbegin(), happenings.rend(), test);
        return it == happenings.rend() ? nullptr : &*it;
    };
    const auto of = [](const MatchHappening& h, MomentKind kind) {
        return DecisiveMoment{kind, h.frame, h.frame, h.who};
    };
    // Null both when the player left and when no knock-out was noted, so either case falls back to
    // a slam.
    const MatchHappening* ending =
        endedByKnockOut ? last([](const auto& h) { return h.kind == Kind::KnockOut; }) : nullptr;
    if (!ending) {
        // A match left (or one that ended without a knock-out): its last slam, if any.
        if (const MatchHappening* slam = last([](const auto& h) { return h.kind == Kind::Slam; }))
            return of(*slam, MomentKind::Slam);
        return std::nullopt;
    }
    // Looks through the whole list, since the slam and the knock-out of one frame may be noted in
    // either order. Frame and name must both agree.
    const bool slammed = std::any_of(happenings.begin(), happenings.end(), [&](const auto& h) {
        return h.kind == Kind::Slam && h.frame == ending->frame && h.who == ending->who;
    });
    if (slammed) return of(*ending, MomentKind::Slam);
    // The latest pass to anyone up to the knock-out's frame, so a victim who had already handed
    // the bomb on does not match. Received at 58.5 and knocked out at 60.0 gives 1.5 seconds,
    // within 2.0: the moment starts at the pass and ends at the knock-out. Received at 57.5, the
    // gap is 2.5 and it stays a plain knock-out.
    const MatchHappening* pass = last([&](const auto& h) { return h.kind == Kind::Pass && h.frame <= ending->frame; });
    if (pass && pass->who == ending->who && ending->time - pass->time <= kLastSecondPassSeconds) {
        DecisiveMoment moment = of(*pass, MomentKind::LastSecondPass);
        moment.endFrame = ending->frame;
        return moment;
    }
    return of(*ending, MomentKind::KnockOut);
}

void DecisiveMomentWatch::Awake() {
    Events::GameEvents::GamePreStart.Add(this, &DecisiveMomentWatch::OnMatchStarted);
    Events::RoundEvents::NextRoundStarted.Add(this, &DecisiveMomentWatch::OnRoundStarted);
    Events::GameEvents::GameOver.Add(this, &DecisiveMomentWatch::OnGameOver);
    Character::Killed.Add(this, &DecisiveMomentWatch::OnKilled);
    Character::Slammed.Add(this, &DecisiveMomentWatch::OnSlammed);
    Character::BombOwnerChanged.Add(this, &DecisiveMomentWatch::OnBombOwnerChanged);
}

void DecisiveMomentWatch::OnDestroy() {
    Events::GameEvents::GamePreStart.Remove(this, &DecisiveMomentWatch::OnMatchStarted);
    Events::RoundEvents::NextRoundStarted.Remove(this, &DecisiveMomentWatch::OnRoundStarted);
    Events::GameEvents::GameOver.Remove(this, &DecisiveMomentWatch::OnGameOver);
    Character::Killed.Remove(this, &DecisiveMomentWatch::OnKilled);
    Character::Slammed.Remove(this, &DecisiveMomentWatch::OnSlammed);
    Character::BombOwnerChanged.Remove(this, &DecisiveMomentWatch::OnBombOwnerChanged);
}

void DecisiveMomentWatch::OnMatchStarted() {
    _happenings.clear();
    _moment.reset();
}

void DecisiveMomentWatch::OnRoundStarted() { _handedOver = false; }

// Stores the name rather than the character, so an entry can still be read once the character is
// gone.
void DecisiveMomentWatch::Note(Kind kind, const Character& who) {
    const Engine::Clock& clock = gameObject().GetWorld().GetClock();
    _happenings.push_back(
        MatchHappening{kind, static_cast<std::uint32_t>(clock.frameCount), clock.time, who.CharacterName()});
}

void DecisiveMomentWatch::OnKilled(Character* character) {
    // The clock's bomb goes off once play has stopped: every knock-out counts.
    if (character) Note(Kind::KnockOut, *character);
}

void DecisiveMomentWatch::OnSlammed(Character* victim) {
    if (victim) Note(Kind::Slam, *victim);
}

void DecisiveMomentWatch::OnBombOwnerChanged(Character* holder) {
    if (!holder || !holder->HasBomb() || !Tumbledome::GameManager::IsPlaying()) return;
    // Every round opens by handing the bomb to the player: that is no pass.
    if (holder->IsPlayer() && !_handedOver) {
        _handedOver = true;
        return;
    }
    Note(Kind::Pass, *holder);
}

void DecisiveMomentWatch::OnGameOver(bool) {
    // The event's own flag is not used: a loss by leaving is told from the manager's end cause.
    // Without a manager the match counts as ended by a knock-out.
    const bool left = Tumbledome::GameManager::HasInstance() &&
                      Tumbledome::GameManager::Instance().PlayerEndCause() == Tumbledome::MatchEndCause::Left;
    _moment = ChooseMoment(_happenings, !left);
}

} // namespace Content
