/*
 * Runs a choice's action at once, or hands it to the owner's delayed calls when the current
 * world's flag is set.
 */
#include "foundation/lifecycle/PlayerChoices.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace Tumbledome::Events {

namespace {

bool& DeferredFlag() {
    // Only its address matters, as the key of the world's flag.
    static const char key = 0;
    return Engine::World::Current().OwnedInternal<bool>(&key);
}

} // namespace

void PlayerChoices::Defer(bool defer) { DeferredFlag() = defer; }

bool PlayerChoices::Deferred() { return DeferredFlag(); }

void PlayerChoices::Make(Engine::Component& owner, PlayerChoice choice, std::function<void()> act) {
    if (!Deferred()) {
        // Made is not raised on this path.
        act();
        return;
    }
    owner.Invoke(
        [choice, act = std::move(act)] {
            Made.Invoke(choice);
            act();
        },
        0.0f);
}

} // namespace Tumbledome::Events
