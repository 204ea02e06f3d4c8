#pragma once
// Small behaviours that act once per frame on their own transform.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Tumbledome {

/// Spins the object: each frame by `axis` × `speed` × Δt degrees per axis.
class AutoRotate : public Engine::Component {
public:
    Engine::Vec3 speed{0.0f};
    Engine::Vec3 axis{0.0f};
    bool local = true; ///< rotate in local space, else in world space
    void Update() override;
};

/// Holds a fixed world rotation whatever the parent does.
class FixedRotation : public Engine::Component {
public:
    bool useForward = true;
    Engine::Vec3 forward{0.0f, 0.0f, 1.0f}; ///< used when `useForward`
    Engine::Vec3 rotation{0.0f};            ///< Euler degrees, used otherwise
    void Update() override;
};

/// Copies chosen world axes of a followed transform; the others keep their start value.
class FollowPosition : public Engine::Component {
public:
    bool followX = true;
    bool followY = true;
    bool followZ = true;
    Engine::Ref<Engine::SceneObject> follow; ///< the followed object
    void Update() override;

protected:
    void Start() override;

private:
    Engine::Vec3 _startPosition{0.0f};
};

/// Keeps its offset to a reference and scales the result with the reference's growth.
/// The scale applies to the sum of the reference position and the start offset.
class AdjustPositionFromScale : public Engine::Component {
public:
    bool followX = true;
    bool followY = true;
    bool followZ = true;
    Engine::Ref<Engine::SceneObject> reference; ///< the reference object
    void Update() override;

protected:
    void Start() override;

private:
    Engine::Vec3 _scaleDelta{1.0f};
    Engine::Vec3 _pos{0.0f};
    Engine::Vec3 _startPositionDelta{0.0f};
    Engine::Vec3 _referenceScale{1.0f};
};

} // namespace Tumbledome

/// Breathes the local scale between two values: a triangle wave over 2 / speed seconds.
class ScalePingPong : public Engine::Component {
public:
    Engine::Vec3 minScale{1.0f};
    Engine::Vec3 maxScale{1.0f};
    float speed = 1.0f;
    void Update() override;
};
