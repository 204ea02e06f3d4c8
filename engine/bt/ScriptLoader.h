#pragma once
// Reads the XML of a tree script into the checked model. Engine-internal: TreeScript's
// Load and Parse call it.
#include "engine/bt/ScriptModel.h"
#include "engine/bt/TaskCatalog.h"
#include "engine/bt/TreeScript.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::BT {

struct LoadedModel {
    TreeScriptModel model;
    std::size_t expandedNodes = 0; ///< nodes of the main tree with sub-trees expanded
};

/// Checks the whole script, adding one problem per fault found to `problems`. The model
/// is only meaningful when no problem was added.
LoadedModel LoadScriptModel(std::string_view text, const std::string& file, const TaskCatalog& tasks,
                            std::vector<ScriptProblem>& problems);

/// Trees larger than this (after expanding sub-trees) are refused: a script that uses a
/// sub-tree many times at many levels can grow without bound.
inline constexpr std::size_t kMaxExpandedNodes = 100000;

} // namespace Engine::BT
