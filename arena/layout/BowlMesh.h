#pragma once
// The arena bowl's geometry, generated from the layout's profile: the flat floor of the
// swim zone, the ramp band with its rim, and the water volume over the swim zone. Plain
// vectors, for the renderer and for triangle-mesh colliders alike.
#include "arena/layout/ArenaLayout.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tumbledome {

/// An indexed triangle list. Triangles wind counter-clockwise seen from the side their
/// normals face, which for the bowl is up and in towards the centre.
struct MeshData {
    std::vector<Engine::Vec3> positions;
    std::vector<Engine::Vec3> normals;  ///< one unit normal per position
    std::vector<std::uint32_t> indices; ///< three per triangle

    std::size_t TriangleCount() const { return indices.size() / 3; }
};

/// The water trigger over the swim zone: an upright cylinder (or, for a box collider, the
/// box around it; the water test checks the swim radius first, so the box's corners never
/// count as water).
struct WaterVolume {
    Engine::Vec3 center{0.0f}; ///< middle of the volume
    float radius = 0.0f;       ///< the swim radius
    float height = 0.0f;       ///< from a little below the floor up to the water surface

    float Bottom() const { return center.y - height * 0.5f; }
    float Top() const { return center.y + height * 0.5f; }
    Engine::Vec3 BoxHalfExtents() const { return {radius, height * 0.5f, radius}; }
};

/// How finely the bowl is cut.
struct BowlMeshSettings {
    /// Vertices around the lathe: every ring of the ramp band and the floor's outer edge,
    /// so the two pieces meet without cracks. At least 3.
    int segments = 64;
    /// Triangles meeting at the centre of the floor. The floor's rings halve their vertex
    /// count towards the middle down to this, so the pole is not the spot where dozens of
    /// thin triangles meet (a hot spot for sphere tests).
    int poleSegments = 8;
    /// Profile corners sharper than this (degrees) get split normals (a hard edge).
    float creaseAngle = 40.0f;
    /// How far the water volume reaches below the floor, so a body resting on the floor
    /// overlaps it whatever the water depth.
    float waterBelowFloor = 0.25f;
};

/// The three pieces the scene builds the arena from.
struct BowlPieces {
    MeshData floor;    ///< layer "Floor": the flat disc of the swim zone
    MeshData arena;    ///< layer "Arena": the ramp band and the rim
    WaterVolume water; ///< layer "Water": trigger volume
};

/// Generates the bowl of a loaded (valid) layout.
class BowlMesh {
public:
    static BowlPieces Build(const ArenaLayout& layout, const BowlMeshSettings& settings = {});

    /// The swim-zone floor: a disc of radius swimRadius at the floor height, its outer ring
    /// of `segments` vertices, inner rings halving towards a fan of `poleSegments`
    /// triangles at the centre. Normals are +y.
    static MeshData BuildFloor(const ArenaLayout& layout, const BowlMeshSettings& settings = {});
    /// The lathe of the profile from swimRadius outward, `segments` vertices per ring, one
    /// ring per profile point (two at a hard edge).
    static MeshData BuildArena(const ArenaLayout& layout, const BowlMeshSettings& settings = {});
    /// The water trigger over the swim zone.
    static WaterVolume BuildWater(const ArenaLayout& layout, const BowlMeshSettings& settings = {});
    /// A band around `center`'s up axis from an inner circle (radius, height above the
    /// centre) to an outer one: flat when the heights agree (a ring of ground), upright when
    /// the radii do (a wall). Normals face up, or in towards the axis for a wall.
    static MeshData BuildBand(Engine::Vec3 center, Engine::Vec2 inner, Engine::Vec2 outer, int segments);
};

} // namespace Tumbledome
