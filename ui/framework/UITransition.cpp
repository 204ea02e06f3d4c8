/*
 * The callback runs before either method returns, and an empty one is skipped. The basic variant
 * switches its object first, so the callback already sees the new active state.
 */
#include "ui/framework/UITransition.h"

#include "engine/core/SceneObject.h"

namespace Kestrelworks::Internal::UIManager {

void UITransition::StartTransitionHide(Action callback) {
    if (callback) callback();
}

void UITransition::StartTransitionShow(Action callback) {
    if (callback) callback();
}

void UITransitionBasic::StartTransitionHide(Action callback) {
    gameObject().SetActive(false);
    if (callback) callback();
}

void UITransitionBasic::StartTransitionShow(Action callback) {
    gameObject().SetActive(true);
    if (callback) callback();
}

} // namespace Kestrelworks::Internal::UIManager
