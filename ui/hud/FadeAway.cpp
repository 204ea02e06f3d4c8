/*
 * Awake secures a canvas group, and each enabling makes it opaque and starts one delayed tween
 * towards 0. The handle is kept so that disabling can stop it.
 */
#include "ui/hud/FadeAway.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace Tumbledome::UI {

void FadeAway::Awake() {
    Engine::CanvasGroup* group = GetComponent<Engine::CanvasGroup>();
    _group = group ? group : &gameObject().AddComponent<Engine::CanvasGroup>();
}

float FadeAway::Alpha() const { return _group ? _group->Alpha() : 1.0f; }

void FadeAway::OnEnable() {
    Engine::CanvasGroup* group = _group.Get();
    if (!group) return;
    // Stops an earlier fade first, which could otherwise go on lowering the opacity set next.
    _fade.Kill();
    group->Alpha(1.0f);
    // The tween's two functions hold this reference and test it at each call, in case the group
    // has gone.
    Engine::Ref<Engine::CanvasGroup> target(*group);
    _fade = Engine::Tweens::Float([target] { return target ? target->Alpha() : 0.0f; },
                                  [target](float alpha) {
                                      if (target) target->Alpha(alpha);
                                  },
                                  0.0f, duration)
                .SetDelay(delay)
                .SetUpdate(true)
                .SetEase(Engine::Ease::InQuad)
                .SetLink(*this);
}

void FadeAway::OnDisable() { _fade.Kill(); }

} // namespace Tumbledome::UI
