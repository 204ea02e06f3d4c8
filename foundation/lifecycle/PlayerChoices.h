#pragma once
// The player's choices that move a run on: play from the menu, continue from a result
// screen, leave the match from the pause screen. While a run in a window is recorded,
// or played back from such a recording, each takes effect at one fixed place of a frame
// (the next frame's delayed calls), whichever input made it and wherever in its frame
// that came in: a replay then makes it in the same frame by choosing it in the frame
// before, and the match goes on as recorded.
#include "engine/core/WorldEvent.h"

#include <cstdint>
#include <functional>

namespace Engine {
class Component;
}

namespace Tumbledome::Events {

enum class PlayerChoice : std::uint8_t { Play, Continue, Leave };
inline constexpr std::uint8_t kLastPlayerChoice = static_cast<std::uint8_t>(PlayerChoice::Leave);

class PlayerChoices {
public:
    /// Whether choices wait for the next frame, for the current world's life (set by
    /// the app before the game boots).
    static void Defer(bool defer);
    static bool Deferred();
    /// Carries out `act` now, or when deferred at the next frame's delayed calls (raising
    /// Made first). `owner` keeps the call: it is dropped if the owner goes first.
    static void Make(Engine::Component& owner, PlayerChoice choice, std::function<void()> act);
    /// Raised right before a deferred choice takes effect.
    static inline Engine::WorldEvent<PlayerChoice> Made;
};

} // namespace Tumbledome::Events
