/*
 * Turns an arena layout into scene objects in two trees. Under "Arena" go the floor and ramp
 * colliders, the rim wall, the decoration and the water, made from one set of bowl pieces and the
 * layout they were built from. Under "Level" go the centre and the spawner with its spawn points.
 * BuildArena links these to the level and returns it; it stores the character templates there and
 * creates no characters itself.
 */
#include "content/ArenaBuilder.h"

#include "arena/layout/BowlMesh.h"
#include "content/CharacterTemplates.h"
#include "content/look/ArenaLook.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/components/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "match/level/Level.h"
#include "match/level/Spawner.h"

#include <cmath>

namespace Content {

using Engine::PhysicsLayers;

namespace {

void AddCollider(Engine::SceneObject& object, const Tumbledome::MeshData& mesh) {
    auto& collider = object.AddComponent<Engine::MeshCollider>();
    collider.vertices = mesh.positions;
    collider.indices = mesh.indices;
    collider.friction = 0.6f;
}

// An invisible wall standing on the rim, so that nothing thrown hard leaves the dome.
void AddRimWall(Engine::World& world, Engine::Transform& parent, const Tumbledome::ArenaLayout& layout) {
    constexpr int kSegments = 48;
    constexpr float kHeight = 30.0f;
    const float radius = layout.OuterRadius();
    // The wall starts one unit below the rim's surface, so no gap opens at its foot: with a rim at
    // height 5 it runs from 4 to 34.
    const float bottom = layout.center.y + layout.HeightAt(radius) - 1.0f;
    auto& wall = world.CreateObject("RimWall", &parent);
    // The default layer keeps this wall out of the "Arena" and "Floor" mask given to the play
    // cameras' colliders, so it is no obstacle to a camera standing beyond the rim.
    wall.Layer(PhysicsLayers::kDefault);
    auto& collider = wall.AddComponent<Engine::MeshCollider>();
    // Equal radii at both ends make the band upright. Its centre has height 0 because bottom
    // already includes layout.center.y, which would otherwise count twice.
    const Tumbledome::MeshData band = Tumbledome::BowlMesh::BuildBand(
        {layout.center.x, 0.0f, layout.center.z}, {radius, bottom}, {radius, bottom + kHeight}, kSegments);
    collider.vertices = band.positions;
    collider.indices = band.indices;
}

} // namespace

Tumbledome::Level& BuildArena(Engine::World& world, const Tumbledome::ArenaLayout& layout,
                              const CharacterTemplates& templates) {
    const Tumbledome::BowlPieces bowl = Tumbledome::BowlMesh::Build(layout);

    // The bowl's meshes are built in world coordinates around the layout's centre.
    auto& arenaRoot = world.CreateObject("Arena");

    auto& floor = world.CreateObject("Floor", &arenaRoot.transform());
    floor.Layer(PhysicsLayers::kFloor);
    floor.Tag("Bowl");
    // Not drawn: the water covers all of it.
    AddCollider(floor, bowl.floor);

    auto& ramp = world.CreateObject("Ramp", &arenaRoot.transform());
    ramp.Layer(PhysicsLayers::kArena);
    ramp.Tag("Bowl");
    AddCollider(ramp, bowl.arena);
    auto& rampRenderer = ramp.AddComponent<Engine::MeshRenderer>();
    rampRenderer.Mesh(kRampMesh);
    rampRenderer.sharedMaterial(Engine::Material::Create(RampMaterial()));

    AddRimWall(world, arenaRoot.transform(), layout);
    DressArena(world, arenaRoot.transform(), layout, bowl);

    auto& water = world.CreateObject("Water", &arenaRoot.transform());
    water.Layer(PhysicsLayers::kWater);
    water.transform().Position(bowl.water.center);
    auto& volume = water.AddComponent<Engine::BoxCollider>();
    volume.isTrigger = true;
    // The collider takes full edge lengths, hence the doubling: half extents of 11, 2 and 11 give
    // a box of 22 by 4 by 22.
    volume.size = bowl.water.BoxHalfExtents() * 2.0f;

    auto& levelObject = world.CreateObject("Level");
    auto& level = Tumbledome::Level::AddTo(levelObject);
    level.surface = &levelObject.AddComponent<Engine::NavMeshSurface>();
    auto& center = world.CreateObject("Center", &levelObject.transform());
    center.transform().Position(layout.center);
    level.center = Engine::Ref<Engine::SceneObject>(center);
    level.swimRadius = layout.swimRadius;
    level.rampRadius = layout.rampRadius;
    level.playerTemplate = templates.player;
    level.enemyTemplate = templates.opponent;

    auto& spawnerObject = world.CreateObject("Spawner", &levelObject.transform());
    level.spawner = &spawnerObject.AddComponent<Tumbledome::Spawner>();
    int index = 0;
    for (const Tumbledome::CharacterSpawnLayout& spawn : layout.characterSpawns) {
        // The index rises only when the opponent branch is taken, so opponents are numbered from 1
        // without gaps wherever the player stands in the list: opponent, player, opponent gives 1,
        // PlayerSpawn, 2.
        auto& point = world.CreateObject(spawn.isPlayer ? "PlayerSpawn" : "OpponentSpawn " + std::to_string(++index),
                                         &spawnerObject.transform());
        point.transform().Position(spawn.pose.position);
        point.transform().Rotation(spawn.pose.Rotation());
        point.AddComponent<Tumbledome::CharacterSpawn>().isPlayer = spawn.isPlayer;
    }
    return level;
}

} // namespace Content
