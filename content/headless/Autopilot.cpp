#include "content/headless/Autopilot.h"

#include "characters/Character.h"
#include "characters/controls/Player.h"
#include "content/GameAssets.h"
#include "engine/render/Camera.h"
#include "match/level/Level.h"
#include "match/manager/GameManager.h"

namespace Content {

Engine::Vec2 Autopilot::StickFor(Engine::Vec3 worldDirection, float cameraYawDegrees) {
    Engine::Vec3 d{worldDirection.x, 0.0f, worldDirection.z};
    d = Engine::Normalized(d);
    // The player turns the stick by the camera's yaw; undo that turn.
    const Engine::Vec3 local = glm::angleAxis(glm::radians(-cameraYawDegrees), Engine::kUp) * d;
    return {local.x, local.z};
}

void Autopilot::Update() {
    auto& axis = *GameAssets::Get().joystickAxis;
    if (!Tumbledome::GameManager::IsPlaying()) {
        if (axis.Value() != Engine::Vec2{0.0f}) axis.Value(Engine::Vec2{0.0f});
        return;
    }
    Tumbledome::Level& level = Tumbledome::Level::Instance();
    Tumbledome::Player* player = level.Player();
    Tumbledome::Character* me = player ? player->Character() : nullptr;
    if (!me || !me->IsAlive()) return;
    const Engine::Vec3 here = me->Center().Position();
    Engine::Vec3 direction{0.0f};
    if (me->HasBomb()) {
        if (Engine::Transform* nearest = level.GetClosestCharacterPositionTo(*me)) direction = nearest->Position() - here;
    } else {
        for (Tumbledome::Character* c : level.AliveCharacters()) {
            if (c->HasBomb()) direction = here - c->Center().Position();
        }
        // Keep off the ramp's upper band while fleeing: drift back toward the middle.
        if (level.RampRadiusNormalizedDistance(here) > 0.5f) direction = level.Center().Position() - here;
    }
    const Engine::Camera* camera = Engine::Camera::Main();
    const float yaw = camera ? camera->transform().EulerAngles().y : 0.0f;
    const Engine::Vec2 stick = glm::dot(direction, direction) > 1e-6f ? StickFor(direction, yaw) : Engine::Vec2{0.0f};
    if (axis.Value() != stick) axis.Value(stick);
}

} // namespace Content
