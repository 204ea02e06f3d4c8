/*
 * OnEnable records the scale before the tween starts to change it, and OnDisable kills the tween
 * before writing that scale back, so no later step overwrites it.
 */
#include "ui/hud/TweenAnimationPlayer.h"

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace Tumbledome::UI {

void TweenAnimationPlayer::OnEnable() {
    _restScale = transform().LocalScale();
    _tween = Engine::Tweens::Scale(transform(), _restScale * pulse, period)
                 .SetEase(Engine::Ease::InOutSine)
                 .SetLoops(-1, Engine::LoopType::Yoyo);
}

void TweenAnimationPlayer::OnDisable() {
    if (!_tween.IsActive()) return;
    _tween.Kill();
    transform().LocalScale(_restScale);
}

} // namespace Tumbledome::UI
