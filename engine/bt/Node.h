#pragma once
// A node of a running tree: the base of the control nodes and of Task, the leaf that
// calls the owner's operation. Trees are built from a checked script by Tree; game code
// meets nodes only through Task::Current() and the inspector's walk.
//
// A node that is ticked while Running resumes its run; ticked in any other state it
// starts a fresh run. Whenever a node is not Running, none of its descendants is.
#include "engine/bt/ScriptModel.h"
#include "engine/bt/Status.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine::BT {

class Node {
public:
    explicit Node(const NodeDescription& description) : description_(description) {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    /// One tick: resumes a Running node, otherwise starts a fresh run.
    Status Tick() {
        const bool starting = status_ != Status::Running;
        tickSerial_ = serialNow_;
        // Marked Running before the work, so that a halt after an exception escaping a
        // task still reaches every node on the path to it.
        status_ = Status::Running;
        status_ = Run(starting);
        return status_;
    }
    /// Stops the node: running descendants are halted, item slots cleared, and the node
    /// and its descendants read Idle. Does nothing on an Idle node.
    void Halt() {
        if (status_ == Status::Idle) return;
        OnHalt();
        status_ = Status::Idle;
    }

    /// What the last tick gave (Idle before the first tick and after a halt).
    Status LastStatus() const { return status_; }
    /// Display name: the script's `name` attribute, else the node or task name.
    const std::string& Name() const { return description_.name; }
    NodeKind Kind() const { return description_.kind; }
    /// Line of the node's element in its script, from 1.
    int Line() const { return description_.line; }
    std::span<Node* const> Children() const { return children_; }
    /// The debug text a task left (empty for control nodes).
    virtual const std::string& DebugText() const;
    /// Serial of the last tree tick that ran this node (Tree::LastTickSerial() tells
    /// whether that was the latest one; a finished status may be from an earlier tick).
    std::uint64_t LastTickSerial() const { return tickSerial_; }

    // --- engine-internal (Tree) ----------------------------------------------------
    void AddChildInternal(Node& child) { children_.push_back(&child); }
    /// Starts a tree tick: returns its serial, unique among all trees, and stamps the
    /// nodes ticked until EndTickInternal(previous) with it.
    static std::uint64_t BeginTickInternal(std::uint64_t& previous) {
        previous = serialNow_;
        serialNow_ = ++serialLast_;
        return serialNow_;
    }
    static void EndTickInternal(std::uint64_t previous) { serialNow_ = previous; }

protected:
    /// The node's own work for one tick; `starting` is true on the first tick of a run.
    virtual Status Run(bool starting) = 0;
    /// Clears the node's run state; the default halts every child.
    virtual void OnHalt() { HaltChildrenFrom(0); }
    void HaltChildrenFrom(std::size_t first) {
        for (std::size_t i = first; i < children_.size(); ++i) children_[i]->Halt();
    }
    const NodeDescription& Description() const { return description_; }

    std::vector<Node*> children_;

private:
    static inline std::uint64_t serialNow_ = 0;
    static inline std::uint64_t serialLast_ = 0;

    const NodeDescription& description_;
    std::uint64_t tickSerial_ = 0;
    Status status_ = Status::Idle;
};

} // namespace Engine::BT
