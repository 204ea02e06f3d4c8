#pragma once
// One level's marker on the progression timeline: filled in one colour when reached and
// in another when not, a boss or bonus icon, a highlight on the current level and a pulse
// of its inner part while it is current.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>

namespace Engine {
class Image;
class SceneObject;
} // namespace Engine

namespace Kestrelworks::Internal::Progression {

class LevelIndicator : public Engine::Component {
public:
    Engine::Rgba reachedColor{1.0f, 0.84f, 0.28f, 1.0f};
    Engine::Rgba nonReachedColor{0.35f, 0.35f, 0.42f, 1.0f};
    std::string bonusLevelIcon;
    std::string bossIcon;
    Engine::Ref<Engine::Image> icon;                        ///< the boss or bonus icon
    Engine::Ref<Engine::Image> reachedFill;                 ///< the marker's fill
    Engine::Ref<Engine::SceneObject> currentLevelIndicator; ///< optional highlight
    Engine::Ref<Engine::SceneObject> pingPongTransform;     ///< optional pulsing part
    Engine::Vec3 minScale{1.0f};
    Engine::Vec3 maxScale{1.2f};
    float pingPongSpeed = 1.0f;

    bool IsReached() const { return _isReached; }
    void IsReached(bool reached);
    bool IsBoss() const { return _isBoss; }
    void IsBoss(bool boss);
    bool IsBonus() const { return _isBonus; }
    void IsBonus(bool bonus);
    bool IsCurrent() const { return _isCurrent; }
    void IsCurrent(bool current);

    /// The icon is shown for a boss or bonus level, with the boss picture first.
    void UpdateIcon();
    /// The pulse's blend at `seconds` of game time: 0 up to 1 and back over 2 / speed.
    static float PingPong(float seconds, float speed);

    void Update() override;

private:
    bool _isReached = false;
    bool _isBoss = false;
    bool _isBonus = false;
    bool _isCurrent = false;
};

/// A world's picture on the progression timeline.
class WorldIndicator : public Engine::Component {
public:
    Engine::Ref<Engine::Image> worldImage;
    Engine::Ref<Engine::Image> backdrop; ///< optional disc behind the picture, in the world's colour
    /// Shows `image` untinted (white).
    void SetWorldImage(const std::string& image);
    void SetBackdrop(Engine::Rgba colour);
};

} // namespace Kestrelworks::Internal::Progression
