/*
 * Keeps a timeline marker's flags and pushes each change straight to its images and objects, so
 * colours and sprite names must be assigned before the flags that use them. Parts that are not set
 * are skipped. Only the pulse is worked out per frame, from game time, and only on the current
 * level's marker.
 */
#include "results/LevelIndicator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace Kestrelworks::Internal::Progression {

void LevelIndicator::IsReached(bool reached) {
    _isReached = reached;
    if (reachedFill) reachedFill->Color(reached ? reachedColor : nonReachedColor);
}

void LevelIndicator::IsBoss(bool boss) {
    _isBoss = boss;
    UpdateIcon();
}

void LevelIndicator::IsBonus(bool bonus) {
    _isBonus = bonus;
    UpdateIcon();
}

void LevelIndicator::IsCurrent(bool current) {
    _isCurrent = current;
    if (currentLevelIndicator) currentLevelIndicator->SetActive(current);
}

// Both flags share one icon, so their setters meet here; with neither set the icon is hidden and
// its old sprite is left in place.
void LevelIndicator::UpdateIcon() {
    if (!icon) return;
    icon->gameObject().SetActive(_isBoss || _isBonus);
    if (_isBoss) {
        icon->Sprite(bossIcon);
    } else if (_isBonus) {
        icon->Sprite(bonusLevelIcon);
    }
}

// The phase runs over 0..2 and its second half is folded back: at speed 1, 0.25 s gives 0.25 and
// 1.5 s gives 0.5.
float LevelIndicator::PingPong(float seconds, float speed) {
    const float phase = std::fmod(std::fabs(seconds * speed), 2.0f);
    return phase <= 1.0f ? phase : 2.0f - phase;
}

void LevelIndicator::Update() {
    if (!_isCurrent || !pingPongTransform) return;
    const float p = PingPong(static_cast<float>(Engine::Time::TimeSinceStart()), pingPongSpeed);
    pingPongTransform->transform().LocalScale(minScale + (maxScale - minScale) * p);
}

void WorldIndicator::SetWorldImage(const std::string& image) {
    if (!worldImage) return;
    worldImage->Sprite(image);
    worldImage->Color({1.0f, 1.0f, 1.0f, 1.0f});
}

void WorldIndicator::SetBackdrop(Engine::Rgba colour) {
    if (backdrop) backdrop->Color(colour);
}

} // namespace Kestrelworks::Internal::Progression
