#pragma once
// A full-screen panel bound to one state of the game-state machine: the scene calls
// ShowScreen on the state's entry and HideScreen on its exit. The panel itself
// (UIBehaviour on the same object) runs the transitions; OnShow and OnHide are hooks for
// subclasses that run once the show or hide transition has finished.
//
// IsVisible changes at the call, not at the end of the transition, and is the reliable
// answer to "is this screen meant to be on": since transitions are never cancelled,
// OnShow can still arrive after a HideScreen whose show transition finished late.
#include "engine/core/Object.h"
#include "foundation/lifecycle/GameEventsBehaviour.h"

namespace Kestrelworks::Internal::UIManager {
class UIBehaviour;
}

namespace Tumbledome::UI {

class GameStateScreen : public Events::GameEventsBehaviour {
public:
    /// True from ShowScreen to HideScreen.
    bool IsVisible() const { return _isVisible; }

    /// Entry point for the state's entry: shows the panel, then OnShow.
    virtual void ShowScreen();
    /// Entry point for the state's exit: hides the panel, then OnHide.
    virtual void HideScreen();

protected:
    /// Fetches the panel of the same object.
    void OnAwake() override;
    /// The show transition has finished (empty in the base).
    virtual void OnShow() {}
    /// The hide transition has finished (empty in the base).
    virtual void OnHide() {}

    Engine::Ref<Kestrelworks::Internal::UIManager::UIBehaviour> _behaviour;

private:
    bool _isVisible = false;
};

} // namespace Tumbledome::UI
