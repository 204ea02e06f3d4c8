#pragma once
// The forward renderer of the window: in the world's draw phase it draws what the scene
// holds as the main camera sees it. Meshes (MeshRenderer, by name from RenderMeshes) are lit
// by one directional light and an ambient term; opaque ones are drawn first, instanced per
// mesh (a closed mesh without its hidden back faces), then transparent ones back to front
// (neighbours in that order sharing a mesh in one instanced draw). Trails, lines and
// particles follow as camera-facing quads, and off-screen indicators go onto ImGui's
// background draw list as arrows at the screen's edge (the window renders ImGui after the
// draw phase).
//
// Needs a current OpenGL 3.3 core context for its whole life (made by Window).
//
//   Window window(...);  GlRenderer renderer(world);   // registers for the draw phase
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/gl/RenderMeshes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Engine {

class Camera;
struct MaterialSettings;

struct DirectionalLight {
    // From high behind the player's usual view, so the far slope of the bowl, which the camera
    // looks at most, is in the sun.
    Vec3 towardsLight = glm::normalize(Vec3{0.35f, 1.0f, -0.45f});
    Vec3 color{0.56f, 0.55f, 0.5f};
    Vec3 ambient{0.62f, 0.64f, 0.7f}; ///< from straight above; less from below
};

class GlRenderer : public FrameSystem {
public:
    explicit GlRenderer(World& world);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    DirectionalLight light;
    /// Draw the off-screen indicators (ImGui must have begun a frame).
    bool drawIndicators = true;

    void OnDraw() override;

    /// Draw calls and meshes of the last frame (for the window title and tests).
    struct Stats {
        int drawCalls = 0;
        int meshes = 0;
        int transparent = 0;
        int quads = 0;
    };
    const Stats& LastStats() const { return stats_; }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
        std::uint64_t version = 0;
        bool closed = false;             ///< MeshGeometry::closed: opaque instances skip back faces
        float radius = 0.0f;             ///< farthest vertex from the mesh's origin
        const GpuMesh* coarse = nullptr; ///< the cheapest cut, drawn when small on screen
        const GpuMesh* medium = nullptr; ///< the cut between, drawn when middling on screen
    };
    struct Instance {
        Mat4 model;
        Vec4 color;
        Vec4 emission; ///< w: smoothness
        float ripple;
    };
    struct QuadVertex {
        Vec3 position;
        Vec4 color;
        Vec3 uv; ///< z > 0.5: round particle
    };

    /// The GPU copy of mesh `id`, uploaded again when the mesh was registered anew.
    const GpuMesh* Mesh(MeshId id, const class SceneObject& owner);
    /// Which lit variant draws a surface: matte ones skip the highlight, water ripples.
    enum class Shading { Matte, Glossy, Water };
    static Shading ShadingOf(const MaterialSettings& material);
    /// The cut of `mesh` to draw for an instance `pixels` in radius on screen.
    static const GpuMesh* CutFor(const GpuMesh* mesh, float pixels);
    void DrawInstances(const GpuMesh& mesh, const std::vector<Instance>& instances);
    /// Draws quads_: the first `ribbonVertices` as flat ribbons, the rest as round billboards.
    void DrawQuads(const Mat4& viewProj, std::size_t ribbonVertices);
    void AddRibbon(const std::vector<Vec3>& points, Rgba startColor, Rgba endColor, float startWidth, float endWidth,
                   Vec3 cameraPos);
    void AddBillboard(Vec3 center, float size, Rgba color, Vec3 right, Vec3 up);
    void DrawIndicators(const Camera& camera, Vec2 viewport);

    World& world_;
    /// A lit variant and its uniforms' locations, looked up once when it is linked.
    struct LitProgram {
        unsigned program = 0;
        int viewProj = -1, towardsLight = -1, lightColor = -1, ambient = -1, cameraPos = -1, time = -1;
    };
    std::array<LitProgram, 3> litPrograms_{};       ///< by Shading
    unsigned ribbonProgram_ = 0, roundProgram_ = 0; ///< the quads' two variants
    unsigned instanceVbo_ = 0;
    unsigned quadVao_ = 0, quadVbo_ = 0;
    std::vector<std::unique_ptr<GpuMesh>> meshes_; ///< by MeshId (pointers to them are kept)
    std::vector<QuadVertex> quads_;
    std::vector<Instance> batch_; ///< transparent instances drawn together, reused every frame
    // The frame's gathering, kept from frame to frame so that a steady frame allocates
    // nothing: opaque instances per batch (a batch seen once keeps its emptied list),
    // transparent ones with their distance, a ribbon's points.
    using OpaqueBatch = std::tuple<Shading, const GpuMesh*, bool>; ///< shading, mesh, mirrored
    struct OpaqueInstances {
        std::vector<Instance> instances;
        float farthest = 0.0f; ///< the nearest instance's far side from the camera (sorts the batches)
    };
    std::map<OpaqueBatch, OpaqueInstances> opaque_;
    /// This frame's batches with instances, nearest first.
    std::vector<std::pair<const OpaqueBatch*, const OpaqueInstances*>> opaqueOrder_;
    /// Adds an opaque instance to its batch; `farthest` is its far side's distance.
    void AddOpaque(const OpaqueBatch& batch, const Instance& instance, float farthest);
    struct Blended {
        float distance;
        const GpuMesh* mesh;
        Shading shading;
        Instance instance;
    };
    std::vector<Blended> blended_;
    std::vector<Vec3> ribbonPoints_;
    Stats stats_;
};

} // namespace Engine
