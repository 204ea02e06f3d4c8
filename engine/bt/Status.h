#pragma once
// The state a behaviour-tree node reports after a tick.
#include <string_view>

namespace Engine::BT {

enum class Status : unsigned char {
    Idle,    ///< not ticked since the last reset, or halted
    Running, ///< started and not finished: resumed on the next tick
    Success,
    Failure,
};

constexpr bool IsFinished(Status s) { return s == Status::Success || s == Status::Failure; }

constexpr std::string_view ToString(Status s) {
    switch (s) {
    case Status::Idle:
        return "Idle";
    case Status::Running:
        return "Running";
    case Status::Success:
        return "Success";
    case Status::Failure:
        return "Failure";
    }
    return "?";
}

} // namespace Engine::BT
