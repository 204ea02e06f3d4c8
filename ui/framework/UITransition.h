#pragma once
// The panel kit's transitions: how a panel appears and disappears. A UIBehaviour asks
// its show transition to show and its hide transition to hide, and each transition calls
// back once it has finished (at once, or after an animation).
//
// The base does nothing but call back; UITransitionBasic switches the panel's own
// object on and off. Animated variants live beside this file.
#include "engine/core/Component.h"

#include <functional>

namespace Kestrelworks::Internal::UIManager {

/// What a transition calls when it has finished; may be empty.
using Action = std::function<void()>;

class UITransition : public Engine::Component {
public:
    /// Hides the panel, then calls `callback` (if present). The base calls it at once.
    virtual void StartTransitionHide(Action callback);
    /// Shows the panel, then calls `callback` (if present). The base calls it at once.
    virtual void StartTransitionShow(Action callback);
};

/// Shows by activating its own scene object and hides by deactivating it; both call
/// back at once.
class UITransitionBasic : public UITransition {
public:
    void StartTransitionHide(Action callback) override;
    void StartTransitionShow(Action callback) override;
};

} // namespace Kestrelworks::Internal::UIManager
