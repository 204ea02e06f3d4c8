/*
 * Shares one configuration among the copies of a handle, and one set of defaults among handles
 * that hold nothing.
 */
#include "match/config/Tuning.h"

#include "engine/core/Log.h"

#include <cassert>

namespace Tumbledome {

Tuning Tuning::Of(GameConfig values) { return Tuning(std::make_shared<GameConfig>(std::move(values))); }

GameConfig& Tuning::Values() const {
    if (_values) [[likely]]
        return *_values;
    assert(!"a tuning reader was built without the match's tuning");
    static GameConfig fallback;
    // A static initialiser runs once per process, so repeated reads through empty handles do not
    // flood the log.
    static const bool logged = [] {
        Engine::Log::Error("A tuning reader was built without the match's tuning; it reads the defaults",
                           Engine::LogCategory::Game);
        return true;
    }();
    (void)logged;
    return fallback;
}

} // namespace Tumbledome
