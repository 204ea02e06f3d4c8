#pragma once
// The meshes the renderer can draw, by the names MeshRenderer components use. The basic
// shapes ("Sphere", "Disc", "Box", "Cylinder", "Figure") are made in code on first use;
// content registers its own (the arena bowl) with Register. Plain data: no GL here, so the
// table is filled and read in headless runs and tests too.
//
//   RenderMeshes::Register("BowlRamp", {positions, normals, indices});
//   const MeshGeometry* sphere = RenderMeshes::Find("Sphere");
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// An indexed triangle list, counter-clockwise seen from the side its normals face.
struct MeshGeometry {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals; ///< one per position; empty: worked out from the triangles
    std::vector<std::uint32_t> indices;
    /// A watertight surface whose triangles all face outwards, so that from outside its
    /// back faces are always hidden behind its front faces and need not be drawn. The
    /// built-in shapes are closed; a mesh that is open, or not known to be closed, keeps
    /// the default and is drawn from both sides.
    bool closed = false;
};

/// A mesh name resolved once (RenderMeshes::Id): the slot of that name in the table, the
/// same for the whole run whether or not a mesh is registered under it yet.
using MeshId = std::int32_t;
inline constexpr MeshId kNoMesh = -1;

class RenderMeshes {
public:
    /// A mesh registered as "<name>@coarse" is a cheaper cut of "<name>", drawn instead
    /// where the shape is small on screen, and "<name>@medium" one between the two, drawn
    /// where it is middling. The built-in round shapes have both.
    static constexpr std::string_view kCoarseSuffix = "@coarse";
    static constexpr std::string_view kMediumSuffix = "@medium";

    /// Adds or replaces a mesh. Missing normals are computed (smooth, area-weighted);
    /// indices out of range are logged and the mesh is not registered.
    static bool Register(const std::string& name, MeshGeometry mesh);
    /// The mesh of that name (built-in shapes are made on first use), or null.
    static const MeshGeometry* Find(std::string_view name);
    /// Changes with every Register, so a GPU cache knows to re-upload.
    static std::uint64_t Version(std::string_view name);
    /// Drops every registered mesh (tests; a new game). Ids stay what they were.
    static void Clear();

    // --- by id: what the renderer uses every frame, with no name looked up -----------------
    /// The id of a name, given it the first time it is asked for (a MeshRenderer asks when
    /// its mesh is named). Empty names have none (kNoMesh).
    static MeshId Id(std::string_view name);
    /// The name an id was given for.
    static const std::string& Name(MeshId id);
    /// The mesh under that id (a built-in shape is made on first use), or null when none
    /// is registered or the id is kNoMesh.
    static const MeshGeometry* Find(MeshId id);
    /// 0 while nothing is registered under the id.
    static std::uint64_t Version(MeshId id);

    // --- the built-in shapes (all closed but the disc) ------------------------------------
    /// Unit diameter, centred at the origin.
    static MeshGeometry Sphere(int slices = 32, int stacks = 16);
    /// Unit diameter, in the xz plane, facing +y: a fan round the centre, and with more
    /// than one ring, bands of quads out to the rim (finer faces for what a shader works
    /// out at the vertices).
    static MeshGeometry Disc(int segments = 48, int rings = 1);
    /// Unit cube centred at the origin, flat faces.
    static MeshGeometry Box();
    /// Unit diameter, unit height, centred, with caps.
    static MeshGeometry Cylinder(int segments = 24);
    /// A small rounded figure (body, head, arms) about 0.7 high, standing on y = -0.35,
    /// facing +z: it fits in the unit sphere.
    static MeshGeometry Figure(int slices = 20, int stacks = 10);
    /// Smooth normals from the triangles (area-weighted).
    static std::vector<Vec3> ComputeNormals(const std::vector<Vec3>& positions,
                                            const std::vector<std::uint32_t>& indices);
    /// Appends `part`, moved by `offset` and scaled by `scale`, to `into`.
    static void Append(MeshGeometry& into, const MeshGeometry& part, Vec3 offset, Vec3 scale);
};

} // namespace Engine
