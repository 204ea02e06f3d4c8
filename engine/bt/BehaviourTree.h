#pragma once
// The tree runner component on an AI-driven object. By default it ticks its tree in
// Update; with manual ticking on, only its owner's calls to Tick() run the tree (an
// opponent ticks it from its own Update, after steering with the previous result).
//
// An object whose script failed to load keeps a runner without a tree: ticks do nothing
// and the object stays idle, while the game goes on.
#include "engine/bt/TaskRegistry.h"
#include "engine/bt/Tree.h"
#include "engine/bt/TreeLibrary.h"
#include "engine/bt/TreeScript.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace Engine::BT {

class BehaviourTree : public Component {
public:
    /// Loads the script at `path` (through `library` when given, so that the file is read
    /// and reported once) and makes its tree for `owner`. On a problem the runner is left
    /// without a tree and false is returned; the problems are in the log.
    template <class Owner>
    bool Load(const std::string& path, const TaskRegistry<Owner>& tasks, Owner& owner, TreeLibrary* library = nullptr) {
        Clear();
        const TreeScript::LoadResult loaded = library ? library->Load(path, tasks) : TreeScript::Load(path, tasks);
        if (!loaded.Ok()) return false;
        tree_ = Tree::Create(loaded.script, owner);
        return tree_ != nullptr;
    }
    /// Makes the main tree of a loaded script for `owner`.
    template <class Owner>
    void Assign(std::shared_ptr<const TreeScript> script, Owner& owner) {
        tree_ = Tree::Create(std::move(script), owner);
    }
    /// Drops the tree (halting it first).
    void Clear() { tree_.reset(); }

    bool HasTree() const { return tree_ != nullptr; }
    /// The running tree, or null.
    Tree* GetTree() const { return tree_.get(); }

    /// When true, Update does not tick; the owner calls Tick(). Default false.
    bool ManualTicking() const { return manualTicking_; }
    void ManualTicking(bool manual) { manualTicking_ = manual; }

    /// Ticks the tree once, whether or not the component is enabled (the caller decides);
    /// Idle without a tree.
    Status Tick() { return tree_ ? tree_->Tick() : Status::Idle; }
    /// Halts the tree; the next tick starts afresh. Disabling the component does not reset
    /// the tree: re-enabled, it resumes where it stopped.
    void Reset() {
        if (tree_) tree_->Reset();
    }

    void Update() override;

private:
    std::unique_ptr<Tree> tree_;
    bool manualTicking_ = false;
};

} // namespace Engine::BT
