#include "content/DrawingSystems.h"

#include "arena/layout/BowlMesh.h"
#include "content/GameRuntime.h"
#include "engine/render/gl/RenderMeshes.h"

namespace Content {

namespace {

Engine::MeshGeometry ToGeometry(const Tumbledome::MeshData& mesh) {
    return Engine::MeshGeometry{mesh.positions, mesh.normals, mesh.indices};
}

// Drawn with the generator's smooth normals; without them the renderer would fall back to
// the colliders' triangles and work the normals out itself.
Engine::World& RegisterArenaMeshes(GameRuntime& runtime) {
    const Tumbledome::BowlPieces bowl = Tumbledome::BowlMesh::Build(runtime.Content().arena);
    Engine::RenderMeshes::Register("BowlRamp", ToGeometry(bowl.arena));
    return runtime.World();
}

} // namespace

// The meshes are registered before any system exists, so the renderer's first frame finds
// them (it uploads meshes when it first draws them).
DrawingSystems::DrawingSystems(GameRuntime& runtime)
    : pointers_(RegisterArenaMeshes(runtime)), renderer_(runtime.World()), ui_(runtime.World()) {}

} // namespace Content
