#pragma once
// The in-game screen's class-wide signal, apart from the screen so that the match flow
// can bind to it without the screen's widgets.
#include "engine/core/Event.h"

namespace Tumbledome::Events {

struct InGameScreenEvents {
    /// A round's start sequence has finished while the screen was visible.
    static inline Engine::AtomicEvent<> StartSequenceOver;
};

} // namespace Tumbledome::Events
