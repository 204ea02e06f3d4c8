#include "engine/render/gl/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/components/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffScreenIndicator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/RenderMeshes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <imgui.h>
#include <string>
#include <tuple>
#include <utility>

namespace Engine {

namespace {

// What every lit vertex shader reads: the mesh, the instance and the light.
const char* kLitInputs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
uniform mat4 uViewProj;
uniform vec3 uTowardsLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
)";

// Matte surfaces (the ramp, the sky: most of the screen) are lit at their vertices
// (VERTEX_LIT): their light changes slowly across a smooth mesh, and a software rasteriser
// then only interpolates a colour per pixel. What is the same across an instance (its
// colour, emission) is passed flat: a software rasteriser then does not interpolate it for
// every pixel.
const char* kLitVertex = R"(
NORMAL_VARYING out vec3 vNormal;
out vec3 vWorld;
COLOUR_VARYING out vec4 vColor;
flat out vec4 vEmission;
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(iModel))) * aNormal;
    vColor = iColor;
    vEmission = iEmission;
#ifdef VERTEX_LIT
    // The side the camera sees: matte meshes may be open and seen from either side.
    vec3 n = normalize(vNormal);
    if (dot(n, uCameraPos - vWorld) < 0.0) n = -n;
    vec3 ambient = uAmbient * mix(0.55, 1.0, n.y * 0.5 + 0.5);
    vColor.rgb = iColor.rgb * (ambient + uLightColor * max(dot(n, uTowardsLight), 0.0)) + iEmission.rgb;
#endif
    gl_Position = uViewProj * world;
}
)";

// The sun's highlight on a surface of this smoothness, pow(n.h, e) with e from 4 to 96,
// taken as (1 - (1 - n.h) e / 16) to the 16th: four squarings in place of the logarithm and
// exponential a software rasteriser spends on a power, and within a few hundredths of it
// where the highlight shows. `k` is the term in brackets.
const char* kHighlight = R"(
float HighlightOf(float k, float smoothness) {
    k = clamp(k, 0.0, 1.0);
    k *= k;
    k *= k;
    k *= k;
    k *= k;
    return k * smoothness * 0.6;
}
float EOver16(float smoothness) { return mix(4.0, 96.0, smoothness) * 0.0625; }
)";

// One source, compiled in a variant per kind of surface: a software rasteriser runs both
// sides of a branch on a varying, so each variant carries only the work its surfaces need.
// HIGHLIGHT adds the glossy highlight.
const char* kLitFragment = R"(
NORMAL_VARYING in vec3 vNormal;
in vec3 vWorld;
COLOUR_VARYING in vec4 vColor;
flat in vec4 vEmission;
uniform vec3 uTowardsLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
#if defined(VERTEX_LIT)
    fragColor = vColor;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, uTowardsLight), 0.0);
    float highlight = 0.0;
#ifdef HIGHLIGHT
    float smoothness = clamp(vEmission.w, 0.0, 1.0);
    vec3 h = normalize(uTowardsLight + normalize(uCameraPos - vWorld));
    highlight = HighlightOf(1.0 - (1.0 - dot(n, h)) * EOver16(smoothness), smoothness);
#endif
    // Sky light from above, a dimmer bounce from the ground below: faces turned away from
    // the sun keep their shape instead of going flat.
    vec3 ambient = uAmbient * mix(0.55, 1.0, n.y * 0.5 + 0.5);
    vec3 lit = vColor.rgb * (ambient + uLightColor * diffuse) + uLightColor * highlight + vEmission.rgb;
    // Transparent surfaces keep some of their highlight even where they are thin.
    fragColor = vec4(lit, clamp(vColor.a + highlight * 0.5, 0.0, 1.0));
#endif
}
)";

// Water is flat: its still light is the same all over it and is lit at the vertices; only
// its ripples are per pixel. A few crossing wave trains tilt the normal, so the light's
// highlight glitters and drifts and faint bands cross the water; no geometry moves. The
// tilt is small (under a tenth), so it is taken to first order: the sun's share only
// changes by the tilt, and n.h by the tilt's dot with the half vector. Everything that is
// linear across the surface is worked out at the vertices and interpolated: each train's
// phase (linear in the position), the half vector between the sun and the eye (it turns
// slowly over a finely cut surface; its interpolated length is put right to first order).
// A pixel then spends nothing on a square root or a division, which a software rasteriser
// pays dearly for on a surface that covers most of the screen.
const char* kWaterVertex = R"(
layout(location = 8) in float iRipple;
uniform float uTime;
flat out vec4 vColor;     // the still light
flat out vec3 vNormal;
flat out vec4 vSun;       // rgb: the colour the tilt adds per unit of its dot with the sun; w: the tilt's scale
flat out vec2 vHighlight; // x: smoothness, y: the highlight's e / 16
out vec3 vHalf;
out vec3 vPhase;
// The trains' directions, wave numbers and speeds (radians per second).
const vec2 kDirection0 = vec2(0.8, 0.6), kDirection1 = vec2(-0.5, 0.87), kDirection2 = vec2(0.2, -0.98);
const vec3 kNumber = vec3(4.1, 5.3, 7.1), kSpeed = vec3(1.9, 2.6, 1.3);
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
    vec3 n = normalize(transpose(inverse(mat3(iModel))) * aNormal);
    vec3 toEye = uCameraPos - world.xyz;
    if (dot(n, toEye) < 0.0) n = -n;
    vNormal = n;
    vec3 ambient = uAmbient * mix(0.55, 1.0, n.y * 0.5 + 0.5);
    vColor = vec4(iColor.rgb * (ambient + uLightColor * max(dot(n, uTowardsLight), 0.0)) + iEmission.rgb, iColor.a);
    vSun = vec4(iColor.rgb * uLightColor, 0.05 * iRipple);
    float smoothness = clamp(iEmission.w, 0.0, 1.0);
    vHighlight = vec2(smoothness, mix(4.0, 96.0, smoothness) * 0.0625);
    vHalf = normalize(uTowardsLight + normalize(toEye));
    // In turns; the clock's share is taken modulo a turn, so a long run keeps its precision.
    vPhase = vec3(dot(world.xz, kDirection0), dot(world.xz, kDirection1), dot(world.xz, kDirection2)) * kNumber *
                 0.15915494 +
             fract(uTime * kSpeed * 0.15915494);
    gl_Position = uViewProj * world;
}
)";

const char* kWaterFragment = R"(
flat in vec4 vColor;
flat in vec3 vNormal;
flat in vec4 vSun;
flat in vec2 vHighlight;
in vec3 vHalf;
in vec3 vPhase;
uniform vec3 uTowardsLight;
uniform vec3 uLightColor;
out vec4 fragColor;
const vec2 kDirection0 = vec2(0.8, 0.6), kDirection1 = vec2(-0.5, 0.87), kDirection2 = vec2(0.2, -0.98);
void main() {
    // Each train's slope: a cosine look-alike (a triangle wave eased by smoothstep, within
    // 2 % of the cosine) that costs a software rasteriser a fraction of a true cosine.
    vec3 t = abs(fract(vPhase) * 2.0 - 1.0);
    vec3 wave = t * t * (6.0 - 4.0 * t) - 1.0;
    vec2 slope = kDirection0 * wave.x + kDirection1 * wave.y + kDirection2 * (wave.z * 0.6);
    // The tilt is (slope.x, 0, slope.y) * vSun.w.
    float tiltSun = (slope.x * uTowardsLight.x + slope.y * uTowardsLight.z) * vSun.w;
    float nDotH = dot(vNormal, vHalf) + (slope.x * vHalf.x + slope.y * vHalf.z) * vSun.w;
    nDotH *= 1.5 - 0.5 * dot(vHalf, vHalf);
    float highlight = HighlightOf(1.0 - (1.0 - nDotH) * vHighlight.y, vHighlight.x);
    vec3 lit = vColor.rgb + vSun.rgb * tiltSun + uLightColor * highlight;
    fragColor = vec4(lit, min(vColor.a + highlight * 0.5, 1.0));
}
)";

// The variants, in the order of GlRenderer::Shading: which parts they compile and which of
// their varyings change across an instance.
const char* const kLitDefines[] = {"#define VERTEX_LIT\n#define NORMAL_VARYING smooth\n#define COLOUR_VARYING smooth\n",
                                   "#define HIGHLIGHT\n#define NORMAL_VARYING smooth\n#define COLOUR_VARYING flat\n"};

const char* kQuadVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec3 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Ribbons are flat colour; ROUND (the particles) cuts the quad to a soft disc. Two
// variants rather than a branch: a software rasteriser would run the disc for every
// ribbon pixel too.
const char* kQuadFragment = R"(
in vec4 vColor;
in vec3 vUv;
out vec4 fragColor;
void main() {
    float alpha = vColor.a;
#ifdef ROUND
    float d = length(vUv.xy * 2.0 - 1.0);
    if (d > 1.0) discard;
    alpha *= 1.0 - smoothstep(0.5, 1.0, d);
#endif
    fragColor = vec4(vColor.rgb, alpha);
}
)";

Vec4 ToVec4(Rgba c) { return {c.r, c.g, c.b, c.a}; }

bool Drawn(const Component& c) { return c.Enabled() && c.gameObject().ActiveInHierarchy(); }

// ImGui's draw lists are top-down in window points; our screen points are bottom-up pixels.
ImVec2 ToImGui(Vec2 screen, Vec2 viewport) {
    const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
    const float sx = scale.x > 0.0f ? scale.x : 1.0f, sy = scale.y > 0.0f ? scale.y : 1.0f;
    return {screen.x / sx, (viewport.y - screen.y) / sy};
}

ImU32 ToImColor(Rgba c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }

} // namespace

GlRenderer::GlRenderer(World& world) : world_(world) {
    for (std::size_t i = 0; i < litPrograms_.size(); ++i) {
        const bool water = static_cast<Shading>(i) == Shading::Water;
        const std::string head = std::string(Gl::kShaderHeader) + (water ? "" : kLitDefines[i]);
        const unsigned program = Gl::LinkProgram((head + kLitInputs + (water ? kWaterVertex : kLitVertex)).c_str(),
                                                 (head + kHighlight + (water ? kWaterFragment : kLitFragment)).c_str());
        litPrograms_[i] = {program,
                           glGetUniformLocation(program, "uViewProj"),
                           glGetUniformLocation(program, "uTowardsLight"),
                           glGetUniformLocation(program, "uLightColor"),
                           glGetUniformLocation(program, "uAmbient"),
                           glGetUniformLocation(program, "uCameraPos"),
                           glGetUniformLocation(program, "uTime")};
    }
    const std::string quadVertex = std::string(Gl::kShaderHeader) + kQuadVertex;
    ribbonProgram_ = Gl::LinkProgram(quadVertex.c_str(), (std::string(Gl::kShaderHeader) + kQuadFragment).c_str());
    roundProgram_ = Gl::LinkProgram(quadVertex.c_str(),
                                    (std::string(Gl::kShaderHeader) + "#define ROUND\n" + kQuadFragment).c_str());
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glBindVertexArray(0);
    world_.AddSystem(this);
}

GlRenderer::~GlRenderer() {
    world_.RemoveSystem(this);
    for (const auto& mesh : meshes_) {
        if (!mesh) continue;
        glDeleteVertexArrays(1, &mesh->vao);
        glDeleteBuffers(1, &mesh->vbo);
        glDeleteBuffers(1, &mesh->ebo);
    }
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteVertexArrays(1, &quadVao_);
    for (const LitProgram& lit : litPrograms_) glDeleteProgram(lit.program);
    glDeleteProgram(ribbonProgram_);
    glDeleteProgram(roundProgram_);
}

const GlRenderer::GpuMesh* GlRenderer::Mesh(MeshId id, const SceneObject& owner) {
    if (id == kNoMesh) return nullptr;
    const MeshGeometry* geometry = RenderMeshes::Find(id);
    const std::string& name = RenderMeshes::Name(id);
    if (!geometry) {
        // Content that did not register its mesh still shows its collision shape, so a
        // level is never invisible; registering gives it proper normals.
        const auto* collider = owner.GetComponent<MeshCollider>();
        if (!collider || collider->vertices.empty()) return nullptr;
        Log::Warning(fmt::format("Mesh '{}' is not registered: drawing the collider of '{}'", name, owner.Name()),
                     LogCategory::Engine);
        if (!RenderMeshes::Register(name, MeshGeometry{collider->vertices, {}, collider->indices})) return nullptr;
        geometry = RenderMeshes::Find(id);
    }
    const auto slot = static_cast<std::size_t>(id);
    if (slot >= meshes_.size()) meshes_.resize(slot + 1);
    if (!meshes_[slot]) meshes_[slot] = std::make_unique<GpuMesh>();
    GpuMesh& gpu = *meshes_[slot];
    const std::uint64_t version = RenderMeshes::Version(id);
    if (gpu.vao && gpu.version == version) return &gpu;
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
    }
    gpu.version = version;
    std::vector<float> interleaved;
    interleaved.reserve(geometry->positions.size() * 6);
    for (std::size_t i = 0; i < geometry->positions.size(); ++i) {
        const Vec3 p = geometry->positions[i], n = geometry->normals[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry->indices.size() * sizeof(std::uint32_t)),
                 geometry->indices.data(), GL_STATIC_DRAW);
    // Per-instance attributes come from the shared instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (int column = 0; column < 4; ++column) {
        const auto location = static_cast<GLuint>(2 + column);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(offsetof(Instance, model) + sizeof(Vec4) * column));
        glVertexAttribDivisor(location, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(6, 1);
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetof(Instance, emission)));
    glVertexAttribDivisor(7, 1);
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetof(Instance, ripple)));
    glVertexAttribDivisor(8, 1);
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(geometry->indices.size());
    gpu.closed = geometry->closed;
    gpu.radius = 0.0f;
    for (const Vec3& p : geometry->positions) gpu.radius = std::max(gpu.radius, glm::length(p));
    gpu.coarse = gpu.medium = nullptr;
    if (!name.ends_with(RenderMeshes::kCoarseSuffix) && !name.ends_with(RenderMeshes::kMediumSuffix)) {
        auto cut = [&](std::string_view suffix) {
            const std::string cutName = name + std::string(suffix);
            return RenderMeshes::Find(cutName) ? Mesh(RenderMeshes::Id(cutName), owner) : nullptr;
        };
        gpu.coarse = cut(RenderMeshes::kCoarseSuffix);
        gpu.medium = cut(RenderMeshes::kMediumSuffix);
    }
    return &gpu;
}

GlRenderer::Shading GlRenderer::ShadingOf(const MaterialSettings& material) {
    if (material.ripple > 0.0f) return Shading::Water;
    return material.smoothness > 0.0f ? Shading::Glossy : Shading::Matte;
}

const GlRenderer::GpuMesh* GlRenderer::CutFor(const GpuMesh* mesh, float pixels) {
    // Below these radii on screen a cut's facets are too small to see: its outline stays
    // within about a pixel of the round shape's. A bubble on a phone's screen is mostly
    // between the two, and a software rasteriser pays for each of its small triangles.
    constexpr float kCoarseBelowPixels = 36.0f;
    constexpr float kMediumBelowPixels = 80.0f;
    if (mesh->coarse && pixels < kCoarseBelowPixels) return mesh->coarse;
    if (mesh->medium && pixels < kMediumBelowPixels) return mesh->medium;
    return mesh;
}

void GlRenderer::AddOpaque(const OpaqueBatch& batch, const Instance& instance, float farthest) {
    OpaqueInstances& gathered = opaque_[batch];
    if (gathered.instances.empty() || farthest < gathered.farthest) gathered.farthest = farthest;
    gathered.instances.push_back(instance);
}

void GlRenderer::DrawInstances(const GpuMesh& mesh, const std::vector<Instance>& instances) {
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(mesh.vao);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    ++stats_.drawCalls;
}

void GlRenderer::OnDraw() {
    stats_ = {};
    if (!world_.Presented()) return; // nobody sees it
    const Vec2 viewport = Screen::Size();
    glViewport(0, 0, static_cast<GLsizei>(viewport.x), static_cast<GLsizei>(viewport.y));
    glDepthMask(GL_TRUE);
    const Camera* camera = Camera::Main();
    const Rgba background = camera ? camera->BackgroundColor() : Rgba{0.05f, 0.05f, 0.08f, 1.0f};
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) return;

    const Mat4 viewProj = camera->ProjectionMatrix(viewport.x / viewport.y) * camera->WorldToCameraMatrix();
    const Vec3 cameraPos = camera->transform().Position();
    const Vec2 tanHalf = camera->TanHalfAngles(viewport);

    // Gather: opaque instances per mesh (mirrored ones apart: their triangles wind the
    // other way on screen), transparent ones with their distance.
    for (auto& [batch, gathered] : opaque_) gathered.instances.clear();
    std::vector<Blended>& blended = blended_;
    blended.clear();
    for (MeshRenderer* renderer : world_.OfType<MeshRenderer>()) {
        if (!Drawn(*renderer) || renderer->MeshIdentity() == kNoMesh) continue;
        const GpuMesh* mesh = Mesh(renderer->MeshIdentity(), renderer->gameObject());
        if (!mesh) continue;
        // Read in place: a copy would copy the material's name every frame.
        static const MaterialSettings kNoMaterial{};
        const auto& materials = renderer->sharedMaterials();
        const MaterialSettings& settings =
            materials.empty() || !materials.front() ? kNoMaterial : materials.front()->Settings();
        const Transform& t = renderer->transform();
        const Vec3 scale = t.LossyScale();
        const float distance = glm::length(t.Position() - cameraPos);
        const float extent = mesh->radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        mesh = CutFor(mesh, distance > 1e-4f ? extent / (distance * tanHalf.y) * viewport.y * 0.5f : 1e9f);
        Instance instance{t.LocalToWorldMatrix(), ToVec4(settings.color),
                          Vec4{settings.emission.r, settings.emission.g, settings.emission.b, settings.smoothness},
                          settings.ripple};
        ++stats_.meshes;
        const Shading shading = ShadingOf(settings);
        if (settings.transparent)
            blended.push_back({distance, mesh, shading, instance});
        else
            AddOpaque({shading, mesh, glm::determinant(glm::mat3(instance.model)) < 0.0f}, instance, distance + extent);
    }

    // The real clock: water keeps moving while the game is paused or slowed.
    const float time = static_cast<float>(std::fmod(world_.GetClock().unscaledTime, 1000.0));
    for (const LitProgram& lit : litPrograms_) {
        glUseProgram(lit.program);
        glUniformMatrix4fv(lit.viewProj, 1, GL_FALSE, &viewProj[0][0]);
        glUniform3fv(lit.towardsLight, 1, &light.towardsLight[0]);
        glUniform3fv(lit.lightColor, 1, &light.color[0]);
        glUniform3fv(lit.ambient, 1, &light.ambient[0]);
        glUniform3fv(lit.cameraPos, 1, &cameraPos[0]);
        glUniform1f(lit.time, time);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Meshes wind counter-clockwise about their outward normal. A GL-style projection has a
    // negative determinant; the engine's left-handed one mirrors, so there a face turned
    // towards the camera arrives clockwise. Front faces follow, so that lighting and culling
    // see the side the camera sees.
    const bool projectionMirrors = glm::determinant(viewProj) > 0.0f;
    glFrontFace(projectionMirrors ? GL_CW : GL_CCW);
    // Content meshes are not all closed, so opaque surfaces show both sides. A closed
    // mesh's back faces are always behind its front faces: skipping them halves the
    // triangles the rasteriser sets up (most of the characters' cost) for the same pixels.
    // Nearest batches first, the big surfaces round everything (bowl, water, sky) last: a
    // pixel that a near surface has covered fails the depth test before its shading, so
    // the far ones are shaded only where they show. The picture is the same in any order.
    opaqueOrder_.clear();
    for (const auto& [batch, gathered] : opaque_) {
        if (!gathered.instances.empty()) opaqueOrder_.emplace_back(&batch, &gathered);
    }
    std::sort(opaqueOrder_.begin(), opaqueOrder_.end(),
              [](const auto& a, const auto& b) { return a.second->farthest < b.second->farthest; });
    for (const auto& [batch, gathered] : opaqueOrder_) {
        const std::vector<Instance>& instances = gathered->instances;
        const auto& [shading, mesh, mirrored] = *batch;
        glUseProgram(litPrograms_[static_cast<std::size_t>(shading)].program);
        if (mesh->closed) {
            glEnable(GL_CULL_FACE);
            // A mirroring model turns the winding over once more.
            glCullFace(mirrored ? GL_FRONT : GL_BACK);
        } else {
            glDisable(GL_CULL_FACE);
        }
        DrawInstances(*mesh, instances);
    }

    // Transparent meshes back to front, without writing depth, front faces
    // only so a bubble does not darken itself.
    std::sort(blended.begin(), blended.end(),
              [](const Blended& a, const Blended& b) { return a.distance > b.distance; });
    stats_.transparent = static_cast<int>(blended.size());
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (std::size_t first = 0; first < blended.size();) {
        // Neighbours in that order that share a mesh go in one instanced draw: instances
        // are drawn and blended in order, so the picture is the same as one draw each.
        std::size_t end = first + 1;
        while (end < blended.size() && blended[end].mesh == blended[first].mesh &&
               blended[end].shading == blended[first].shading)
            ++end;
        glUseProgram(litPrograms_[static_cast<std::size_t>(blended[first].shading)].program);
        batch_.clear();
        for (std::size_t i = first; i < end; ++i) batch_.push_back(blended[i].instance);
        DrawInstances(*blended[first].mesh, batch_);
        first = end;
    }
    glDisable(GL_CULL_FACE);

    // Ribbons and billboards.
    quads_.clear();
    for (TrailRenderer* trail : world_.OfType<TrailRenderer>()) {
        if (!Drawn(*trail) || trail->PositionCount() < 2) continue;
        std::vector<Vec3>& points = ribbonPoints_;
        points.clear();
        // Newest first, so the start width sits at the object.
        for (auto it = trail->Points().rbegin(); it != trail->Points().rend(); ++it) points.push_back(it->position);
        AddRibbon(points, trail->StartColor(), trail->EndColor(), trail->StartWidth(), trail->EndWidth(), cameraPos);
    }
    for (LineRenderer* line : world_.OfType<LineRenderer>()) {
        if (!Drawn(*line) || line->PositionCount() < 2) continue;
        std::vector<Vec3>& points = ribbonPoints_;
        points.clear();
        for (int i = 0; i < line->PositionCount(); ++i) points.push_back(line->WorldPosition(i));
        AddRibbon(points, line->StartColor(), line->EndColor(), line->StartWidth(), line->EndWidth(), cameraPos);
    }
    const std::size_t ribbonVertices = quads_.size();
    const Mat4 view = camera->WorldToCameraMatrix();
    // Camera right and up in world space: the rows of the view rotation.
    const Vec3 right{view[0][0], view[1][0], view[2][0]};
    const Vec3 up{view[0][1], view[1][1], view[2][1]};
    for (ParticleSystem* system : world_.OfType<ParticleSystem>()) {
        if (!system->gameObject().ActiveInHierarchy()) continue;
        for (const ParticleSystem::Particle& p : system->Particles()) {
            Rgba c = system->startColor;
            const float life = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
            c.a *= 1.0f - life; // fade out over its life
            AddBillboard(p.position, system->startSize, c, right, up);
        }
    }
    DrawQuads(viewProj, ribbonVertices);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);

    if (drawIndicators && ImGui::GetCurrentContext()) DrawIndicators(*camera, viewport);
}

void GlRenderer::AddRibbon(const std::vector<Vec3>& points, Rgba startColor, Rgba endColor, float startWidth,
                           float endWidth, Vec3 cameraPos) {
    const std::size_t n = points.size();
    auto side = [&](std::size_t i) {
        const Vec3 tangent = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        Vec3 s = glm::cross(tangent, cameraPos - points[i]);
        const float len = glm::length(s);
        return len > 1e-6f ? s / len : Vec3{0.0f};
    };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float f0 = static_cast<float>(i) / static_cast<float>(n - 1);
        const float f1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        const Vec3 s0 = side(i) * (0.5f * glm::mix(startWidth, endWidth, f0));
        const Vec3 s1 = side(i + 1) * (0.5f * glm::mix(startWidth, endWidth, f1));
        const Vec4 c0 = glm::mix(ToVec4(startColor), ToVec4(endColor), f0);
        const Vec4 c1 = glm::mix(ToVec4(startColor), ToVec4(endColor), f1);
        const QuadVertex a{points[i] - s0, c0, {}}, b{points[i] + s0, c0, {}};
        const QuadVertex c{points[i + 1] + s1, c1, {}}, d{points[i + 1] - s1, c1, {}};
        quads_.insert(quads_.end(), {a, b, c, a, c, d});
        ++stats_.quads;
    }
}

void GlRenderer::AddBillboard(Vec3 center, float size, Rgba color, Vec3 right, Vec3 up) {
    const Vec3 r = right * (size * 0.5f), u = up * (size * 0.5f);
    const Vec4 c = ToVec4(color);
    const QuadVertex a{center - r - u, c, {0, 0, 1}}, b{center + r - u, c, {1, 0, 1}};
    const QuadVertex d{center + r + u, c, {1, 1, 1}}, e{center - r + u, c, {0, 1, 1}};
    quads_.insert(quads_.end(), {a, b, d, a, d, e});
    ++stats_.quads;
}

void GlRenderer::DrawQuads(const Mat4& viewProj, std::size_t ribbonVertices) {
    if (quads_.empty()) return;
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads_.size() * sizeof(QuadVertex)), quads_.data(),
                 GL_STREAM_DRAW);
    auto draw = [&](unsigned program, std::size_t first, std::size_t end) {
        if (end <= first) return;
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
        ++stats_.drawCalls;
    };
    // Ribbons, then billboards: the order they were added in, so they blend the same.
    draw(ribbonProgram_, 0, ribbonVertices);
    draw(roundProgram_, ribbonVertices, quads_.size());
}

namespace {

// The emphasised indicator's growth and outline.
constexpr float kEmphasisedGrowth = 1.4f;
constexpr ImU32 kOutline = IM_COL32(20, 12, 10, 235);

} // namespace

void GlRenderer::DrawIndicators(const Camera& camera, Vec2 viewport) {
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    // Sized from the shorter side, so a phone held upright gets the same arrows as a wide window.
    const float size = std::max(10.0f, std::min(viewport.x, viewport.y) * 0.025f) /
                       std::max(1.0f, ImGui::GetIO().DisplayFramebufferScale.y);
    for (OffScreenIndicator* indicator : world_.OfType<OffScreenIndicator>()) {
        if (!Drawn(*indicator)) continue;
        const OffScreenIndicator::Placement place = indicator->Place(camera, viewport);
        const ImVec2 p = ToImGui(place.position, viewport);
        const ImU32 colour = ToImColor(indicator->Color());
        // An emphasised mark: bigger, outlined in near black, and (at the edge) doubled.
        const bool emphasised = indicator->emphasised;
        const float s = emphasised ? size * kEmphasisedGrowth : size;
        const float outline = std::max(2.0f, s * 0.22f);
        auto triangle = [&](ImVec2 a, ImVec2 b, ImVec2 c) {
            if (emphasised) list->AddTriangle(a, b, c, kOutline, outline);
            list->AddTriangleFilled(a, b, c, colour);
        };
        if (place.inView) {
            if (!indicator->markOnScreen) continue;
            // A small marker pointing down at the target, a little above it.
            const ImVec2 on = ToImGui(place.target, viewport);
            const ImVec2 tip{on.x, on.y - s * 2.0f};
            triangle({tip.x - s * 0.6f, tip.y - s}, {tip.x + s * 0.6f, tip.y - s}, tip);
            continue;
        }
        // Screen angles count counter-clockwise with y up; ImGui's y goes down.
        const float a = glm::radians(place.angle);
        const ImVec2 dir{std::cos(a), -std::sin(a)};
        const ImVec2 normal{-dir.y, dir.x};
        auto arrow = [&](float along) {
            const ImVec2 at{p.x + dir.x * along, p.y + dir.y * along};
            const ImVec2 tip{at.x + dir.x * s, at.y + dir.y * s};
            const ImVec2 back{at.x - dir.x * s, at.y - dir.y * s};
            triangle(tip, {back.x + normal.x * s, back.y + normal.y * s},
                     {back.x - normal.x * s, back.y - normal.y * s});
        };
        if (emphasised) arrow(-1.1f * s);
        arrow(0.0f);
    }
}

} // namespace Engine
