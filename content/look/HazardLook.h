#pragma once
// How the arena's hazards and props look: a wave as a wall of water that tapers at its
// ends with foam along its crest, bumpers as solid striped posts, the ball, and the goals
// in their team's colour. The bodies, colliders and rules come from the hazards builder;
// only what is drawn is made here.
#include "engine/core/Math.h"
#include "foundation/databank/Team.h"

#include <string_view>

namespace Engine {
class MeshRenderer;
class ParticleSystem;
class SceneObject;
class TrailRenderer;
} // namespace Engine

namespace Content {

/// The outline of a wave in its own frame: +z is where it travels, y = 0 its foot.
struct WaveShape {
    float width = 10.5f;     ///< across the travel direction
    float crest = 1.6f;      ///< height of the crest above the foot
    float backLength = 4.3f; ///< the surfable leading slope, from its foot to under the crest
    /// Where the leading slope starts: a little under the floor, so a roller meets no step.
    float lipHeight = -0.1f;
};

/// The name the HUD gives a team.
std::string_view TeamName(Tumbledome::Team team); ///< the message key of a team's name

/// The wall of water and its foam under `visual` (scaled by the rise and the sink).
void DressWave(Engine::SceneObject& visual, const WaveShape& shape);

/// A post of `radius` and `height` standing on its object's origin; returns the renderer
/// whose colour the bump flashes.
Engine::MeshRenderer& DressBumper(Engine::SceneObject& post, float radius, float height);

/// What a ball is dressed in.
struct BallDress {
    Engine::SceneObject* bump = nullptr;      ///< the pulsing shell
    Engine::TrailRenderer* trail = nullptr;   ///< its speed trail
    Engine::SceneObject* explosion = nullptr; ///< the burst when it is blown up
};
BallDress DressBall(Engine::SceneObject& ball, float radius);

/// Posts, crossbar and net, in its team's `colour`, of a goal `size` (width, height, depth) whose mouth is at the
/// object's origin, facing +z; returns the celebration effect object.
Engine::SceneObject& DressGoal(Engine::SceneObject& goal, Engine::Rgba colour, Engine::Vec3 size);

} // namespace Content
