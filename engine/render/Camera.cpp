#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Enabled cameras, in enabling order. Cameras of several worlds (tests) may be listed;
// queries keep those of the current world.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// The enabled cameras that are main, in the same order: what Main() walks.
std::vector<Camera*>& EnabledMainCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Lists the enabled main cameras again, in enabling order.
void RefreshMainCameras() {
    std::vector<Camera*>& main = EnabledMainCameras();
    main.clear();
    for (Camera* camera : EnabledCameras()) {
        if (camera->IsMainCamera()) main.push_back(camera);
    }
}

bool InCurrentWorld(const Camera& camera) {
    return World::HasCurrent() && &camera.gameObject().GetWorld() == &World::Current();
}

} // namespace

Camera* Camera::Main() {
    for (Camera* camera : EnabledMainCameras()) {
        if (InCurrentWorld(*camera) && !camera->IsDestroyRequested()) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (Camera* camera : EnabledCameras()) {
        if (InCurrentWorld(*camera)) out.push_back(camera);
    }
    return out;
}

void Camera::OnEnable() {
    if (std::find(EnabledCameras().begin(), EnabledCameras().end(), this) == EnabledCameras().end()) {
        EnabledCameras().push_back(this);
        if (main_) EnabledMainCameras().push_back(this);
    }
}

// Also on the way to destruction: a dead camera is never main.
void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
    std::erase(EnabledMainCameras(), this);
}

void Camera::MainCamera(bool main) {
    if (main_ == main) return;
    main_ = main;
    RefreshMainCameras();
}

void Camera::FieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f); }

Mat4 Camera::WorldToCameraMatrix() const {
    const Transform& t = transform();
    const Mat4 rotation = glm::mat4_cast(glm::inverse(t.Rotation()));
    return rotation * glm::translate(Mat4(1.0f), -t.Position());
}

Vec2 Camera::TanHalfAngles(float fovDegrees, float aspect) {
    const float longer = std::tan(glm::radians(std::clamp(fovDegrees, 1.0f, 179.0f)) * 0.5f);
    if (!(aspect > 0.0f)) aspect = 1.0f;
    return aspect >= 1.0f ? Vec2{longer, longer / aspect} : Vec2{longer * aspect, longer};
}

Vec2 Camera::TanHalfAngles(Vec2 viewport) const {
    return TanHalfAngles(fieldOfView_, viewport.y > 0.0f ? viewport.x / viewport.y : 1.0f);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // A left-handed perspective: camera space looks down +z, as the engine's transforms do.
    const Vec2 tanHalf = TanHalfAngles(fieldOfView_, aspect);
    Mat4 m(0.0f);
    m[0][0] = 1.0f / tanHalf.x;
    m[1][1] = 1.0f / tanHalf.y;
    m[2][2] = (far_ + near_) / (far_ - near_);
    m[2][3] = 1.0f;
    m[3][2] = -2.0f * far_ * near_ / (far_ - near_);
    return m;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 viewport) const {
    const Vec3 local = Vec3(WorldToCameraMatrix() * Vec4(world, 1.0f));
    const Vec2 tanHalf = TanHalfAngles(viewport);
    // Points behind the camera mirror through its position, as a projection does; their
    // negative z tells them apart. A point in the camera's plane has no projection.
    const float depth = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
    const float ndcX = local.x / (depth * tanHalf.x);
    const float ndcY = local.y / (depth * tanHalf.y);
    return {(ndcX + 1.0f) * 0.5f * viewport.x, (ndcY + 1.0f) * 0.5f * viewport.y, local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen, Vec2 viewport) const {
    const Ray ray = ScreenPointToRay(Vec2(screen), viewport);
    // The ray's direction has unit length; distance along forward is screen.z.
    const Vec3 forward = transform().Forward();
    const float along = glm::dot(ray.direction, forward);
    return ray.origin + ray.direction * (along > 1e-6f ? screen.z / along : screen.z);
}

Ray Camera::ScreenPointToRay(Vec2 screen, Vec2 viewport) const {
    const Vec2 tanHalf = TanHalfAngles(viewport);
    const float ndcX = screen.x / viewport.x * 2.0f - 1.0f;
    const float ndcY = screen.y / viewport.y * 2.0f - 1.0f;
    const Vec3 local{ndcX * tanHalf.x, ndcY * tanHalf.y, 1.0f};
    const Transform& t = transform();
    return {t.Position(), Normalized(t.Rotation() * local)};
}

} // namespace Engine
