#pragma once
// The guarded boundary between the engine and game code: an exception thrown by a
// callback is written to the log as an error and the frame goes on.
#include "engine/core/Log.h"

#include <exception>
#include <string_view>

namespace Engine {

/// Runs `fn`; an exception is logged with `where` and swallowed. Returns false then.
template <class F>
bool Guarded(std::string_view where, F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Exception in {}: {}", where, e.what()), LogCategory::Engine);
    } catch (...) {
        Log::Error(fmt::format("Unknown exception in {}", where), LogCategory::Engine);
    }
    return false;
}

} // namespace Engine
