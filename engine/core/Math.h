#pragma once
// Vector and colour types shared by every layer. The world's up axis is +y and the
// arena lies in the x-z plane.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Colour with four components in 0..1.
struct Rgba {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

/// Rotation by `radians` about the unit vector `axis` (glm::angleAxis on the simulation's
/// own sine and cosine: engine/core/FloatMath.h).
Quat AngleAxis(float radians, Vec3 axis);
/// Spherical interpolation from `a` to `b` the short way round (glm::slerp on the
/// simulation's own functions).
Quat Slerp(Quat a, Quat b, float t);
/// Rotation from Euler angles in degrees, applied z, then x, then y (yaw outermost).
Quat EulerDegrees(Vec3 degrees);
/// Euler angles in degrees (x, y, z) of a rotation, the inverse of EulerDegrees.
Vec3 ToEulerDegrees(Quat q);
/// Rotation that turns +z toward `forward` keeping `up` as close to up as possible.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
/// Linear interpolation with t clamped to 0..1.
float Lerp(float a, float b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
/// Moves `current` toward `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
/// Length of `v`, 0 for the zero vector.
float Magnitude(Vec3 v);
/// `v` scaled to unit length, or the zero vector when `v` is (almost) zero.
Vec3 Normalized(Vec3 v);
/// Round half to even, the rounding the game's texts and counters use.
int RoundToInt(float v);
/// Round toward minus infinity.
int FloorToInt(float v);

} // namespace Engine
