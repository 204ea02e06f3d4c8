#include "ui/framework/UITransitionAlpha.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Tumbledome::UI {

void UITransitionAlpha::Awake() { _canvasGroup = GetComponent<Engine::CanvasGroup>(); }

void UITransitionAlpha::StartTransitionShow(Kestrelworks::Internal::UIManager::Action callback) {
    Apply(true);
    if (callback) callback();
}

void UITransitionAlpha::StartTransitionHide(Kestrelworks::Internal::UIManager::Action callback) {
    Apply(false);
    if (callback) callback();
}

void UITransitionAlpha::Apply(bool shown) {
    // The panel adds its canvas group when it wakes, which may be after this transition.
    if (!_canvasGroup) _canvasGroup = GetComponent<Engine::CanvasGroup>();
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) group->Alpha(shown ? 1.0f : 0.0f);
    if (Engine::SceneObject* object = content.Get()) object->SetActive(shown);
}

} // namespace Tumbledome::UI
