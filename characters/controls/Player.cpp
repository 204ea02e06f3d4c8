/*
 * Turns the stored stick vector into a horizontal, world-space Axis each frame and passes it on
 * through UpdateControls. The heading used is kept per world, so the static functions and Update
 * share one Steering record: a given yaw wins over the camera's, and the yaw used is noted for
 * reading back. A separate path listens for kills and, for this player's own character, waits in a
 * routine until it swims.
 */
#include "characters/controls/Player.h"

#include "characters/Character.h"
#include "engine/core/FloatMath.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "foundation/databank/DataTypes.h"
#include "foundation/i18n/Localization.h"
#include "match/slowmotion/SlowMotionManager.h"

namespace Tumbledome {

namespace {

struct Steering {
    float last = 0.0f;
    std::optional<float> given;
};

Steering& SteeringOf() {
    // Only the address of key matters: it identifies this record among the world's owned objects.
    static const char key = 0;
    return Engine::World::Current().OwnedInternal<Steering>(&key);
}

} // namespace

float Player::LastSteeringYawInternal() { return SteeringOf().last; }

void Player::SteeringYawInternal(std::optional<float> yaw) { SteeringOf().given = yaw; }

void Player::OnAwake() {
    CharacterControls::OnAwake();
    Character::Killed.Add(this, &Player::OnCharacterKilled);
    if (Tumbledome::Character* c = character.Get()) {
        c->CharacterName(std::string(I18n::Tx("You")));
        c->ShowNameInLanguage();
    }
    if (!playerCamera) playerCamera = Engine::Camera::Main();
}

void Player::OnDestroy() {
    CharacterControls::OnDestroy();
    Character::Killed.Remove(this, &Player::OnCharacterKilled);
}

void Player::OnPlayerPushed() {
    Engine::Time::TimeScale(1.0f);
    Engine::Time::FixedDeltaTime(SlowMotionManager::Instance().PhysicsScale());
}

void Player::OnCharacterKilled(Tumbledome::Character* c) {
    if (c && c == character.Get()) StartRoutine(KnockedOut());
}

Engine::Routine Player::KnockedOut() {
    co_await Engine::WaitUntil{[this] { return character && character->IsSwimming(); }};
    if (character) character->SetSwimSpeed(1.0f);
}

void Player::Update() {
    Tumbledome::Character* c = character.Get();
    if (!c) return;
    // Published before the early return below, so it stays current while the character is pushed,
    // bumped or dead.
    if (playerCanCharge) playerCanCharge->Value(!c->IsCharging());
    if (c->IsPushed() || !c->IsAlive() || c->IsBumped()) return;
    const float length = glm::length(_moveInput);
    if (length * length > 0.0f) {
        if (!playerCamera) playerCamera = Engine::Camera::Main();
        Steering& steering = SteeringOf();
        const float yaw =
            steering.given ? *steering.given : (playerCamera ? playerCamera->transform().EulerAngles().y : 0.0f);
        steering.last = yaw;
        const Engine::Quat h = Engine::AngleAxis(glm::radians(yaw), Engine::kUp);
        // The branch guarantees a non-zero length to divide by. With yaw 90, a stick of (0, 0,
        // 0.5) turns to +x and gives Axis (0.5, 0).
        Engine::Vec3 f = h * (_moveInput / length);
        // Brought to the horizontal plane at unit length, as a look rotation would.
        f = Engine::LookRotation(f, Engine::kUp) * Engine::kForward;
        f.y = 0.0f;
        f = Engine::Normalized(f);
        Axis = Engine::Vec2{f.x, f.z} * std::clamp(length, 0.0f, 1.0f);
    } else {
        Axis = Engine::Vec2{0.0f};
    }
    UpdateControls();
}

} // namespace Tumbledome
