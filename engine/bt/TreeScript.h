#pragma once
// A behaviour-tree script: an XML file of named trees, checked against the tasks of one
// owner type when loaded, and shared by every Tree made from it.
//
//     <root main_tree_to_execute="Main">
//       <BehaviorTree ID="Main">
//         <Fallback>
//           <Sequence>
//             <IsCloseToEnemy/>
//             <FleeClosestEnemyForSeconds minDuration="1" maxDuration="3"/>
//           </Sequence>
//           <SubTree ID="Wander"/>
//         </Fallback>
//       </BehaviorTree>
//       <BehaviorTree ID="Wander"> ... </BehaviorTree>
//     </root>
//
// Loading never throws. Every problem of the file is collected (malformed XML stops at
// the first), each naming the file, the line and what was expected, and written to the
// log once as an error (unless the caller reports them itself); the result then holds no
// script.
#include "engine/bt/ScriptModel.h"
#include "engine/bt/TaskCatalog.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Engine::BT {

/// One fault of a script.
struct ScriptProblem {
    std::string file;
    int line = 0;        ///< from 1; 0 when the fault is the file as a whole
    std::string problem; ///< what is wrong and what was expected
    /// "<file>: line <n>: <problem>", or "<file>: <problem>" without a line.
    std::string Text() const;
};

class TreeScript {
public:
    struct LoadResult {
        std::shared_ptr<const TreeScript> script; ///< null when there was any problem
        std::vector<ScriptProblem> problems;      ///< in line order
        bool Ok() const { return script != nullptr; }
        /// Every problem's text, one a line.
        std::string Describe() const;
    };

    /// Whether Load writes the problems to the log, or leaves them to the caller.
    enum class Report { Log, Quiet };

    /// Reads and checks the script at `path` (the path is how problems name the file).
    static LoadResult Load(const std::string& path, const TaskCatalog& tasks, Report report = Report::Log);
    /// Checks a script held in memory; `fileName` is how problems name it.
    static LoadResult Parse(std::string_view text, const std::string& fileName, const TaskCatalog& tasks);

    /// The path or name the script was loaded under.
    const std::string& File() const { return file_; }
    /// The tree that runs: main_tree_to_execute, or the file's only tree.
    const std::string& MainTreeId() const { return model_.trees[model_.mainTree].id; }
    /// Every tree of the file, in file order.
    std::vector<std::string> TreeIds() const;
    /// The owner type of the tasks the script was checked against.
    const std::type_info& OwnerType() const { return ownerType_; }
    /// Nodes of a Tree made from the script, with sub-trees expanded.
    std::size_t ExpandedNodeCount() const { return expandedNodes_; }

    // --- engine-internal -----------------------------------------------------------
    const TreeScriptModel& ModelInternal() const { return model_; }
    TreeScript(std::string file, TreeScriptModel model, const std::type_info& ownerType, std::size_t expandedNodes)
        : file_(std::move(file)), model_(std::move(model)), ownerType_(ownerType), expandedNodes_(expandedNodes) {}

private:
    std::string file_;
    TreeScriptModel model_;
    const std::type_info& ownerType_;
    std::size_t expandedNodes_;
};

} // namespace Engine::BT
