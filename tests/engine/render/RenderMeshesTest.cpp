#include "engine/render/gl/RenderMeshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Engine::MeshGeometry;
using Engine::RenderMeshes;
using Engine::Vec3;

// Whether a mesh is what MeshGeometry::closed promises: with coincident positions joined
// (the shapes repeat them at seams and poles), every edge of a triangle is run the other
// way by a neighbour, and each connected piece encloses a positive volume (its triangles
// face outwards). Triangles that collapse once positions are joined are skipped.
bool WatertightAndOutward(const MeshGeometry& mesh) {
    std::map<std::tuple<long, long, long>, int> ids;
    std::vector<int> id(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec3 p = mesh.positions[i] * 1e4f;
        const auto key = std::make_tuple(std::lround(p.x), std::lround(p.y), std::lround(p.z));
        id[i] = ids.try_emplace(key, static_cast<int>(ids.size())).first->second;
    }
    std::vector<int> parent(ids.size());
    std::iota(parent.begin(), parent.end(), 0);
    const auto root = [&](int v) {
        while (parent[static_cast<std::size_t>(v)] != v) v = parent[static_cast<std::size_t>(v)];
        return v;
    };
    std::map<std::pair<int, int>, int> edges; // directed edge -> uses
    std::vector<std::size_t> kept;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const int a = id[mesh.indices[t]], b = id[mesh.indices[t + 1]], c = id[mesh.indices[t + 2]];
        if (a == b || b == c || c == a) continue;
        kept.push_back(t);
        for (auto [u, v] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
            ++edges[{u, v}];
            parent[static_cast<std::size_t>(root(u))] = root(v);
        }
    }
    if (kept.empty()) return false;
    for (const auto& [edge, uses] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        if (back == edges.end() || back->second != uses) return false;
    }
    std::map<int, double> volume; // six times the signed volume of each piece
    for (std::size_t t : kept) {
        const Vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]];
        const Vec3 c = mesh.positions[mesh.indices[t + 2]];
        volume[root(id[mesh.indices[t]])] += glm::dot(a, glm::cross(b, c));
    }
    for (const auto& [piece, sixTimes] : volume) {
        if (sixTimes <= 1e-9) return false;
    }
    return true;
}

TEST(RenderMeshes, BuiltInShapesMarkedClosedAreWatertightAndFaceOutwards) {
    for (const std::string name : {"Sphere", "Box", "Cylinder", "Figure"}) {
        const MeshGeometry* mesh = RenderMeshes::Find(name);
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_TRUE(mesh->closed) << name << " keeps its flag through registration";
        EXPECT_TRUE(WatertightAndOutward(*mesh)) << name;
    }
    // A sphere cut coarser than the default is still closed.
    EXPECT_TRUE(WatertightAndOutward(RenderMeshes::Sphere(7, 3)));
}

// What the renderer draws for a small shape must be the same closed shape, only cheaper.
TEST(RenderMeshes, CoarseAndMediumCutsAreClosedCheaperAndTheSameSize) {
    auto reach = [](const MeshGeometry& m) {
        float r = 0.0f;
        for (const Vec3& p : m.positions) r = std::max(r, glm::length(p));
        return r;
    };
    for (const std::string name : {"Sphere", "Cylinder", "Figure"}) {
        const MeshGeometry full = *RenderMeshes::Find(name);
        const MeshGeometry* coarse = RenderMeshes::Find(name + std::string(RenderMeshes::kCoarseSuffix));
        const MeshGeometry* medium = RenderMeshes::Find(name + std::string(RenderMeshes::kMediumSuffix));
        ASSERT_NE(coarse, nullptr) << name;
        ASSERT_NE(medium, nullptr) << name;
        for (const MeshGeometry* cut : {coarse, medium}) {
            EXPECT_TRUE(cut->closed && WatertightAndOutward(*cut)) << name;
            EXPECT_NEAR(reach(*cut), reach(full), 0.02f) << name;
        }
        EXPECT_LT(coarse->indices.size() * 2, full.indices.size()) << name << " coarse is not half the triangles";
        EXPECT_LT(coarse->indices.size(), medium->indices.size()) << name;
        EXPECT_LT(medium->indices.size(), full.indices.size()) << name;
    }
    EXPECT_EQ(RenderMeshes::Find("Box" + std::string(RenderMeshes::kCoarseSuffix)), nullptr);
    EXPECT_EQ(RenderMeshes::Find("Box" + std::string(RenderMeshes::kMediumSuffix)), nullptr);
}

// A disc cut in rings covers the fan's disc exactly, every face turned up and none thin.
TEST(RenderMeshes, ARingedDiscCoversTheFansDiscFacingUp) {
    auto upArea = [](const MeshGeometry& m, bool& allUp) {
        float area = 0.0f;
        allUp = true;
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const Vec3 a = m.positions.at(m.indices[t]), b = m.positions.at(m.indices[t + 1]);
            const Vec3 c = m.positions.at(m.indices[t + 2]);
            const float up = glm::cross(b - a, c - a).y * 0.5f; // counter-clockwise seen from above
            allUp = allUp && up > 1e-5f;
            area += up;
        }
        return area;
    };
    bool fanUp = false, ringsUp = false;
    const MeshGeometry fan = RenderMeshes::Disc(48);
    const MeshGeometry rings = RenderMeshes::Disc(48, 4);
    EXPECT_NEAR(upArea(rings, ringsUp), upArea(fan, fanUp), 1e-4f);
    EXPECT_TRUE(fanUp);
    EXPECT_TRUE(ringsUp);
    EXPECT_EQ(rings.indices.size(), 3u * (48 + 2 * 48 * 3));
    EXPECT_EQ(rings.positions.size(), rings.normals.size());
    for (const Vec3& p : rings.positions) {
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_LE(glm::length(p), 0.5f + 1e-6f);
    }
    // The rim is the fan's.
    for (std::size_t i = 1; i < fan.positions.size(); ++i)
        EXPECT_LT(glm::distance(fan.positions[i], rings.positions[rings.positions.size() - 48 + i - 1]), 1e-6f);
}

TEST(RenderMeshes, OpenOrUnknownMeshesAreNotMarkedClosed) {
    const MeshGeometry disc = RenderMeshes::Disc();
    EXPECT_FALSE(disc.closed);
    EXPECT_FALSE(WatertightAndOutward(disc));

    // A registered mesh that does not say so is drawn from both sides.
    const MeshGeometry box = RenderMeshes::Box();
    ASSERT_TRUE(RenderMeshes::Register("ContentBox", MeshGeometry{box.positions, box.normals, box.indices}));
    EXPECT_FALSE(RenderMeshes::Find("ContentBox")->closed);

    // The check itself tells a hole and an inside-out surface apart from a closed one.
    MeshGeometry holed = box;
    holed.indices.resize(holed.indices.size() - 6);
    EXPECT_FALSE(WatertightAndOutward(holed));
    MeshGeometry insideOut = RenderMeshes::Sphere();
    for (std::size_t t = 0; t + 2 < insideOut.indices.size(); t += 3)
        std::swap(insideOut.indices[t + 1], insideOut.indices[t + 2]);
    EXPECT_FALSE(WatertightAndOutward(insideOut));
}

TEST(RenderMeshes, ANameIsResolvedToOneIdThatFollowsTheMeshRegisteredUnderIt) {
    // Named before anything is registered (a renderer built before its mesh).
    const Engine::MeshId id = RenderMeshes::Id("LateMesh");
    ASSERT_NE(id, Engine::kNoMesh);
    EXPECT_EQ(RenderMeshes::Id("LateMesh"), id);
    EXPECT_EQ(RenderMeshes::Name(id), "LateMesh");
    EXPECT_EQ(RenderMeshes::Find(id), nullptr);
    EXPECT_EQ(RenderMeshes::Version(id), 0u);
    EXPECT_EQ(RenderMeshes::Id(""), Engine::kNoMesh);
    EXPECT_EQ(RenderMeshes::Find(Engine::kNoMesh), nullptr);

    ASSERT_TRUE(RenderMeshes::Register("LateMesh", RenderMeshes::Box()));
    const MeshGeometry* mesh = RenderMeshes::Find(id);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh, RenderMeshes::Find("LateMesh"));
    const std::uint64_t version = RenderMeshes::Version(id);
    EXPECT_NE(version, 0u);
    ASSERT_TRUE(RenderMeshes::Register("LateMesh", RenderMeshes::Disc()));
    EXPECT_GT(RenderMeshes::Version(id), version) << "a GPU copy knows to upload again";

    // Built-in shapes are made on first use by id too; a clear keeps the ids.
    const Engine::MeshId sphere = RenderMeshes::Id("Sphere");
    ASSERT_NE(RenderMeshes::Find(sphere), nullptr);
    RenderMeshes::Clear();
    EXPECT_EQ(RenderMeshes::Id("LateMesh"), id);
    EXPECT_EQ(RenderMeshes::Find(id), nullptr);
    EXPECT_NE(RenderMeshes::Find(sphere), nullptr);
    EXPECT_FALSE(RenderMeshes::Register("", RenderMeshes::Box())) << "a mesh needs a name";
}

} // namespace
