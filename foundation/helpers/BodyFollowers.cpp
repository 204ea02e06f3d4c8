/*
 * Turns objects every frame, either along a body's horizontal motion or toward the main camera.
 */
#include "foundation/helpers/BodyFollowers.h"

#include "engine/physics/components/Rigidbody.h"
#include "engine/render/Camera.h"

namespace Tumbledome {

void ForwardFollowVelocity::Update() {
    if (body) {
        const Engine::Vec3 v = body->Velocity();
        if (glm::length(v) >= 0.1f) {
            const Engine::Vec3 flat{v.x, 0.0f, v.z};
            // The speed test includes vertical motion, so a body falling straight down passes it
            // with a zero flat vector, which gives no heading; the levelling below then applies.
            if (glm::dot(flat, flat) > 0.0f) {
                transform().Forward(flat);
                return;
            }
        }
    }
    Engine::Vec3 f = transform().Forward();
    f.y = 0.0f;
    if (glm::dot(f, f) > 0.0f) transform().Forward(f);
}

} // namespace Tumbledome

namespace Helper {

void BillBoard::Start() { _cam = Engine::Camera::Main(); }

void BillBoard::Update() {
    // Looked up again while no camera is held, since none may exist yet at Start.
    if (!_cam) _cam = Engine::Camera::Main();
    if (!_cam) return;
    transform().LookAt(_cam->transform().Position());
    // LookAt sets the rotation afresh each frame, so the offset, applied in local axes, does not
    // accumulate.
    transform().Rotation(transform().Rotation() * Engine::EulerDegrees(offset));
}

} // namespace Helper
