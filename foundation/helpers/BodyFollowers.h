#pragma once
// Behaviours that turn their object after a body or toward the camera.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class Camera;
class Rigidbody;
} // namespace Engine

namespace Tumbledome {

/// Heads the object along the body's horizontal motion above 0.1 units/s, otherwise
/// keeps its last heading, levelled.
class ForwardFollowVelocity : public Engine::Component {
public:
    Engine::Ref<Engine::Rigidbody> body;
    void Update() override;
};

} // namespace Tumbledome

namespace Helper {

/// Faces the main camera, then turns by `offset` (Euler degrees).
class BillBoard : public Engine::Component {
public:
    Engine::Vec3 offset{0.0f};
    void Update() override;

protected:
    void Start() override;

private:
    Engine::Ref<Engine::Camera> _cam;
};

} // namespace Helper
