#include "content/look/HazardLook.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/RenderMeshes.h"
#include "foundation/i18n/Localization.h"

#include <array>
#include <cmath>
#include <string>

namespace Content {

using Engine::Material;
using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;

namespace {

constexpr const char* kWaveMesh = "WaveWall";
constexpr const char* kFoamMesh = "WaveFoam";

SceneObject& Child(SceneObject& parent, const std::string& name, Vec3 local = Vec3{0.0f}, Vec3 scale = Vec3{1.0f}) {
    auto& child = parent.GetWorld().CreateObject(name, &parent.transform());
    child.transform().LocalPosition(local);
    child.transform().LocalScale(scale);
    return child;
}

Engine::MeshRenderer& Shape(SceneObject& parent, const std::string& name, const char* mesh, Vec3 local, Vec3 scale,
                            Engine::MaterialSettings material) {
    auto& renderer = Child(parent, name, local, scale).AddComponent<Engine::MeshRenderer>();
    renderer.Mesh(mesh);
    material.name = name;
    renderer.sharedMaterial(Material::Create(std::move(material)));
    return renderer;
}

// The wave's cross-section from the foot of its gentle face over the crest to the foot of
// its curl, in (z, y) with the crest height 1 and the gentle face's length 1 (drawn
// mirrored, the gentle face leading).
constexpr std::array<Vec2, 9> kProfile{{
    {-1.25f, 0.0f},
    {-1.0f, 0.12f},
    {-0.65f, 0.42f},
    {-0.3f, 0.78f},
    {-0.08f, 1.0f},
    {0.1f, 1.02f},
    {0.22f, 0.86f},
    {0.16f, 0.45f},
    {0.3f, 0.0f},
}};
constexpr int kColumns = 14;

// How high the wave stands at `u` in -1..1 across it: full in the middle, low at the ends.
float Taper(float u) { return 0.18f + 0.82f * std::pow(std::cos(u * 1.5707963f), 0.6f); }

// Turns a profile point into a point of the wave at one column. Near the middle the bend is almost
// nothing, so with a crest of 2 and a back length of 3 the profile point (-0.3, 0.78) lands at
// about y 1.55 and z 0.9.
Vec3 ProfilePoint(const WaveShape& s, int column, Vec2 p) {
    const float u = -1.0f + 2.0f * static_cast<float>(column) / static_cast<float>(kColumns - 1);
    const float t = Taper(u);
    // The ends also pull back, so the wall curves like a breaking wave seen from above.
    const float bend = 0.6f * (1.0f - t);
    // Mirrored: the gentle face leads (+z), the curl trails.
    return {u * s.width * 0.5f, p.y * s.crest * t, -(p.x * s.backLength - bend)};
}

// Vertices are stored column by column, nine profile points each, so point r of column c has index
// c * 9 + r, and the index loops depend on that order. It comes to 126 vertices and 13 by 8 quads.
Engine::MeshGeometry WaveGeometry(const WaveShape& s) {
    Engine::MeshGeometry m;
    const auto rows = static_cast<std::uint32_t>(kProfile.size());
    for (int c = 0; c < kColumns; ++c) {
        for (const Vec2& p : kProfile) m.positions.push_back(ProfilePoint(s, c, p));
    }
    for (std::uint32_t c = 0; c + 1 < kColumns; ++c) {
        for (std::uint32_t r = 0; r + 1 < rows; ++r) {
            // The corners of one quad: a and b on this column, d and e on the next. The first quad
            // has 0, 1, 9 and 10 and gives the triangles 0, 9, 1 and 1, 9, 10, both wound the same
            // way.
            const std::uint32_t a = c * rows + r, b = a + 1, d = a + rows, e = d + 1;
            m.indices.insert(m.indices.end(), {a, d, b, b, d, e});
        }
    }
    return m;
}

// A flat ribbon of foam riding on the crest, a little wider than the crest's top.
Engine::MeshGeometry FoamGeometry(const WaveShape& s) {
    Engine::MeshGeometry m;
    const std::array<Vec2, 4> band{{{-0.12f, 0.96f}, {-0.03f, 1.05f}, {0.1f, 1.07f}, {0.2f, 0.93f}}};
    for (int c = 0; c < kColumns; ++c) {
        for (const Vec2& p : band) {
            Vec3 v = ProfilePoint(s, c, p);
            v.y += 0.04f;
            m.positions.push_back(v);
        }
    }
    const auto rows = static_cast<std::uint32_t>(band.size());
    for (std::uint32_t c = 0; c + 1 < kColumns; ++c) {
        for (std::uint32_t r = 0; r + 1 < rows; ++r) {
            const std::uint32_t a = c * rows + r, b = a + 1, d = a + rows, e = d + 1;
            m.indices.insert(m.indices.end(), {a, d, b, b, d, e});
        }
    }
    return m;
}

} // namespace

std::string_view TeamName(Tumbledome::Team team) {
    return team == Tumbledome::Team::Team1 ? Tumbledome::I18n::Tx("Blue") : Tumbledome::I18n::Tx("Orange");
}

void DressWave(SceneObject& visual, const WaveShape& shape) {
    // Every wave has the same shape: the meshes are registered once per shape in a run.
    Engine::RenderMeshes::Register(kWaveMesh, WaveGeometry(shape));
    Engine::RenderMeshes::Register(kFoamMesh, FoamGeometry(shape));
    auto& wall =
        Shape(visual, "Wall", kWaveMesh, Vec3{0.0f}, Vec3{1.0f},
              // Matte: lit at its vertices, the cheapest surface for a software rasteriser to fill,
              // and a wall this size covers much of the screen.
              {.color = {0.1f, 0.38f, 0.72f, 1.0f}, .emission = {0.03f, 0.09f, 0.18f, 1.0f}, .smoothness = 0.0f});
    wall.CastShadows(false);
    auto& foam =
        Shape(visual, "Foam", kFoamMesh, Vec3{0.0f}, Vec3{1.0f},
              {.color = {0.96f, 0.98f, 1.0f, 1.0f}, .emission = {0.25f, 0.27f, 0.3f, 1.0f}, .smoothness = 0.0f});
    foam.CastShadows(false);
    // Spray blown off the crest.
    auto& spray = Child(visual, "Spray", {0.0f, shape.crest, 0.0f}).AddComponent<Engine::ParticleSystem>();
    spray.Looping(true);
    spray.Duration(1.0f);
    spray.Emission().rateOverTime = 8.0f;
    spray.startColor = {1.0f, 1.0f, 1.0f, 0.9f};
    spray.startSpeed = 2.0f;
    spray.startSize = 0.28f;
    spray.startLifetime = 0.5f;
    spray.shapeAngle = 60.0f;
    spray.gravityModifier = 0.8f;
    spray.Play(true);
}

Engine::MeshRenderer& DressBumper(SceneObject& post, float radius, float height) {
    const float d = radius * 2.0f;
    auto& body =
        Shape(post, "Post", "Cylinder", {0.0f, height * 0.5f, 0.0f}, {d, height, d},
              {.color = {0.1f, 0.8f, 0.75f, 1.0f}, .emission = {0.02f, 0.12f, 0.1f, 1.0f}, .smoothness = 0.6f});
    // White bands and a rounded cap make it read as a post to bounce off, not a pillar.
    const Engine::MaterialSettings white{.color = {0.97f, 0.97f, 0.95f, 1.0f}, .smoothness = 0.7f};
    Shape(post, "BandLow", "Cylinder", {0.0f, height * 0.3f, 0.0f}, {d * 1.04f, height * 0.09f, d * 1.04f}, white);
    Shape(post, "BandHigh", "Cylinder", {0.0f, height * 0.7f, 0.0f}, {d * 1.04f, height * 0.09f, d * 1.04f}, white);
    Shape(post, "Cap", "Sphere", {0.0f, height, 0.0f}, {d * 1.06f, d * 0.3f, d * 1.06f}, white);
    return body;
}

BallDress DressBall(SceneObject& ball, float radius) {
    BallDress dress;
    auto& shell = Shape(ball, "Shell", "Sphere", Vec3{0.0f}, Vec3{radius * 2.0f},
                        {.color = {0.98f, 0.98f, 0.98f, 1.0f}, .smoothness = 0.8f});
    // A child of the shell, so its measures are shares of the shell's: with a radius of 1 the
    // shell is 2 across and the stripe 2.04 wide and 0.36 thick. It also follows whatever is done
    // to the bump object.
    Shape(shell.gameObject(), "Stripe", "Cylinder", Vec3{0.0f}, {1.02f, 0.18f, 1.02f},
          {.color = {0.15f, 0.15f, 0.18f, 1.0f}, .smoothness = 0.6f});
    dress.bump = &shell.gameObject();
    auto& trail = Child(ball, "Trail").AddComponent<Engine::TrailRenderer>();
    trail.Time(0.4f);
    trail.StartWidth(radius * 1.6f);
    trail.StartColor({1.0f, 1.0f, 0.85f, 0.7f});
    trail.EndColor({1.0f, 1.0f, 0.85f, 0.0f});
    dress.trail = &trail;
    auto& burst = Child(ball, "Explosion").AddComponent<Engine::ParticleSystem>();
    burst.Looping(false);
    burst.Duration(0.7f);
    burst.Emission().bursts = {{0.0f, 40}};
    burst.startColor = {1.0f, 0.9f, 0.4f, 1.0f};
    burst.startSpeed = 6.0f;
    burst.startSize = 0.35f;
    burst.startLifetime = 0.7f;
    dress.explosion = &burst.gameObject();
    return dress;
}

SceneObject& DressGoal(SceneObject& goal, Engine::Rgba colour, Vec3 size) {
    const Engine::MaterialSettings frame{
        .color = colour, .emission = {colour.r * 0.2f, colour.g * 0.2f, colour.b * 0.2f, 1.0f}, .smoothness = 0.5f};
    const float post = 0.3f;
    for (float side : {-1.0f, 1.0f}) {
        Shape(goal, side < 0 ? "PostLeft" : "PostRight", "Cylinder", {side * size.x * 0.5f, size.y * 0.5f, 0.0f},
              {post, size.y, post}, frame);
    }
    Shape(goal, "Crossbar", "Box", {0.0f, size.y, 0.0f}, {size.x + post, post, post}, frame);
    Shape(goal, "Net", "Box", {0.0f, size.y * 0.5f, -size.z}, {size.x, size.y, 0.08f},
          {.color = {0.95f, 0.95f, 0.95f, 1.0f}, .smoothness = 0.1f});
    Shape(
        goal, "Floor", "Box", {0.0f, 0.02f, -size.z * 0.5f}, {size.x, 0.04f, size.z},
        {.color = {colour.r * 0.6f + 0.4f, colour.g * 0.6f + 0.4f, colour.b * 0.6f + 0.4f, 1.0f}, .smoothness = 0.0f});
    auto& fx = Child(goal, "GoalFx", {0.0f, size.y * 0.6f, -size.z * 0.5f}).AddComponent<Engine::ParticleSystem>();
    fx.Looping(false);
    fx.Duration(1.0f);
    fx.Emission().bursts = {{0.0f, 60}};
    fx.startColor = colour;
    fx.startSpeed = 7.0f;
    fx.startSize = 0.35f;
    fx.startLifetime = 1.0f;
    fx.gravityModifier = 0.6f;
    return fx.gameObject();
}

} // namespace Content
