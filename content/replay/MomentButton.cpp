/*
 * Shows the replay control only while continue is active and a moment can be replayed, and passes
 * the chosen moment to the world's offer when pressed.
 */
#include "content/replay/MomentButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace Content {

MomentOffer& MomentOffer::Of(Engine::World& world) {
    // Only the address matters: it identifies this type's slot in the world.
    static const char key = 0;
    return world.OwnedInternal<MomentOffer>(&key);
}

// Null without a show function, a watch or a moment; otherwise it points into the watch, valid
// until its moment changes.
const DecisiveMoment* MomentButton::Offered() const {
    Engine::World& world = gameObject().GetWorld();
    if (!MomentOffer::Of(world).show) return nullptr;
    const DecisiveMomentWatch* watch = world.OfType<DecisiveMomentWatch>().First();
    return watch && watch->Moment() ? &*watch->Moment() : nullptr;
}

void MomentButton::Update() {
    Engine::SceneObject* object = control.Get();
    if (!object) return;
    const Engine::Button* proceed = continueButton.Get();
    const bool shown = proceed && proceed->gameObject().ActiveSelf() && Offered();
    if (object->ActiveSelf() != shown) object->SetActive(shown);
}

void MomentButton::Watch() {
    if (const DecisiveMoment* moment = Offered()) {
        // Copied: the offer keeps it until it starts the replay, between frames.
        const DecisiveMoment chosen = *moment;
        MomentOffer::Of(gameObject().GetWorld()).show(chosen);
    }
}

} // namespace Content
