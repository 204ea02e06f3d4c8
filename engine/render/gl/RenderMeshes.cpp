/*
 * Keeps a process-wide table of triangle meshes keyed by name and builds the basic shapes in code.
 * A name is interned to an integer id that doubles as the index of its slot, and built-in and
 * registered meshes alike enter through Register, which checks them and stamps a new version. Find
 * hands out pointers into the slots and fills an empty one when its name is a built-in shape.
 * Version lets the holder of a copy notice a replacement or a Clear. Clear empties the slots
 * without removing them, so ids stay valid.
 */
#include "engine/render/gl/RenderMeshes.h"

#include "engine/core/Log.h"
#include "engine/core/NameTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <deque>

namespace Engine {

namespace {

constexpr float kTau = 6.28318530718f;

struct Entry {
    MeshGeometry mesh;
    std::uint64_t version = 0; ///< 0: nothing registered
};

// The names ever asked for; a mesh's id is its name's.
NameTable& Names() {
    static NameTable names;
    return names;
}

// One entry per name, by id; a deque, so the meshes handed out never move.
std::deque<Entry>& Slots() {
    static std::deque<Entry> slots;
    return slots;
}

// Null for kNoMesh and for ids past the table. The sign is tested before the cast, since -1 as a
// size_t would be a huge index.
Entry* Slot(MeshId id) {
    auto& slots = Slots();
    return id >= 0 && static_cast<std::size_t>(id) < slots.size() ? &slots[static_cast<std::size_t>(id)] : nullptr;
}

MeshId Known(std::string_view name) { return name.empty() ? kNoMesh : Names().Find(name); }

// Shared by all meshes and not reset by Clear: a shape rebuilt after Clear gets a higher number
// than its old one, so a cached copy is seen as stale.
std::uint64_t& VersionCounter() {
    static std::uint64_t counter = 0;
    return counter;
}

// The shapes every game gets without registering anything.
bool BuildBuiltIn(std::string_view name, MeshGeometry& out) {
    // Exact, case-sensitive matches; `out` is left untouched when none fits. A mesh registered
    // under one of these names wins, because Find comes here only while nothing is registered
    // under the name.
    if (name == "Sphere")
        out = RenderMeshes::Sphere();
    else if (name == "Disc")
        out = RenderMeshes::Disc();
    else if (name == "Box")
        out = RenderMeshes::Box();
    else if (name == "Cylinder")
        out = RenderMeshes::Cylinder();
    else if (name == "Figure")
        out = RenderMeshes::Figure();
    // A few hundred triangles where the full cut has thousands: on a software rasteriser
    // a small figure costs per triangle, not per pixel.
    else if (name == "Sphere@coarse")
        out = RenderMeshes::Sphere(14, 8);
    else if (name == "Cylinder@coarse")
        out = RenderMeshes::Cylinder(10);
    else if (name == "Figure@coarse")
        out = RenderMeshes::Figure(8, 5);
    else if (name == "Sphere@medium")
        out = RenderMeshes::Sphere(20, 10);
    else if (name == "Cylinder@medium")
        out = RenderMeshes::Cylinder(18);
    else if (name == "Figure@medium")
        out = RenderMeshes::Figure(14, 7);
    else
        return false;
    return true;
}

} // namespace

// The checks run before the slot is touched, so a rejected mesh leaves whatever the name held
// before. The `closed` flag is taken on the caller's word: an open mesh marked closed would lose
// visible faces, as the renderer skips its back faces.
bool RenderMeshes::Register(const std::string& name, MeshGeometry mesh) {
    if (name.empty()) {
        Log::Error("A mesh needs a name to be registered", LogCategory::Engine);
        return false;
    }
    // Must come before ComputeNormals, which indexes the positions without a check of its own.
    // With 4 positions the highest index allowed is 3.
    for (std::uint32_t i : mesh.indices) {
        if (i >= mesh.positions.size()) {
            Log::Error(
                fmt::format("Mesh '{}': index {} is out of range of its {} positions", name, i, mesh.positions.size()),
                LogCategory::Engine);
            return false;
        }
    }
    if (mesh.indices.size() % 3 != 0) {
        Log::Error(fmt::format("Mesh '{}': {} indices is not a whole number of triangles", name, mesh.indices.size()),
                   LogCategory::Engine);
        return false;
    }
    // A mismatch in count, not just an empty list, discards the given normals and recomputes them.
    if (mesh.normals.size() != mesh.positions.size()) mesh.normals = ComputeNormals(mesh.positions, mesh.indices);
    Entry& entry = *Slot(Id(name));
    // Replaces the mesh in place: a MeshGeometry pointer from an earlier Find stays valid and now
    // shows the new data, but pointers into its old vectors do not survive.
    entry.mesh = std::move(mesh);
    entry.version = ++VersionCounter();
    return true;
}

MeshId RenderMeshes::Id(std::string_view name) {
    if (name.empty()) return kNoMesh;
    const MeshId id = Names().Intern(name);
    if (static_cast<std::size_t>(id) >= Slots().size()) Slots().resize(static_cast<std::size_t>(id) + 1);
    return id;
}

const std::string& RenderMeshes::Name(MeshId id) { return Names().Name(id); }

const MeshGeometry* RenderMeshes::Find(MeshId id) {
    Entry* entry = Slot(id);
    if (!entry) return nullptr;
    if (entry->version != 0) return &entry->mesh;
    MeshGeometry built;
    // The slot is empty, either not filled yet or emptied by Clear. A built-in shape is made again
    // here; other names give null until they are registered again.
    if (!BuildBuiltIn(Name(id), built)) return nullptr;
    Register(Name(id), std::move(built));
    return &entry->mesh;
}

std::uint64_t RenderMeshes::Version(MeshId id) {
    const Entry* entry = Slot(id);
    // Builds nothing, so a built-in shape reads 0 until Find has made it; call Find first when the
    // version is to be compared.
    return entry ? entry->version : 0;
}

// By name: an unknown name that is no built-in shape is not given an id.
const MeshGeometry* RenderMeshes::Find(std::string_view name) {
    if (const MeshId id = Known(name); id != kNoMesh) return Find(id);
    MeshGeometry built;
    if (!BuildBuiltIn(name, built)) return nullptr;
    Register(std::string(name), std::move(built));
    return Find(Known(name));
}

std::uint64_t RenderMeshes::Version(std::string_view name) { return Version(Known(name)); }

void RenderMeshes::Clear() {
    for (Entry& entry : Slots()) {
        entry.mesh = {};
        entry.version = 0;
    }
}

std::vector<Vec3> RenderMeshes::ComputeNormals(const std::vector<Vec3>& positions,
                                               const std::vector<std::uint32_t>& indices) {
    std::vector<Vec3> normals(positions.size(), Vec3{0.0f});
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vec3 a = positions[indices[t]], b = positions[indices[t + 1]], c = positions[indices[t + 2]];
        const Vec3 n = glm::cross(b - a, c - a); // length is twice the area: the weight
        for (int k = 0; k < 3; ++k) normals[indices[t + static_cast<std::size_t>(k)]] += n;
    }
    for (Vec3& n : normals) {
        const float len = glm::length(n);
        // A vertex used by no triangle, or only by degenerate ones, sums to about zero; dividing
        // by that length could give NaN, so it points up instead.
        n = len > 1e-12f ? n / len : Vec3{0.0f, 1.0f, 0.0f};
    }
    return normals;
}

// `part` needs a normal for every position, and `scale` no zero component, since the normals are
// divided by it. The index order is kept, so mirroring along one axis would turn the faces inside
// out. Setting `closed` on `into` is left to the caller.
void RenderMeshes::Append(MeshGeometry& into, const MeshGeometry& part, Vec3 offset, Vec3 scale) {
    const auto base = static_cast<std::uint32_t>(into.positions.size());
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        into.positions.push_back(part.positions[i] * scale + offset);
        // Normals of a scaled shape go with the inverse scale.
        into.normals.push_back(glm::normalize(part.normals[i] / scale));
    }
    for (std::uint32_t i : part.indices) into.indices.push_back(base + i);
}

MeshGeometry RenderMeshes::Sphere(int slices, int stacks) {
    MeshGeometry m;
    // Rows and columns run to the end inclusive, so the seam and the poles hold repeated vertices:
    // 32 slices and 16 stacks give 33 * 17 = 561.
    for (int j = 0; j <= stacks; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(stacks);
        const float phi = v * kTau * 0.5f; // 0 at the top pole
        for (int i = 0; i <= slices; ++i) {
            const float theta = static_cast<float>(i) / static_cast<float>(slices) * kTau;
            const Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            m.positions.push_back(n * 0.5f);
            m.normals.push_back(n);
        }
    }
    const auto row = static_cast<std::uint32_t>(slices + 1);
    for (int j = 0; j < stacks; ++j) {
        for (int i = 0; i < slices; ++i) {
            const auto a = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            const std::uint32_t b = a + row;
            // Counter-clockwise seen from outside.
            m.indices.insert(m.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
    m.closed = true;
    return m;
}

MeshGeometry RenderMeshes::Disc(int segments, int rings) {
    MeshGeometry m;
    // With no ring the fan below would index points that were not made.
    rings = std::max(rings, 1);
    m.positions.push_back(Vec3{0.0f});
    m.normals.push_back({0.0f, 1.0f, 0.0f});
    for (int ring = 1; ring <= rings; ++ring) {
        const float radius = 0.5f * static_cast<float>(ring) / static_cast<float>(rings);
        for (int i = 0; i < segments; ++i) {
            const float a = static_cast<float>(i) / static_cast<float>(segments) * kTau;
            m.positions.push_back({radius * std::cos(a), 0.0f, radius * std::sin(a)});
            m.normals.push_back({0.0f, 1.0f, 0.0f});
        }
    }
    // Ring r's point i (r from 1).
    const auto at = [&](int ring, int i) {
        // The modulo closes the ring without a repeated seam vertex: with 48 segments, point 48 of
        // ring 1 is index 1 again, and ring 2 starts at 49.
        return static_cast<std::uint32_t>(1 + (ring - 1) * segments + i % segments);
    };
    for (int i = 0; i < segments; ++i) m.indices.insert(m.indices.end(), {0u, at(1, i + 1), at(1, i)});
    for (int ring = 2; ring <= rings; ++ring) {
        for (int i = 0; i < segments; ++i) {
            m.indices.insert(m.indices.end(), {at(ring - 1, i), at(ring - 1, i + 1), at(ring, i + 1)});
            m.indices.insert(m.indices.end(), {at(ring - 1, i), at(ring, i + 1), at(ring, i)});
        }
    }
    return m;
}

MeshGeometry RenderMeshes::Box() {
    MeshGeometry m;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            const Vec3 n = axes[axis] * sign;
            // u flips with n, so v comes out the same for both signs and u, v, n stay
            // right-handed; the corner order below is then counter-clockwise from outside on all
            // six faces.
            const Vec3 u = axes[(axis + 1) % 3] * sign;
            const Vec3 v = glm::cross(n, u);
            const auto base = static_cast<std::uint32_t>(m.positions.size());
            for (Vec2 c : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
                m.positions.push_back((n + u * c.x + v * c.y) * 0.5f);
                m.normals.push_back(n);
            }
            m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    m.closed = true;
    return m;
}

MeshGeometry RenderMeshes::Cylinder(int segments) {
    MeshGeometry m;
    for (int i = 0; i <= segments; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(segments) * kTau;
        const Vec3 n{std::cos(a), 0.0f, std::sin(a)};
        m.positions.push_back(n * 0.5f + Vec3{0.0f, 0.5f, 0.0f});
        m.positions.push_back(n * 0.5f - Vec3{0.0f, 0.5f, 0.0f});
        m.normals.push_back(n);
        m.normals.push_back(n);
    }
    for (int i = 0; i < segments; ++i) {
        const auto t0 = static_cast<std::uint32_t>(2 * i), b0 = t0 + 1, t1 = t0 + 2, b1 = t0 + 3;
        m.indices.insert(m.indices.end(), {t0, t1, b0, t1, b1, b0});
    }
    // The caps bring their own rim vertices, which keeps the edge sharp: the side's normals point
    // outwards, the caps' up and down.
    const MeshGeometry cap = Disc(segments);
    Append(m, cap, {0.0f, 0.5f, 0.0f}, Vec3{1.0f});
    MeshGeometry bottom = cap;
    for (Vec3& n : bottom.normals) n = -n;
    // Swapping two corners reverses the winding, so the bottom faces down to match its negated
    // normals; without it, culling would hide the wrong side.
    for (std::size_t t = 0; t < bottom.indices.size(); t += 3) std::swap(bottom.indices[t + 1], bottom.indices[t + 2]);
    Append(m, bottom, {0.0f, -0.5f, 0.0f}, Vec3{1.0f});
    m.closed = true;
    return m;
}

MeshGeometry RenderMeshes::Figure(int slices, int stacks) {
    // Made of a few squashed spheres: a rounded body, a head, two arms and two feet. The
    // body has the given slices and stacks; a smaller part fewer, in proportion to its
    // size, so that every part's outline is as close to round on screen (an eye with the
    // body's slices would be hundreds of triangles under a few pixels).
    constexpr float kBodySize = 0.42f;
    MeshGeometry m;
    auto part = [&](Vec3 offset, Vec3 scale) {
        // With the default 20 slices and 10 stacks the head (0.3) gets 14 and 7, while an eye
        // (0.05) works out at 2 and 1 and is raised to the minimum of 6 and 3.
        const float share = std::max({scale.x, scale.y, scale.z}) / kBodySize;
        const int partSlices = std::max(6, static_cast<int>(std::lround(static_cast<float>(slices) * share)));
        const int partStacks = std::max(3, static_cast<int>(std::lround(static_cast<float>(stacks) * share)));
        Append(m, Sphere(partSlices, partStacks), offset, scale);
    };
    part({0.0f, -0.08f, 0.0f}, {0.38f, kBodySize, 0.34f}); // body
    part({0.0f, 0.2f, 0.02f}, Vec3{0.3f});                 // head
    part({0.2f, -0.05f, 0.0f}, {0.1f, 0.24f, 0.1f});       // arms
    part({-0.2f, -0.05f, 0.0f}, {0.1f, 0.24f, 0.1f});
    part({0.09f, -0.3f, 0.04f}, {0.13f, 0.09f, 0.17f}); // feet
    part({-0.09f, -0.3f, 0.04f}, {0.13f, 0.09f, 0.17f});
    part({0.06f, 0.23f, 0.15f}, Vec3{0.05f}); // eyes, so it faces +z
    part({-0.06f, 0.23f, 0.15f}, Vec3{0.05f});
    m.closed = true; // each part is a closed ball
    return m;
}

} // namespace Engine
