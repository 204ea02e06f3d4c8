/*
 * Implements the control flow of a tree: MakeControlNode picks a node class for a description, and
 * paired kinds share one class that is told which child result to act on. Run ticks the children
 * and turns their results into the node's own, which may be Running when the work goes on at a
 * later tick. On `starting`, OrderedNode, ParallelNode and LoopNode clear what an earlier run
 * left, and the OnHalt overrides clear kept progress when a run is cut short.
 */
#include "engine/bt/ControlNodes.h"

#include <cassert>

namespace Engine::BT {

const std::string& Node::DebugText() const {
    static const std::string kNone;
    return kNone;
}

namespace {

// --- composites ------------------------------------------------------------------------

// Sequence and Fallback differ only in which result ends them early: `stopOn`.
class OrderedNode final : public Node {
public:
    OrderedNode(const NodeDescription& description, Status stopOn) : Node(description), stopOn_(stopOn) {}

protected:
    Status Run(bool starting) override {
        if (starting) current_ = 0;
        while (current_ < children_.size()) {
            const Status s = children_[current_]->Tick();
            // current_ stays on this child, so the next tick resumes it without ticking the
            // earlier ones again.
            if (s == Status::Running) return Status::Running;
            if (s == stopOn_) {
                current_ = 0;
                return s;
            }
            ++current_;
        }
        current_ = 0;
        // Reached when no child gave stopOn_; without children a Sequence thus succeeds and a
        // Fallback fails.
        return stopOn_ == Status::Failure ? Status::Success : Status::Failure;
    }
    void OnHalt() override {
        current_ = 0;
        HaltChildrenFrom(0);
    }

private:
    Status stopOn_;
    std::size_t current_ = 0;
};

// Re-ticks from the first child every tick, so conditions ahead of a long action are
// checked again while it runs.
class ReactiveNode final : public Node {
public:
    ReactiveNode(const NodeDescription& description, Status stopOn) : Node(description), stopOn_(stopOn) {}

protected:
    // Keeps no index between ticks. Say a condition succeeded and the action behind it is Running:
    // if the condition fails on the next tick of a ReactiveSequence, the loop ends at i = 0 and
    // the action is halted.
    Status Run(bool) override {
        for (std::size_t i = 0; i < children_.size(); ++i) {
            const Status s = children_[i]->Tick();
            if (s == Status::Running || s == stopOn_) {
                // Only a later child can still be running from an earlier tick.
                HaltChildrenFrom(i + 1);
                return s;
            }
        }
        return stopOn_ == Status::Failure ? Status::Success : Status::Failure;
    }

private:
    Status stopOn_;
};

// The children's own last statuses are the only memory between ticks: a finished child is counted
// again each tick but not ticked again until a new run starts.
class ParallelNode final : public Node {
public:
    explicit ParallelNode(const NodeDescription& description) : Node(description) {}

protected:
    Status Run(bool starting) override {
        const int n = static_cast<int>(children_.size());
        const int needSuccesses = Description().count < 0 ? n : Description().count;
        const int needFailures = Description().failureCount < 0 ? n : Description().failureCount;
        // Results of the previous run must not count in this one.
        if (starting) HaltChildrenFrom(0);
        int successes = 0;
        int failures = 0;
        for (Node* child : children_) {
            Status s = child->LastStatus();
            if (!IsFinished(s)) s = child->Tick();
            if (s == Status::Success) ++successes;
            if (s == Status::Failure) ++failures;
            // Checked after each child, so once the result is settled the later children are not
            // ticked.
            if (successes >= needSuccesses) return Finish(Status::Success);
            // With 3 children and 2 successes needed, the second failure leaves 3 - 2 = 1 possible
            // success, so this fails even if failureCount is 3.
            if (failures >= needFailures || n - failures < needSuccesses) return Finish(Status::Failure);
        }
        return Status::Running;
    }

private:
    Status Finish(Status result) {
        for (Node* child : children_) {
            // Finished children keep their status here; the start of the next run clears it.
            if (child->LastStatus() == Status::Running) child->Halt();
        }
        return result;
    }
};

// --- decorators -------------------------------------------------------------------------

class InverterNode final : public Node {
public:
    using Node::Node;

protected:
    Status Run(bool) override {
        const Status s = children_.front()->Tick();
        if (s == Status::Success) return Status::Failure;
        if (s == Status::Failure) return Status::Success;
        return s;
    }
};

class ForceNode final : public Node {
public:
    ForceNode(const NodeDescription& description, Status result) : Node(description), result_(result) {}

protected:
    Status Run(bool) override {
        const Status s = children_.front()->Tick();
        return s == Status::Running ? s : result_;
    }

private:
    Status result_;
};

// Repeat (counts successes, ends on failure) and RetryUntilSuccessful (counts failures,
// ends on success) are one loop with the roles of the results swapped.
class LoopNode final : public Node {
public:
    LoopNode(const NodeDescription& description, Status cycleResult) : Node(description), cycleResult_(cycleResult) {}

protected:
    // With a limit of 3 and a child that finishes at once with cycleResult_, done_ goes 1, 2, 3
    // within a single tick and the third result is returned.
    Status Run(bool starting) override {
        if (starting) done_ = 0;
        const int limit = Description().count;
        while (true) {
            const Status s = children_.front()->Tick();
            // done_ is kept, so the unfinished cycle is not counted yet and the next tick goes on
            // with it.
            if (s == Status::Running) return s;
            if (s != cycleResult_) {
                done_ = 0;
                return s;
            }
            ++done_;
            if (limit < 0) return Status::Running;
            // Tested after the cycle, so the child runs at least once even with a limit of 0.
            if (done_ >= limit) {
                done_ = 0;
                return s;
            }
        }
    }
    void OnHalt() override {
        done_ = 0;
        HaltChildrenFrom(0);
    }

private:
    Status cycleResult_;
    int done_ = 0;
};

class KeepRunningNode final : public Node {
public:
    using Node::Node;

protected:
    Status Run(bool) override {
        const Status s = children_.front()->Tick();
        // Success becomes Running, so the child's next cycle waits for the next tick and cannot
        // loop within this one.
        return s == Status::Failure ? s : Status::Running;
    }
};

class PassNode final : public Node {
public:
    using Node::Node;

protected:
    Status Run(bool) override { return children_.front()->Tick(); }
};

// --- leaves -------------------------------------------------------------------------------

class ConstantNode final : public Node {
public:
    ConstantNode(const NodeDescription& description, Status result) : Node(description), result_(result) {}

protected:
    Status Run(bool) override { return result_; }

private:
    Status result_;
};

} // namespace

// The status passed along is the result that ends OrderedNode and ReactiveNode early, but for
// LoopNode it is the one that counts as a cycle, which is why Sequence and Repeat get opposite
// values.
std::unique_ptr<Node> MakeControlNode(const NodeDescription& description) {
    switch (description.kind) {
    case NodeKind::Sequence:
        return std::make_unique<OrderedNode>(description, Status::Failure);
    case NodeKind::Fallback:
        return std::make_unique<OrderedNode>(description, Status::Success);
    case NodeKind::ReactiveSequence:
        return std::make_unique<ReactiveNode>(description, Status::Failure);
    case NodeKind::ReactiveFallback:
        return std::make_unique<ReactiveNode>(description, Status::Success);
    case NodeKind::Parallel:
        return std::make_unique<ParallelNode>(description);
    case NodeKind::Inverter:
        return std::make_unique<InverterNode>(description);
    case NodeKind::ForceSuccess:
        return std::make_unique<ForceNode>(description, Status::Success);
    case NodeKind::ForceFailure:
        return std::make_unique<ForceNode>(description, Status::Failure);
    case NodeKind::Repeat:
        return std::make_unique<LoopNode>(description, Status::Success);
    case NodeKind::RetryUntilSuccessful:
        return std::make_unique<LoopNode>(description, Status::Failure);
    case NodeKind::KeepRunningUntilFailure:
        return std::make_unique<KeepRunningNode>(description);
    case NodeKind::AlwaysSuccess:
        return std::make_unique<ConstantNode>(description, Status::Success);
    case NodeKind::AlwaysFailure:
        return std::make_unique<ConstantNode>(description, Status::Failure);
    case NodeKind::SubTree:
        return std::make_unique<PassNode>(description);
    case NodeKind::Task:
        break;
    }
    // With assertions disabled, a Task description gives null.
    assert(false && "tasks are made by Tree");
    return nullptr;
}

} // namespace Engine::BT
