#pragma once
// The composites, decorators and built-in leaves a script may use. Engine-internal:
// Tree makes them with MakeControlNode.
//
//   Sequence          children in order; fails at the first failure, succeeds when all
//                     succeed; a Running child is resumed on the next tick
//   Fallback          children in order; succeeds at the first success, fails when all fail
//   ReactiveSequence  like Sequence, but every tick starts again from the first child; a
//                     later child that was running is halted when an earlier one fails or runs
//   ReactiveFallback  the same for Fallback
//   Parallel          ticks every unfinished child each tick; succeeds once success_count
//                     children succeeded, fails once failure_count failed or success can no
//                     longer be reached; the remaining running children are halted then
//   Inverter, ForceSuccess, ForceFailure   change the finished result of their child
//   Repeat            runs its child num_cycles times, failing with it
//   RetryUntilSuccessful  runs its child until it succeeds, at most num_attempts times
//   KeepRunningUntilFailure  restarts its child on every success, fails with it
//   AlwaysSuccess, AlwaysFailure  leaves with a fixed result
//   SubTree           runs the root of another tree of the script
//
// Repeat and RetryUntilSuccessful start the next cycle in the same tick when the child
// finished at once; with a count of -1 (forever) they give Running after each cycle
// instead, so that a child that always finishes at once cannot hold the tick forever.
#include "engine/bt/Node.h"

#include <memory>

namespace Engine::BT {

/// The node for a description of any kind but Task.
std::unique_ptr<Node> MakeControlNode(const NodeDescription& description);

} // namespace Engine::BT
