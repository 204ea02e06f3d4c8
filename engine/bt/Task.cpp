/*
 * Makes one call of the owner's operation per Run and turns it into a node status. Run publishes
 * this task as current for the length of the call, so the operation can reach it through Current.
 * Halting wipes the per-run state.
 */
#include "engine/bt/Task.h"

#include <cassert>

namespace Engine::BT {

namespace {

// Restores the previous current task however the call ends.
class CurrentScope {
public:
    CurrentScope(Task*& slot, Task* task) : slot_(slot), previous_(slot) { slot_ = task; }
    ~CurrentScope() { slot_ = previous_; }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    Task*& slot_;
    Task* previous_;
};

} // namespace

Task& Task::Current() {
    assert(current_ && "Task::Current() is only valid inside a task called by a tree");
    return *current_;
}

const std::string& Task::TaskName() const { return Description().task->Name(); }

bool Task::RunsOverTicks() const { return Description().task->RunsOverTicks(); }

Status Task::Run(bool starting) {
    if (starting) {
        item_.Clear();
        debugInfo_.clear();
    }
    starting_ = starting;
    // Reset on every call, because Finish only accepts a result while this is Running.
    outcome_ = Status::Running;
    const TaskBinding& binding = *Description().task;
    Status result;
    {
        CurrentScope scope(current_, this);
        try {
            result = binding.Invoke(owner_, *Description().args);
        } catch (...) {
            threw_ = this;
            throw;
        }
    }
    // Invoke gives Running for every void task, so its result comes from Succeed or Fail instead.
    return binding.RunsOverTicks() ? outcome_ : result;
}

void Task::OnHalt() {
    item_.Clear();
    debugInfo_.clear();
    outcome_ = Status::Running;
    starting_ = false;
}

} // namespace Engine::BT
