#include "content/look/Steering.h"

#include "characters/Character.h"
#include "characters/controls/Player.h"
#include "characters/controls/PlayerAim.h"
#include "characters/input/UIJoystick.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/RenderMeshes.h"
#include "engine/ui/Image.h"
#include "match/manager/GameManager.h"

namespace Content {

void RegisterAimArrowMesh() {
    Engine::MeshGeometry arrow;
    arrow.positions = {{-0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, {0.0f, -0.8f, 0.0f}};
    // Its normal (+z) becomes world up once laid flat; both windings, so that no side
    // is culled.
    arrow.normals = {Engine::kForward, Engine::kForward, Engine::kForward};
    arrow.indices = {0, 1, 2, 0, 2, 1};
    Engine::RenderMeshes::Register("AimArrow", std::move(arrow));
}

void DressPlayerAim(Engine::SceneObject& root, Tumbledome::Player& player) {
    RegisterAimArrowMesh();
    Engine::World& world = root.GetWorld();
    // The line is drawn in world space and the arrow placed in the world every frame, so
    // riding on the rolling body does not turn them; they go with the character.
    auto& aimObject = world.CreateObject("PlayerAim", &root.transform());
    auto& line = aimObject.AddComponent<Engine::LineRenderer>();
    line.StartColor({1.0f, 0.9f, 0.25f, 0.0f});
    line.EndColor({1.0f, 0.9f, 0.25f, 0.85f});
    line.StartWidth(0.12f);
    line.EndWidth(0.28f);
    line.Enabled(false);
    auto& arrow = world.CreateObject("AimArrow", &aimObject.transform());
    arrow.transform().LocalScale(Engine::Vec3{0.5f});
    auto& renderer = arrow.AddComponent<Engine::MeshRenderer>();
    renderer.Mesh("AimArrow");
    renderer.CastShadows(false);
    renderer.sharedMaterial(Engine::Material::Create({.name = "AimArrow",
                                                      .color = {1.0f, 0.9f, 0.25f, 0.9f},
                                                      .transparent = true,
                                                      .emission = {0.6f, 0.5f, 0.1f, 1.0f},
                                                      .smoothness = 0.0f}));
    arrow.SetActive(false);
    auto& aim = aimObject.AddComponent<Tumbledome::PlayerAim>();
    aim.tuning = player.tuning;
    aim.line = &line;
    aim.arrow = Engine::Ref<Engine::SceneObject>(arrow);
    aim.Enabled(false);
    auto& feed = root.AddComponent<AimFeed>();
    feed.player = &player;
    feed.aim = &aim;
}

void AimFeed::LateUpdate() {
    Tumbledome::PlayerAim* a = aim.Get();
    Tumbledome::Player* p = player.Get();
    if (!a || !p) return;
    Tumbledome::Character* c = p->Character();
    const Engine::Vec2 axis = p->Axis;
    const float deflection = glm::length(axis);
    const bool steering =
        c && c->IsAlive() && !c->IsPushed() && Tumbledome::GameManager::IsPlaying() && deflection > 0.05f;
    if (a->Enabled() != steering) a->Enabled(steering);
    if (!steering) return;
    // Low in front of the bubble, along the way the stick sends it; above the drawn
    // water, which hides what is lower than its surface.
    const Engine::Vec3 heading{axis.x / deflection, 0.0f, axis.y / deflection};
    const float radius = c->Radius() / 1.7320508f; // the ball's own radius (Radius() is s·√3)
    a->SetPosition(c->Center().Position() + heading * (radius * 1.1f) - Engine::kUp * (radius * 0.45f));
    a->SetDirection(heading * (reach * std::min(1.0f, deflection)));
}

void StickLook::LateUpdate() {
    const bool held = stick && stick->Touching();
    if (background && background->Enabled() != held) background->Enabled(held);
    if (handle && handle->Enabled() != held) handle->Enabled(held);
}

} // namespace Content
