#pragma once
// The checked content of a tree script, as the loader leaves it and Tree builds from it:
// a flat list of node descriptions, each tree naming its root. Engine-internal.
#include "engine/bt/TaskBinding.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::BT {

enum class NodeKind : unsigned char {
    Sequence,
    Fallback,
    ReactiveSequence,
    ReactiveFallback,
    Parallel,
    Inverter,
    ForceSuccess,
    ForceFailure,
    Repeat,
    RetryUntilSuccessful,
    KeepRunningUntilFailure,
    AlwaysSuccess,
    AlwaysFailure,
    SubTree,
    Task,
};

/// The control node or built-in leaf written as this element name, if any.
std::optional<NodeKind> BuiltinKindOf(std::string_view elementName);
std::string_view ElementNameOf(NodeKind kind);

inline constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

struct NodeDescription {
    NodeKind kind = NodeKind::Sequence;
    std::string name;                        ///< shown by dumps: the `name` attribute, else the element or task name
    int line = 0;                            ///< line of the element in the file, from 1
    std::vector<std::size_t> children;       ///< indices into TreeScriptModel::nodes
    int count = 0;                           ///< Repeat: cycles; Retry: attempts; Parallel: successes needed (-1: all)
    int failureCount = 0;                    ///< Parallel: failures that fail it (-1: all)
    std::size_t subtree = kNoIndex;          ///< SubTree: index into TreeScriptModel::trees
    std::shared_ptr<const TaskBinding> task; ///< Task: the bound operation
    std::shared_ptr<const ArgValues> args;   ///< Task: its parsed arguments
};

struct TreeDescription {
    std::string id;
    int line = 0;
    std::size_t root = kNoIndex; ///< index into nodes
};

struct TreeScriptModel {
    std::vector<TreeDescription> trees;
    std::vector<NodeDescription> nodes;
    std::size_t mainTree = kNoIndex;
};

} // namespace Engine::BT
