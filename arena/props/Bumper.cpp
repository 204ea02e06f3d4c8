/*
 * Throws a rider that hits the post back toward the arena's middle and animates the post.
 * OnCollisionEnter finds the rider, hands it the force from BumpForce, starts Bump and then raises
 * CharacterBumped. OnAwake stores the shared material's colour, to which each flash fades back,
 * while the tint goes to the renderer's own material.
 */
#include "arena/props/Bumper.h"

#include "arena/hazards/Rider.h"
#include "engine/core/FloatMath.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/components/Collision.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "match/level/Level.h"
#include "match/manager/GameManager.h"

#include <glm/gtc/quaternion.hpp>

namespace Tumbledome {

using Engine::Vec3;

namespace {

constexpr float kHalf = 0.25f;

} // namespace

void Bumper::OnAwake() {
    if (renderer && renderer->sharedMaterial()) _defaultColor = renderer->sharedMaterial()->Color();
}

Vec3 Bumper::BumpForce(Vec3 characterCenter, Vec3 arenaCenter) const {
    const GameConfig& config = *tuning;
    // Flattening shortens the vector, so it is normalised again to keep the throw's strength
    // independent of the height difference. With the middle straight above or below, nothing is
    // left and the fallback applies.
    Vec3 flat = Engine::Normalized(arenaCenter - characterCenter);
    flat.y = 0.0f;
    flat = Engine::Normalized(flat);
    // Standing exactly over the middle there is no way back to it: any way will do.
    if (flat == Vec3{0.0f}) flat = Engine::kForward;
    const Engine::Quat look = Engine::LookRotation(flat, Engine::kUp);
    const Engine::Quat pitch = Engine::AngleAxis(glm::radians(config.bumperUpAngle), Engine::kRight);
    // The pitch acts first, then the turn toward the middle. With bumperUpAngle -30 and
    // bumperForce 10, the result is 5 up and about 8.7 along the ground.
    return (look * pitch) * Engine::kForward * config.bumperForce;
}

void Bumper::OnCollisionEnter(const Engine::Collision& collision) {
    if (!GameManager::IsPlaying() || !collision.rigidbody) return;
    Rider* character = collision.rigidbody->GetComponent<Rider>();
    if (!character) character = collision.rigidbody->gameObject().GetComponentInChildren<Rider>();
    if (!character) return;
    character->Bump(BumpForce(character->Center().Position(), Level::Instance().Center().Position()));
    Bump();
    CharacterBumped.Invoke(this, character);
}

bool Bumper::IsBumping() const { return _bumpTw.IsActive(); }

void Bumper::Bump() {
    // Must come before base is read, or a half-swollen scale would become the one the post returns
    // to.
    if (_bumpTw.IsActive()) _bumpTw.Kill(true);
    Engine::Transform& t = visual ? visual->transform() : transform();
    const Vec3 base = t.LocalScale();
    const Engine::Rgba touched = tuning->bumperTouchedColor;
    _bumpTw = Engine::Tweens::Sequence();
    _bumpTw.Insert(0.0f, Engine::Tweens::Scale(t, bumpScale, kHalf));
    _bumpTw.Insert(kHalf, Engine::Tweens::Scale(t, base, kHalf));
    if (renderer) {
        if (std::shared_ptr<Engine::Material> material = renderer->material()) {
            // Both functions hold the material by shared_ptr, so it lives as long as the tween
            // keeps them.
            auto get = [material] { return material->Color(); };
            auto set = [material](Engine::Rgba c) { material->Color(c); };
            _bumpTw.Insert(0.0f, Engine::Tweens::Color(get, set, touched, kHalf));
            _bumpTw.Insert(kHalf, Engine::Tweens::Color(get, set, _defaultColor, kHalf));
        }
    }
    _bumpTw.SetLink(*this);
}

} // namespace Tumbledome
