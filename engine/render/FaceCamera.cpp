#include "engine/render/FaceCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Engine {

void FaceCamera::LateUpdate() {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const Quat turn = camera->transform().Rotation();
    // Written only on change: a transform's version moves with every write.
    if (transform().Rotation() != turn) transform().Rotation(turn);
}

} // namespace Engine
