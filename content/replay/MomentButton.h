#pragma once
// The result screen's offer to see the match's decisive moment again: a control beside
// continue, shown with it when the match has a moment (DecisiveMomentWatch) and the run
// can show one (MomentOffer: a window's run that records its matches sets it). Pressing it
// hands the moment to the offer; the result screen stays as it is meanwhile.
#include "content/replay/DecisiveMoment.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>

namespace Engine {
class Button;
class SceneObject;
class World;
} // namespace Engine

namespace Content {

/// Who shows a moment again in a world: none (headless runs, screenshots without one).
struct MomentOffer {
    std::function<void(const DecisiveMoment&)> show;
    static MomentOffer& Of(Engine::World& world);
};

class MomentButton : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> control;   ///< the replay control
    Engine::Ref<Engine::Button> continueButton; ///< shown first; the control follows it

    /// The control's action.
    void Watch();
    void Update() override;

private:
    const DecisiveMoment* Offered() const;
};

} // namespace Content
