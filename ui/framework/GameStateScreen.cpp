/*
 * Passes a state's entry and exit on to the panel and calls the hooks when its transitions finish.
 * Without a panel only the visibility flag changes.
 */
#include "ui/framework/GameStateScreen.h"

#include "engine/core/SceneObject.h"
#include "ui/framework/UIBehaviour.h"

namespace Tumbledome::UI {

void GameStateScreen::OnAwake() { _behaviour = GetComponent<Kestrelworks::Internal::UIManager::UIBehaviour>(); }

void GameStateScreen::ShowScreen() {
    _isVisible = true;
    if (!_behaviour) return;
    // The callback holds a handle, since the screen may be destroyed before the transition ends.
    Engine::Ref<GameStateScreen> self(this);
    _behaviour->Show([self] {
        if (GameStateScreen* screen = self.Get()) screen->OnShow();
    });
}

void GameStateScreen::HideScreen() {
    _isVisible = false;
    if (!_behaviour) return;
    Engine::Ref<GameStateScreen> self(this);
    _behaviour->Hide([self] {
        if (GameStateScreen* screen = self.Get()) screen->OnHide();
    });
}

} // namespace Tumbledome::UI
