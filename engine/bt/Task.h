#pragma once
// The current-task handle: the leaf node that calls one of the owner's operations, as the
// operation sees it while it runs.
//
//     void Enemy::MoveTowardsRandomSwimPosition() {
//         Engine::BT::Task& task = Engine::BT::Task::Current();
//         auto* data = task.Item().Get<MoveTowardsTargetData>();
//         if (task.IsStarting() || !data) data = &task.Item().Emplace<MoveTowardsTargetData>();
//         ...
//         if (arrived) task.Succeed();          // otherwise the task keeps running
//         if (Engine::BT::Task::IsInspected()) task.DebugFormat("{:.2f}", distance);
//     }
//
// Main thread only: the current task and the inspector flag are process-wide.
#include "engine/bt/ItemSlot.h"
#include "engine/bt/Node.h"

#include <fmt/format.h>

#include <iterator>
#include <string>
#include <string_view>

namespace Engine::BT {

class Task final : public Node {
public:
    /// The task whose operation is being called. Only valid inside a task call (asserts
    /// otherwise); nested trees ticked from a task see their own task, then this one again.
    static Task& Current();
    static bool HasCurrent() { return current_ != nullptr; }

    /// True while a tree inspector is watching; tasks may skip building debug text when
    /// false. One flag for every tree.
    static bool IsInspected() { return inspected_; }
    static void IsInspected(bool watching) { inspected_ = watching; }

    /// True on the first tick of a fresh run of this node.
    bool IsStarting() const { return starting_; }
    /// The task's own object for the ticks of one run. Cleared when a fresh run starts and
    /// when the node is halted.
    ItemSlot& Item() { return item_; }
    /// Ends the run of a task that returns nothing, with success, when its call returns.
    /// The first Succeed or Fail of a call counts; a bool task's result is its return value.
    void Succeed() { Finish(Status::Success); }
    void Fail() { Finish(Status::Failure); }

    /// Text shown next to the node by inspectors and dumps; cleared when a run starts.
    const std::string& DebugInfo() const { return debugInfo_; }
    void DebugInfo(std::string_view text) { debugInfo_.assign(text.data(), text.size()); }
    /// Formats into the debug text, reusing its memory.
    template <class... A>
    void DebugFormat(fmt::format_string<A...> format, A&&... args) {
        debugInfo_.clear();
        fmt::format_to(std::back_inserter(debugInfo_), format, std::forward<A>(args)...);
    }
    const std::string& DebugText() const override { return debugInfo_; }

    /// The name the task is registered under.
    const std::string& TaskName() const;
    /// True for tasks returning nothing (they run until Succeed or Fail).
    bool RunsOverTicks() const;

    // --- engine-internal (Tree's builder) ------------------------------------------
    Task(const NodeDescription& description, void* owner) : Node(description), owner_(owner) {}
    /// The task that let an exception out of its call most recently (Tree's report).
    static const Task* ThrewLastInternal() { return threw_; }
    static void ClearThrewInternal() { threw_ = nullptr; }

protected:
    Status Run(bool starting) override;
    void OnHalt() override;

private:
    void Finish(Status result) {
        if (outcome_ == Status::Running) outcome_ = result;
    }

    static inline Task* current_ = nullptr;
    static inline const Task* threw_ = nullptr;
    static inline bool inspected_ = false;

    void* owner_;
    ItemSlot item_;
    std::string debugInfo_;
    Status outcome_ = Status::Running;
    bool starting_ = false;
};

} // namespace Engine::BT
