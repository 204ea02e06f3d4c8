#pragma once
// The in-game screen's class-wide signal, apart from the screen so that the match flow
// can bind to it without the screen's widgets.
#include "engine/core/WorldEvent.h"

namespace Tumbledome::Events {

struct InGameScreenEvents {
    /// A round's start sequence has finished while the screen was visible.
    static inline Engine::WorldAtomicEvent<> StartSequenceOver;
};

} // namespace Tumbledome::Events
