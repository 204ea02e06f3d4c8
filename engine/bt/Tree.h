#pragma once
// A running behaviour tree: the nodes of a checked script, made for one owner whose
// operations its tasks call. The owner ticks it by hand.
//
//     auto loaded = Engine::BT::TreeScript::Load(path, Enemy::Tasks());
//     if (loaded.Ok()) tree = Engine::BT::Tree::Create(loaded.script, *this);
//     ...
//     tree->Tick();   // once per frame
//
// Each tick runs the root once. A Running root resumes where it stopped; a finished root
// starts a fresh run on the next tick. Ticking allocates nothing once every task's item
// slot has held the biggest object it stores.
#include "engine/bt/Node.h"
#include "engine/bt/Status.h"
#include "engine/bt/TreeScript.h"

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Engine::BT {

class Tree {
public:
    /// Makes the main tree of `script` for `owner`, which must outlive the tree and be of
    /// the type the script's tasks were registered for (asserts; null otherwise).
    template <class Owner>
    static std::unique_ptr<Tree> Create(std::shared_ptr<const TreeScript> script, Owner& owner) {
        assert(script && "a tree needs a loaded script");
        assert(script->OwnerType() == typeid(Owner) && "the script was checked against tasks of another owner type");
        if (!script || script->OwnerType() != typeid(Owner)) return nullptr;
        return std::unique_ptr<Tree>(new Tree(std::move(script), static_cast<void*>(&owner)));
    }
    ~Tree();
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    /// Runs the root once and gives its status. An exception escaping a task is written
    /// to the log with the task and its line; the tree is then reset and the tick gives
    /// Failure. Must not be called from inside one of its own tasks.
    Status Tick();
    /// Halts every running node and clears every item slot; the next tick starts afresh.
    /// Must not be called from inside one of its own tasks.
    void Reset();

    /// The root's status after the last tick (Idle before the first and after Reset).
    Status LastStatus() const { return root_->LastStatus(); }
    /// Ticks run since the tree was made.
    std::uint64_t TickCount() const { return ticks_; }
    const TreeScript& Script() const { return *script_; }
    const Node& Root() const { return *root_; }
    std::size_t NodeCount() const { return nodes_.size(); }
    /// Serial of the last tick (see Node::LastTickSerial); 0 before the first.
    std::uint64_t LastTickSerial() const { return serial_; }
    /// One line per node, indented by depth: name, status and any debug text, e.g.
    /// "  FleeClosestEnemyForSeconds [Running] 1.25". A status the last tick did not
    /// produce reads "[Failure, earlier]".
    std::string Dump() const;

private:
    Tree(std::shared_ptr<const TreeScript> script, void* owner);
    Node& Make(const NodeDescription& description);

    std::shared_ptr<const TreeScript> script_;
    void* owner_;
    std::vector<std::unique_ptr<Node>> nodes_;
    Node* root_ = nullptr;
    std::uint64_t ticks_ = 0;
    std::uint64_t serial_ = 0;
    bool ticking_ = false;
};

} // namespace Engine::BT
