#pragma once
#include <cstdint>

namespace Tumbledome::Events {

/// What a lifecycle hook does to its component's enabled state.
enum class GameEventListenMode : std::int32_t { Activate = 0, Deactivate = 1, DoNothing = 2 };

} // namespace Tumbledome::Events
