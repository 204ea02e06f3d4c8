#pragma once
// How the arena looks: a matte sand ramp, rippling water over the swim zone that reaches the
// shore where the ramp rises through it, green ground around the bowl and a sky. The
// colliders and zones come from the arena builder; only surfaces to draw are made here.
#include "engine/render/Material.h"

namespace Engine {
class Transform;
class World;
} // namespace Engine

namespace Tumbledome {
struct ArenaLayout;
struct BowlPieces;
struct MeshData;
} // namespace Tumbledome

namespace Content {

/// The render mesh of the ramp band and rim, registered by DressArena.
inline constexpr const char* kRampMesh = "BowlRamp";
/// The ramp band and rim.
Engine::MaterialSettings RampMaterial();

/// Height of the drawn water above the swim-zone floor. Shallower than the water volume the
/// game tests against, so the figures in their bubbles stand out of it; only the drawing
/// differs.
inline constexpr float kDrawnWaterDepth = 0.22f;

/// Distance from the centre at which the bowl's profile rises to `height` above the floor
/// (the shore of water that deep); the outermost radius when it never does.
float ShoreRadius(const Tumbledome::ArenaLayout& layout, float height);

/// The ground around the bowl, which the main camera clears its background to.
inline constexpr Engine::Rgba kGroundColour{0.45f, 0.7f, 0.34f, 1.0f};

/// Registers the ramp's render mesh from `bowl` (with its smooth normals; the same pieces
/// the colliders are made of) and adds the water surface and the sky beyond the ground
/// under `arenaRoot`.
void DressArena(Engine::World& world, Engine::Transform& arenaRoot, const Tumbledome::ArenaLayout& layout,
                const Tumbledome::BowlPieces& bowl);

} // namespace Content
