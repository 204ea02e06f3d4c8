#include "engine/render/FaceCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace Engine {

void FaceCamera::LateUpdate() {
    if (!gameObject().GetWorld().Presented()) return;
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const Quat turn = camera->transform().Rotation();
    // Written only on change: a transform's version moves with every write.
    if (transform().Rotation() != turn) transform().Rotation(turn);
}

} // namespace Engine
