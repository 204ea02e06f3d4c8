#include "arena/layout/BowlMesh.h"

#include "arena/layout/ArenaLayoutLoader.h"

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace Tumbledome {
namespace {

ArenaLayout ShippedArena() {
    return ArenaLayoutLoader::LoadFile(std::string(TD_SOURCE_DIR) + "/assets/arena/default_arena.json");
}

float Radius(Engine::Vec3 p, Engine::Vec3 centre) { return std::hypot(p.x - centre.x, p.z - centre.z); }

Engine::Vec3 FaceNormal(const MeshData& mesh, std::size_t t) {
    const Engine::Vec3 a = mesh.positions[mesh.indices[3 * t]];
    const Engine::Vec3 b = mesh.positions[mesh.indices[3 * t + 1]];
    const Engine::Vec3 c = mesh.positions[mesh.indices[3 * t + 2]];
    return glm::cross(b - a, c - a); // length = twice the area
}

// Checks what every piece must satisfy: valid indices, unit normals facing up and in,
// every triangle wound counter-clockwise seen from the side its normals face.
void ExpectWellFormed(const MeshData& mesh, Engine::Vec3 centre) {
    ASSERT_EQ(mesh.positions.size(), mesh.normals.size());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::uint32_t i : mesh.indices) ASSERT_LT(i, mesh.positions.size());
    for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
        const Engine::Vec3 n = mesh.normals[v];
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
        EXPECT_GT(n.y, 0.0f) << "vertex " << v;
        Engine::Vec3 outward = mesh.positions[v] - centre;
        outward.y = 0.0f;
        if (glm::length(outward) > 1e-3f) {
            EXPECT_LE(glm::dot(n, outward), 1e-4f) << "vertex " << v; // never faces out of the bowl
        }
    }
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const Engine::Vec3 face = FaceNormal(mesh, t);
        ASSERT_GT(glm::length(face), 1e-6f) << "degenerate triangle " << t;
        for (int k = 0; k < 3; ++k) {
            EXPECT_GT(glm::dot(face, mesh.normals[mesh.indices[3 * t + k]]), 0.0f) << "triangle " << t;
        }
    }
}

TEST(BowlMesh, FloorIsAFlatDiscWithoutHolesOrOverlapsAndFewTrianglesAtThePole) {
    const ArenaLayout layout = ShippedArena();
    const BowlMeshSettings settings; // 64 around, 8 at the pole
    const MeshData floor = BowlMesh::BuildFloor(layout, settings);
    ExpectWellFormed(floor, layout.center);
    EXPECT_EQ(floor.TriangleCount(), 816u);

    float area = 0.0f;
    for (std::size_t t = 0; t < floor.TriangleCount(); ++t) area += glm::length(FaceNormal(floor, t)) * 0.5f;
    // Exactly the area of the 64-gon inscribed in the swim circle: no gap, no double cover.
    const float n = static_cast<float>(settings.segments);
    const float polygon = 0.5f * n * layout.swimRadius * layout.swimRadius * std::sin(glm::two_pi<float>() / n);
    EXPECT_NEAR(area, polygon, polygon * 1e-4f);

    std::map<std::uint32_t, int> valence;
    for (std::uint32_t i : floor.indices) ++valence[i];
    int edgeVertices = 0;
    int maxValence = 0;
    for (std::size_t v = 0; v < floor.positions.size(); ++v) {
        EXPECT_FLOAT_EQ(floor.positions[v].y, layout.center.y + layout.FloorHeight());
        EXPECT_EQ(floor.normals[v], Engine::kUp);
        const float r = Radius(floor.positions[v], layout.center);
        EXPECT_LE(r, layout.swimRadius + 1e-4f);
        if (std::abs(r - layout.swimRadius) < 1e-4f) ++edgeVertices;
        if (r < 1e-6f) {
            EXPECT_EQ(valence[static_cast<std::uint32_t>(v)], settings.poleSegments);
        }
        maxValence = std::max(maxValence, valence[static_cast<std::uint32_t>(v)]);
    }
    EXPECT_EQ(edgeVertices, settings.segments);
    EXPECT_LE(maxValence, 8); // nowhere do dozens of triangles meet
}

TEST(BowlMesh, FloorRingsHalveDownToThePoleFan) {
    ArenaLayout layout = ShippedArena();
    // 16 around: one halving band to 8, one to 4, then a fan of 4: 3*8 + 3*4 + 4 triangles.
    const MeshData floor = BowlMesh::BuildFloor(layout, {.segments = 16, .poleSegments = 4});
    ExpectWellFormed(floor, layout.center);
    EXPECT_EQ(floor.TriangleCount(), 40u);
    // A count that cannot halve down to the pole is fanned where halving stops.
    const MeshData odd = BowlMesh::BuildFloor(layout, {.segments = 12, .poleSegments = 8});
    ExpectWellFormed(odd, layout.center);
    EXPECT_EQ(odd.TriangleCount(), 12u);
}

TEST(BowlMesh, ArenaIsALatheOfTheProfileFromTheSwimRadiusOutward) {
    const ArenaLayout layout = ShippedArena();
    const BowlMeshSettings settings;
    const MeshData arena = BowlMesh::BuildArena(layout, settings);
    ExpectWellFormed(arena, layout.center);

    std::size_t profileSegments = 0;
    for (const ProfilePoint& p : layout.profile) profileSegments += p.radius > layout.swimRadius ? 1 : 0;
    EXPECT_EQ(arena.TriangleCount(), 2u * static_cast<std::size_t>(settings.segments) * profileSegments);

    std::set<long> radii; // in thousandths: the profile is written to three decimals
    for (std::size_t v = 0; v < arena.positions.size(); ++v) {
        const float r = Radius(arena.positions[v], layout.center);
        EXPECT_GE(r, layout.swimRadius - 1e-3f);
        EXPECT_NEAR(arena.positions[v].y, layout.center.y + layout.HeightAt(r), 2e-3f) << "at radius " << r;
        radii.insert(std::lround(r * 1000.0f));
    }
    EXPECT_EQ(radii.size(), profileSegments + 1); // one ring per profile point from the swim radius on
}

TEST(BowlMesh, FloorAndArenaMeetAtTheSwimRadiusWithoutACrack) {
    const ArenaLayout layout = ShippedArena();
    const BowlPieces pieces = BowlMesh::Build(layout);
    auto edge = [&](const MeshData& mesh) {
        std::set<std::pair<int, int>> points;
        for (Engine::Vec3 p : mesh.positions) {
            if (std::abs(Radius(p, layout.center) - layout.swimRadius) < 1e-3f) {
                EXPECT_NEAR(p.y, layout.center.y + layout.FloorHeight(), 1e-4f);
                points.insert({static_cast<int>(std::lround(p.x * 1000)), static_cast<int>(std::lround(p.z * 1000))});
            }
        }
        return points;
    };
    const auto floorEdge = edge(pieces.floor);
    EXPECT_EQ(floorEdge.size(), 64u);
    EXPECT_EQ(floorEdge, edge(pieces.arena));
}

TEST(BowlMesh, SharpRimCornerGetsSplitNormalsAndSmoothBendsShareThem) {
    ArenaLayout layout;
    layout.swimRadius = 2.0f;
    layout.rampRadius = 4.0f;
    // A bend of about 8 degrees at radius 3, then a nearly upright wall meeting a flat rim at 4.2.
    layout.profile = {{0, 0}, {2, 0}, {3, 0.5f}, {4, 1.2f}, {4.2f, 6.0f}, {5, 6.1f}};
    const MeshData arena = BowlMesh::BuildArena(layout, {.segments = 8});
    ExpectWellFormed(arena, layout.center);
    std::map<std::pair<long, long>, std::set<std::pair<long, long>>> normalsAt; // (radius, height) -> normals
    for (std::size_t v = 0; v < arena.positions.size(); ++v) {
        const Engine::Vec3 p = arena.positions[v];
        const Engine::Vec3 n = arena.normals[v];
        if (std::abs(p.z) > 1e-4f || p.x < 0.0f) continue; // the vertices at angle 0
        normalsAt[{std::lround(p.x * 100), std::lround(p.y * 100)}].insert(
            {std::lround(n.x * 1000), std::lround(n.y * 1000)});
    }
    EXPECT_EQ(normalsAt.at({300, 50}).size(), 1u);  // smooth bend: one shared normal
    EXPECT_EQ(normalsAt.at({420, 600}).size(), 2u); // wall meets rim: a hard edge
}

TEST(BowlMesh, WaterFillsTheSwimZoneFromBelowTheFloorToTheSurface) {
    ArenaLayout layout = ShippedArena();
    layout.center = {1.0f, 2.0f, 3.0f};
    const WaterVolume water = BowlMesh::BuildWater(layout, {.waterBelowFloor = 0.25f});
    const float floorY = layout.center.y + layout.FloorHeight();
    EXPECT_FLOAT_EQ(water.radius, layout.swimRadius);
    EXPECT_FLOAT_EQ(water.Top(), floorY + layout.waterDepth);
    EXPECT_FLOAT_EQ(water.Bottom(), floorY - 0.25f);
    EXPECT_FLOAT_EQ(water.center.x, 1.0f);
    EXPECT_FLOAT_EQ(water.center.z, 3.0f);
    EXPECT_EQ(water.BoxHalfExtents(), Engine::Vec3(layout.swimRadius, water.height * 0.5f, layout.swimRadius));
}

// A flat band is ground facing up, an upright one a wall facing the axis; both are closed
// rings whose triangles wind about their normals as every other piece of the bowl does.
TEST(BowlMeshBand, FlatBandsFaceUpAndUprightOnesFaceTheAxis) {
    const Engine::Vec3 centre{2.0f, 1.0f, -3.0f};
    struct Case {
        Engine::Vec2 inner, outer;
        Engine::Vec3 (*expected)(Engine::Vec3 outward);
    };
    const Case cases[] = {
        {{17.5f, 7.5f},
         {100.0f, 7.5f},
         [](Engine::Vec3) {
             return Engine::Vec3{0.0f, 1.0f, 0.0f};
         }},
        {{17.5f, -1.0f}, {17.5f, 29.0f}, [](Engine::Vec3 outward) { return -outward; }},
    };
    for (const Case& c : cases) {
        const MeshData band = BowlMesh::BuildBand(centre, c.inner, c.outer, 48);
        ASSERT_EQ(band.positions.size(), 96u);
        ASSERT_EQ(band.TriangleCount(), 96u);
        for (std::size_t t = 0; t < band.TriangleCount(); ++t) {
            const Engine::Vec3 a = band.positions[band.indices[3 * t]];
            Engine::Vec3 outward = a - centre;
            outward.y = 0.0f;
            outward = glm::normalize(outward);
            const Engine::Vec3 n = glm::normalize(FaceNormal(band, t));
            EXPECT_GT(glm::dot(n, c.expected(outward)), 0.95f) << "triangle " << t;
            EXPECT_GT(glm::dot(band.normals[band.indices[3 * t]], n), 0.95f) << "triangle " << t;
        }
        for (const Engine::Vec3& p : band.positions) {
            const float r = Radius(p, centre);
            EXPECT_TRUE(std::fabs(r - c.inner.x) < 1e-3f || std::fabs(r - c.outer.x) < 1e-3f);
        }
    }
}

} // namespace
} // namespace Tumbledome
