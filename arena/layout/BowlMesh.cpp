#include "arena/layout/BowlMesh.h"

#include "engine/core/FloatMath.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Tumbledome {

namespace {

// A ring of the lathe: `count` vertices at one radius and height, sharing one normal in
// the (radial, up) plane.
struct Ring {
    float radius = 0.0f;
    float height = 0.0f;
    int count = 0;
    Engine::Vec2 normal{0.0f, 1.0f}; ///< (radial, up)
    std::uint32_t first = 0;         ///< index of its vertex at angle 0
};

// Vertex j of a ring with n vertices sits at angle 2*pi*j/n; rings whose counts differ by
// a factor of two therefore share the angles of every other vertex.
void EmitRing(MeshData& mesh, Ring& ring, Engine::Vec3 center) {
    ring.first = static_cast<std::uint32_t>(mesh.positions.size());
    for (int j = 0; j < ring.count; ++j) {
        const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(ring.count);
        const float c = Engine::Cos(phi);
        const float s = Engine::Sin(phi);
        mesh.positions.push_back(center + Engine::Vec3{ring.radius * c, ring.height, ring.radius * s});
        mesh.normals.push_back(glm::normalize(Engine::Vec3{ring.normal.x * c, ring.normal.y, ring.normal.x * s}));
    }
}

std::uint32_t At(const Ring& ring, int j) {
    return ring.first + static_cast<std::uint32_t>(((j % ring.count) + ring.count) % ring.count);
}

// With angles growing from +x towards +z, (inner j, inner j+1, outer j) winds
// counter-clockwise seen from above.
void Triangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Joins two rings of the same count with a strip of quads.
void Strip(MeshData& mesh, const Ring& inner, const Ring& outer) {
    assert(inner.count == outer.count);
    for (int j = 0; j < inner.count; ++j) {
        Triangle(mesh, At(inner, j), At(inner, j + 1), At(outer, j));
        Triangle(mesh, At(inner, j + 1), At(outer, j + 1), At(outer, j));
    }
}

// Joins an inner ring of half the outer ring's count: three triangles per inner edge.
void Transition(MeshData& mesh, const Ring& inner, const Ring& outer) {
    assert(outer.count == inner.count * 2);
    for (int k = 0; k < inner.count; ++k) {
        Triangle(mesh, At(inner, k), At(outer, 2 * k + 1), At(outer, 2 * k));
        Triangle(mesh, At(inner, k), At(inner, k + 1), At(outer, 2 * k + 1));
        Triangle(mesh, At(inner, k + 1), At(outer, 2 * k + 2), At(outer, 2 * k + 1));
    }
}

// Normal of a profile segment in the (radial, up) plane: the segment turned a quarter
// towards the inside of the bowl. Radii strictly increase, so it always points up.
Engine::Vec2 SegmentNormal(ProfilePoint a, ProfilePoint b) {
    return glm::normalize(Engine::Vec2{-(b.height - a.height), b.radius - a.radius});
}

} // namespace

BowlPieces BowlMesh::Build(const ArenaLayout& layout, const BowlMeshSettings& settings) {
    return {BuildFloor(layout, settings), BuildArena(layout, settings), BuildWater(layout, settings)};
}

MeshData BowlMesh::BuildFloor(const ArenaLayout& layout, const BowlMeshSettings& settings) {
    assert(settings.segments >= 3 && settings.poleSegments >= 3);
    const float outer = layout.swimRadius;
    const float height = layout.FloorHeight();
    // Cells about as long radially as the outer ring's edges, so no triangle is a sliver.
    const float edge = glm::two_pi<float>() * outer / static_cast<float>(settings.segments);

    std::vector<Ring> rings{{outer, height, settings.segments}};
    float radius = outer;
    int count = settings.segments;
    // Halving both the radius and the count keeps the ring edges the same length, so each
    // band between halvings is cut into rings of about that spacing.
    while (count % 2 == 0 && count / 2 >= settings.poleSegments) {
        const float innerRadius = radius * 0.5f;
        const int steps = std::max(1, static_cast<int>(std::lround((radius - innerRadius) / edge)));
        for (int s = 1; s < steps; ++s) {
            rings.push_back(
                {radius - (radius - innerRadius) * static_cast<float>(s) / static_cast<float>(steps), height, count});
        }
        count /= 2;
        radius = innerRadius;
        rings.push_back({radius, height, count});
    }

    MeshData mesh;
    for (Ring& ring : rings) EmitRing(mesh, ring, layout.center);
    const auto pole = static_cast<std::uint32_t>(mesh.positions.size());
    mesh.positions.push_back(layout.center + Engine::Vec3{0.0f, height, 0.0f});
    mesh.normals.push_back(Engine::kUp);

    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        const Ring& o = rings[i];
        const Ring& in = rings[i + 1];
        if (in.count == o.count) {
            Strip(mesh, in, o);
        } else {
            Transition(mesh, in, o);
        }
    }
    const Ring& last = rings.back();
    for (int j = 0; j < last.count; ++j) Triangle(mesh, pole, At(last, j + 1), At(last, j));
    return mesh;
}

MeshData BowlMesh::BuildArena(const ArenaLayout& layout, const BowlMeshSettings& settings) {
    assert(settings.segments >= 3);
    // The band starts where the floor ends, at the floor's height, so the pieces meet.
    std::vector<ProfilePoint> points{{layout.swimRadius, layout.FloorHeight()}};
    for (const ProfilePoint& p : layout.profile) {
        if (p.radius > layout.swimRadius) points.push_back(p);
    }
    MeshData mesh;
    if (points.size() < 2) return mesh;

    const std::size_t segmentCount = points.size() - 1;
    std::vector<Engine::Vec2> segmentNormals;
    for (std::size_t k = 0; k < segmentCount; ++k) segmentNormals.push_back(SegmentNormal(points[k], points[k + 1]));

    // Each segment k runs from ring startRing[k] to ring endRing[k]; a smooth profile point
    // is one ring shared by both segments, a sharp corner two rings with their own normals.
    const float creaseCos = Engine::Cos(glm::radians(settings.creaseAngle));
    std::vector<Ring> rings;
    std::vector<std::size_t> startRing(segmentCount);
    std::vector<std::size_t> endRing(segmentCount);
    auto addRing = [&](ProfilePoint p, Engine::Vec2 normal) {
        rings.push_back({p.radius, p.height, settings.segments, normal});
        return rings.size() - 1;
    };
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (k == 0) {
            startRing[0] = addRing(points[0], segmentNormals[0]);
        } else if (k == segmentCount) {
            endRing[k - 1] = addRing(points[k], segmentNormals[k - 1]);
        } else if (glm::dot(segmentNormals[k - 1], segmentNormals[k]) >= creaseCos) {
            const std::size_t ring = addRing(points[k], glm::normalize(segmentNormals[k - 1] + segmentNormals[k]));
            endRing[k - 1] = ring;
            startRing[k] = ring;
        } else {
            endRing[k - 1] = addRing(points[k], segmentNormals[k - 1]);
            startRing[k] = addRing(points[k], segmentNormals[k]);
        }
    }

    for (Ring& ring : rings) EmitRing(mesh, ring, layout.center);
    for (std::size_t k = 0; k < segmentCount; ++k) Strip(mesh, rings[startRing[k]], rings[endRing[k]]);
    return mesh;
}

WaterVolume BowlMesh::BuildWater(const ArenaLayout& layout, const BowlMeshSettings& settings) {
    const float floorY = layout.center.y + layout.FloorHeight();
    const float bottom = floorY - settings.waterBelowFloor;
    const float top = floorY + layout.waterDepth;
    WaterVolume water;
    water.radius = layout.swimRadius;
    water.height = top - bottom;
    water.center = {layout.center.x, (top + bottom) * 0.5f, layout.center.z};
    return water;
}

MeshData BowlMesh::BuildBand(Engine::Vec3 center, Engine::Vec2 inner, Engine::Vec2 outer, int segments) {
    MeshData mesh;
    const int n = std::max(3, segments);
    for (int i = 0; i < n; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(n);
        const Engine::Vec3 radial{Engine::Cos(a), 0.0f, Engine::Sin(a)};
        const Engine::Vec3 tangent{-radial.z, 0.0f, radial.x};
        const Engine::Vec3 in = center + radial * inner.x + Engine::Vec3{0.0f, inner.y, 0.0f};
        const Engine::Vec3 out = center + radial * outer.x + Engine::Vec3{0.0f, outer.y, 0.0f};
        const Engine::Vec3 normal = glm::normalize(glm::cross(tangent, out - in));
        mesh.positions.insert(mesh.positions.end(), {in, out});
        mesh.normals.insert(mesh.normals.end(), {normal, normal});
    }
    for (int i = 0; i < n; ++i) {
        const auto in0 = static_cast<std::uint32_t>(2 * i), in1 = static_cast<std::uint32_t>(2 * ((i + 1) % n));
        mesh.indices.insert(mesh.indices.end(), {in0, in1, in0 + 1, in1, in1 + 1, in0 + 1});
    }
    return mesh;
}

} // namespace Tumbledome
