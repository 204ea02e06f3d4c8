#pragma once
// The part of the save a replay carries (ReplaySave): read from the store when a run
// starts recording, written into the fresh store a replay is played in.
#include "content/replay/ReplayFile.h"

namespace Content {

/// The current store's values.
ReplaySave ReadReplaySave();

/// Writes `save` into the current store; throws Engine::PreferencesError when refused.
void WriteReplaySave(const ReplaySave& save);

} // namespace Content
