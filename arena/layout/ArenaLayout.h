#pragma once
// The authored shape of an arena: its centre and zones, the bowl's profile, where the
// contestants, waves and bumpers stand. Plain data, read from assets/arena/*.json by
// ArenaLayoutLoader and turned into scene objects by the content layer.
#include "engine/core/Math.h"
#include "foundation/databank/Team.h"
#include "foundation/databank/TeamColors.h"

#include <vector>

namespace Tumbledome {

/// One point of the bowl's profile: a height above the centre at a distance from it.
struct ProfilePoint {
    float radius = 0.0f; ///< horizontal distance from the centre
    float height = 0.0f; ///< height above the centre
    friend bool operator==(const ProfilePoint&, const ProfilePoint&) = default;
};

/// A place something is created at: a world position and a turn about the up axis.
struct SpawnPose {
    Engine::Vec3 position{0.0f};
    float rotationY = 0.0f; ///< degrees about +y; 0 faces +z

    /// The rotation as a quaternion (yaw only).
    Engine::Quat Rotation() const { return Engine::EulerDegrees({0.0f, rotationY, 0.0f}); }
    /// The horizontal unit direction the pose faces.
    Engine::Vec3 Forward() const { return Rotation() * Engine::kForward; }
};

/// A contestant's starting place; exactly one of an arena's is the player's.
struct CharacterSpawnLayout {
    SpawnPose pose;
    bool isPlayer = false;
};

/// A goal of one team: a box volume standing on the ground at `pose`, its open side
/// facing the pose's forward axis.
struct GoalLayout {
    SpawnPose pose; ///< the middle of the goal's mouth on the ground
    Tumbledome::Team team = Team::Team1;
    Engine::Vec3 size{5.0f, 2.5f, 2.0f}; ///< width, height, depth of the volume
};

/// The whole layout. Invariants once loaded (ArenaLayoutLoader checks them):
/// 0 < swimRadius < rampRadius; the profile starts at radius 0, its radii strictly
/// increase, it is flat up to swimRadius and reaches at least rampRadius; exactly one
/// character spawn is the player's; every position lies within the profile's last radius;
/// goals come as none or one of each team, and balls only with goals.
struct ArenaLayout {
    Engine::Vec3 center{0.0f}; ///< centre of the arena; the bowl is a lathe around its up axis
    float swimRadius = 0.0f;   ///< radius of the water-covered, flat swim zone
    float rampRadius = 0.0f;   ///< outer radius of the ramp band
    float waterDepth = 0.5f;   ///< height of the water surface above the swim-zone floor
    /// The bowl's cross-section from the centre outward: the flat swim zone, the ramp band
    /// rising from swimRadius to rampRadius, then the rim.
    std::vector<ProfilePoint> profile;
    /// Contestants' places in registration order (the order of the level's characters).
    std::vector<CharacterSpawnLayout> characterSpawns;
    /// Wave spawn points around the arena, each facing across it.
    std::vector<SpawnPose> waveSpawns;
    /// Where bumpers stand (base of each bumper).
    std::vector<Engine::Vec3> bumpers;
    /// Goals of the two teams (an arena with goals has one of each, or none).
    std::vector<GoalLayout> goals;
    /// Where balls are put at the start of every round (and again after a goal).
    std::vector<Engine::Vec3> balls;
    /// The teams' colours ("teamColors": {"Team1": [r, g, b, a], "Team2": [...]}, optional).
    TeamColors teamColors;

    /// Height of the profile (relative to the centre) at horizontal distance `radius`,
    /// interpolated linearly between points; the last point's height beyond it.
    float HeightAt(float radius) const;
    /// Height of the swim-zone floor above the centre.
    float FloorHeight() const { return profile.empty() ? 0.0f : profile.front().height; }
    /// Outermost radius of the bowl.
    float OuterRadius() const { return profile.empty() ? 0.0f : profile.back().radius; }
    /// The player's spawn point, or null when there is none.
    const CharacterSpawnLayout* PlayerSpawn() const;
    /// Number of opponent spawn points.
    int OpponentCount() const;
};

} // namespace Tumbledome
