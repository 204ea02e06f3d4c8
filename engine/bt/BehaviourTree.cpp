/*
 * Ticks the tree on update unless the owner does so.
 */
#include "engine/bt/BehaviourTree.h"

namespace Engine::BT {

void BehaviourTree::Update() {
    if (!manualTicking_) Tick();
}

} // namespace Engine::BT
