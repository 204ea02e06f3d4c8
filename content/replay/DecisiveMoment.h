#pragma once
// The moment that decided a match, worth seeing again from the result screen: the
// knock-out that ended it (told as the slam when a slam made it, or as the last-second
// pass when the bomb reached its victim in the last seconds before it went off), or, in a
// match the player left, its last slam. Found while the match is played, by frame, so that
// a replay run to that frame shows it exactly.
#include "engine/core/Component.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tumbledome {
class Character;
}

namespace Content {

enum class MomentKind { KnockOut, Slam, LastSecondPass };

/// "knock-out", "slam", "last-second pass".
std::string_view ToString(MomentKind kind);

struct DecisiveMoment {
    MomentKind kind = MomentKind::KnockOut;
    std::uint32_t frame = 0;    ///< the world's frame of the moment itself (the pass for a pass)
    std::uint32_t endFrame = 0; ///< the frame of the knock-out it led to (the same frame but for a pass)
    std::string subject;        ///< the character it befell: knocked out, slammed, handed the bomb
    friend bool operator==(const DecisiveMoment&, const DecisiveMoment&) = default;
};

/// What happened in a match that a decisive moment can be, in the order it happened.
struct MatchHappening {
    enum class Kind { KnockOut, Slam, Pass };
    Kind kind = Kind::KnockOut;
    std::uint32_t frame = 0;
    double time = 0.0; ///< the match clock (scaled seconds): the last seconds are the game's
    std::string who;   ///< knocked out, slammed, handed the bomb
};

/// A pass this close before the knock-out of the one it reached is the last-second pass.
inline constexpr double kLastSecondPassSeconds = 2.0;

/// The decisive moment among a match's happenings: `endedByKnockOut` unless the player
/// left it. None when nothing in it could be one.
std::optional<DecisiveMoment> ChooseMoment(const std::vector<MatchHappening>& happenings, bool endedByKnockOut);

/// Notes a match's happenings as they come and chooses its moment when it is over. One in
/// the game scene; it only listens, so it changes nothing of play.
class DecisiveMomentWatch : public Engine::Component {
public:
    /// The last finished match's moment, until the next match starts.
    const std::optional<DecisiveMoment>& Moment() const { return _moment; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnMatchStarted();
    void OnRoundStarted();
    void OnKilled(Tumbledome::Character* character);
    void OnSlammed(Tumbledome::Character* victim);
    void OnBombOwnerChanged(Tumbledome::Character* holder);
    void OnGameOver(bool won);
    void Note(MatchHappening::Kind kind, const Tumbledome::Character& who);

    std::vector<MatchHappening> _happenings;
    std::optional<DecisiveMoment> _moment;
    bool _handedOver = false; ///< the round's opening hand-over of the bomb went by
};

} // namespace Content
