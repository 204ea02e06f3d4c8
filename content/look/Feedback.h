#pragma once
// What the player feels on every moment of contact, apart from the rules: a burst and a
// pop when a contestant receives the bomb, an impact when one is pushed, squash and
// stretch on landings and knocks, and on a slam a big burst, a camera shake and a moment
// of slow motion. Only looks and the game's clock change: the bubbles and figures that
// squash are drawn shapes, the bodies keep their colliders.
//
//   root.AddComponent<CharacterFeedback>() (fields from the look), and once in the scene
//   world.CreateObject("SlamFeedback").AddComponent<SlamFeedback>()
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
class Transform;
class VirtualCamera;
} // namespace Engine

namespace Tumbledome {
class Character;
}

namespace Content {

class CharacterFeedback : public Engine::Component {
public:
    Engine::Ref<Tumbledome::Character> character;
    Engine::Ref<Engine::SceneObject> bubble;      ///< the drawn bubble: pops uniformly
    Engine::Ref<Engine::SceneObject> bounce;      ///< holds the figure, turned with the heading: squashes
    Engine::Ref<Engine::SceneObject> passBurst;   ///< played on receiving the bomb
    Engine::Ref<Engine::SceneObject> impactBurst; ///< played on being pushed
    /// Falling at least this fast (m/s) makes a landing squash.
    float landingSpeed = 3.0f;

    void Update() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnBombOwnerChanged(Tumbledome::Character* holder);
    void Squash(Engine::Vec3 punch, float seconds);

    Engine::TweenHandle _bubblePop;
    Engine::TweenHandle _squash;
    bool _wasPushed = false;
    bool _wasGrounded = true;
    float _fallSpeed = 0.0f;
};

class SlamFeedback : public Engine::Component {
public:
    /// The play views; the one live at a slam is the one shaken.
    std::vector<Engine::Ref<Engine::VirtualCamera>> cameras;
    /// The slow motion of a slam: the game runs at this share of its speed...
    static constexpr float kSlowFactor = 0.3f;
    /// ...for this many seconds of game time at normal speed (factor × this, real).
    static constexpr float kSlowDuration = 2.0f;
    /// Preferences key of the camera shake setting (int: 0 off, anything else on).
    static constexpr std::string_view kShakeKey = "camera_shake";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSlammed(Tumbledome::Character* victim);
};

} // namespace Content
