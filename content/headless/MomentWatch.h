#pragma once
// Watches a running game for one of its big moments, so that a screenshot can show it
// wherever a seed and a screen size put it: a pass of the bomb, a slam, or the last
// seconds of a round with the bomb still held.
#include "engine/core/Object.h"

#include <optional>
#include <string_view>

namespace Tumbledome {
class Character;
}

namespace Content {

enum class Moment { Pass, Slam, LastSeconds };

/// "pass", "slam" or "last-seconds"; nothing for any other name.
std::optional<Moment> MomentNamed(std::string_view name);

class MomentWatch {
public:
    /// Seconds of the round clock that count as its last ones.
    static constexpr int kLastSeconds = 3;

    explicit MomentWatch(Moment moment);
    ~MomentWatch();
    MomentWatch(const MomentWatch&) = delete;
    MomentWatch& operator=(const MomentWatch&) = delete;

    /// Whether the moment has come (it stays come); call once a frame.
    bool Reached();

private:
    void OnBombOwnerChanged(Tumbledome::Character* holder);
    void OnSlammed(Tumbledome::Character* victim);

    Moment _moment;
    bool _reached = false;
    bool _handedOver = false; ///< the round's opening hand-over to the player went by
};

} // namespace Content
