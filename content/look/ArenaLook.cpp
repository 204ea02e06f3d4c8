#include "content/look/ArenaLook.h"

#include "arena/layout/ArenaLayout.h"
#include "arena/layout/BowlMesh.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/RenderMeshes.h"

#include <algorithm>

namespace Content {

namespace {

constexpr const char* kSkyMesh = "ArenaSky";
constexpr const char* kWaterMesh = "ArenaWater";
// The water's rings: its shading works out the sun's highlight at the vertices, and the
// view turns a few degrees at most across a band of a quarter of its radius.
constexpr int kWaterRings = 4;
// How far out the horizon stands, in multiples of the bowl's radius: far enough that no
// view of the game sees the sky's foot as near.
constexpr float kHorizonReach = 6.0f;

Engine::MeshGeometry ToGeometry(const Tumbledome::MeshData& mesh) {
    return Engine::MeshGeometry{mesh.positions, mesh.normals, mesh.indices};
}

} // namespace

Engine::MaterialSettings RampMaterial() {
    return {.name = "Sand", .color = {0.93f, 0.80f, 0.58f, 1.0f}, .smoothness = 0.0f};
}

float ShoreRadius(const Tumbledome::ArenaLayout& layout, float height) {
    const float floor = layout.FloorHeight();
    const auto& profile = layout.profile;
    for (std::size_t i = 1; i < profile.size(); ++i) {
        const float h0 = profile[i - 1].height - floor, h1 = profile[i].height - floor;
        if (h1 >= height && h1 > h0) {
            const float t = std::clamp((height - h0) / (h1 - h0), 0.0f, 1.0f);
            return profile[i - 1].radius + (profile[i].radius - profile[i - 1].radius) * t;
        }
    }
    return layout.OuterRadius();
}

void DressArena(Engine::World& world, Engine::Transform& arenaRoot, const Tumbledome::ArenaLayout& layout,
                const Tumbledome::BowlPieces& bowl) {
    Engine::RenderMeshes::Register(kRampMesh, ToGeometry(bowl.arena));

    // The water is a disc out to the shore; the ramp above the waterline hides its edge. It
    // is opaque, in the colour of clear water over the pale pool floor: the flat matte floor
    // under it would show as one colour anyway, and drawing it and blending water over it
    // cost a fifth of a frame on a software rasteriser. What sits lower than the surface
    // (the bottom of a bubble, a swimmer's legs) is under water and hidden, as it should be.
    const float shore = ShoreRadius(layout, kDrawnWaterDepth);
    auto& water = world.CreateObject("WaterSurface", &arenaRoot);
    water.transform().Position(layout.center + Engine::Vec3{0.0f, layout.FloorHeight() + kDrawnWaterDepth, 0.0f});
    water.transform().LocalScale({shore * 2.0f, 1.0f, shore * 2.0f});
    Engine::RenderMeshes::Register(kWaterMesh, Engine::RenderMeshes::Disc(48, kWaterRings));
    auto& waterRenderer = water.AddComponent<Engine::MeshRenderer>();
    waterRenderer.Mesh(kWaterMesh);
    waterRenderer.CastShadows(false);
    waterRenderer.sharedMaterial(Engine::Material::Create(
        {.name = "Water", .color = {0.37f, 0.65f, 0.84f, 1.0f}, .smoothness = 0.9f, .ripple = 1.0f}));

    // The ground around the bowl is the camera's cleared background (kGroundColour): a flat
    // matte plane under one sun is a single colour, and clearing costs nothing where shading
    // a plane would cost every pixel it covers. Only the sky is drawn: a wall far out,
    // standing on the ground's level, so the horizon sits where a plane's would.
    const float rim = layout.OuterRadius();
    const float rimHeight = layout.HeightAt(rim);
    const float far = rim * kHorizonReach;
    Engine::RenderMeshes::Register(kSkyMesh, ToGeometry(Tumbledome::BowlMesh::BuildBand(
                                                 layout.center, {far, rimHeight}, {far, rimHeight + far * 4.0f}, 48)));
    auto& sky = world.CreateObject("Sky", &arenaRoot);
    auto& skyRenderer = sky.AddComponent<Engine::MeshRenderer>();
    skyRenderer.Mesh(kSkyMesh);
    skyRenderer.CastShadows(false);
    skyRenderer.sharedMaterial(Engine::Material::Create({.name = "Sky",
                                                         .color = {0.0f, 0.0f, 0.0f, 1.0f},
                                                         .emission = {0.55f, 0.76f, 0.95f, 1.0f},
                                                         .smoothness = 0.0f}));
}

} // namespace Content
