/*
 * Builds node objects from the script's descriptions, depth first from the main tree's root, and
 * runs them tick by tick through that root. While a tick runs, a scope object holds the ticking
 * flag, which turns away nested ticks and resets of the same tree. An exception that leaves the
 * root ends the scope first, is then logged, and halts the root so that the next tick begins
 * afresh.
 */
#include "engine/bt/Tree.h"

#include "engine/bt/ControlNodes.h"
#include "engine/bt/Task.h"
#include "engine/core/Log.h"

#include <exception>

namespace Engine::BT {

namespace {

// Marks the tree as ticking and stamps its nodes with the tick's serial, undone however
// the tick ends.
class TickingScope {
public:
    TickingScope(bool& flag, std::uint64_t& serial) : flag_(flag) {
        flag_ = true;
        // previous_ is handed to both the begin and the end call, so each scope ends with its own
        // value even when a task ticks a different tree in between.
        serial = Node::BeginTickInternal(previous_);
    }
    ~TickingScope() {
        Node::EndTickInternal(previous_);
        flag_ = false;
    }
    TickingScope(const TickingScope&) = delete;
    TickingScope& operator=(const TickingScope&) = delete;

private:
    bool& flag_;
    std::uint64_t previous_ = 0;
};

void DumpNode(const Node& node, int depth, std::uint64_t serial, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += node.Name();
    out += " [";
    out += ToString(node.LastStatus());
    // A finished node that the last tick did not reach shows the result of its last run.
    if (node.LastStatus() != Status::Idle && node.LastTickSerial() != serial) out += ", earlier";
    out += ']';
    if (!node.DebugText().empty()) {
        out += ' ';
        out += node.DebugText();
    }
    out += '\n';
    for (const Node* child : node.Children()) DumpNode(*child, depth + 1, serial, out);
}

} // namespace

Tree::Tree(std::shared_ptr<const TreeScript> script, void* owner) : script_(std::move(script)), owner_(owner) {
    const TreeScriptModel& model = script_->ModelInternal();
    // Only saves regrowth: references to nodes do not depend on it, since each node is held by its
    // own unique_ptr.
    nodes_.reserve(script_->ExpandedNodeCount());
    root_ = &Make(model.nodes[model.trees[model.mainTree].root]);
}

Tree::~Tree() {
    // Items in the slots may refer to the owner's world: destroy them while it exists,
    // before the nodes go in arbitrary order.
    if (root_ && !ticking_) root_->Halt();
}

Node& Tree::Make(const NodeDescription& description) {
    const TreeScriptModel& model = script_->ModelInternal();
    std::unique_ptr<Node> made;
    if (description.kind == NodeKind::Task) {
        made = std::make_unique<Task>(description, owner_);
    } else {
        made = MakeControlNode(description);
    }
    // Taken before the pointer moves into nodes_. It stays good while the recursive calls below
    // append more nodes, because a growing vector moves the unique_ptrs and not the nodes.
    Node& node = *made;
    nodes_.push_back(std::move(made));
    // A sub-tree's nodes are made anew at each place that refers to it, so two uses of one tree
    // share no running state. A tree that contained itself would make this recursion endless.
    if (description.kind == NodeKind::SubTree) {
        node.AddChildInternal(Make(model.nodes[model.trees[description.subtree].root]));
    } else {
        for (std::size_t child : description.children) node.AddChildInternal(Make(model.nodes[child]));
    }
    return node;
}

Status Tree::Tick() {
    assert(!ticking_ && "a tree cannot be ticked from inside one of its tasks");
    // With asserts compiled out, a nested call returns here before ticks_ and serial_ change.
    if (ticking_) return Status::Running;
    ++ticks_;
    // Cleared before the run, so that the handlers below cannot name a task that threw in an
    // earlier tick.
    Task::ClearThrewInternal();
    try {
        TickingScope scope(ticking_, serial_);
        return root_->Tick();
    } catch (const std::exception& e) {
        const Task* task = Task::ThrewLastInternal();
        Log::Error(fmt::format("{}: line {}: task \"{}\" threw: {}; the tree starts over", script_->File(),
                               task ? task->Line() : 0, task ? task->TaskName() : std::string("?"), e.what()),
                   LogCategory::Ai);
    } catch (...) {
        const Task* task = Task::ThrewLastInternal();
        Log::Error(fmt::format("{}: line {}: task \"{}\" threw an unknown exception; the tree starts over",
                               script_->File(), task ? task->Line() : 0, task ? task->TaskName() : std::string("?")),
                   LogCategory::Ai);
    }
    // The scope was destroyed while the exception unwound, so ticking_ is already false when the
    // nodes are halted.
    root_->Halt();
    return Status::Failure;
}

void Tree::Reset() {
    assert(!ticking_ && "a tree cannot be reset from inside one of its tasks");
    if (ticking_) return;
    root_->Halt();
}

std::string Tree::Dump() const {
    std::string out;
    DumpNode(*root_, 0, serial_, out);
    return out;
}

} // namespace Engine::BT
