#pragma once
// The game's screen transition: shows by making the panel's canvas group opaque and
// activating its content, hides by making it transparent and deactivating the content.
// Both are instant. The panel's own object stays active, so the screen on it keeps its
// routines and hears events while hidden.
#include "engine/core/Object.h"
#include "ui/framework/UITransition.h"

namespace Engine {
class CanvasGroup;
class SceneObject;
} // namespace Engine

namespace Tumbledome::UI {

class UITransitionAlpha : public Kestrelworks::Internal::UIManager::UITransition {
public:
    Engine::Ref<Engine::SceneObject> content; ///< the panel's widgets

    void StartTransitionHide(Kestrelworks::Internal::UIManager::Action callback) override;
    void StartTransitionShow(Kestrelworks::Internal::UIManager::Action callback) override;

protected:
    void Awake() override;

private:
    void Apply(bool shown);

    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
};

} // namespace Tumbledome::UI
