/*
 * Builds and takes apart rotations, and provides small interpolation and rounding helpers.
 * Rotations are unit quaternions, and Euler angles are turned into them one axis at a time through
 * AngleAxis. Sine, cosine and their inverses come from the FloatMath functions instead of the
 * standard library.
 */
#include "engine/core/Math.h"

#include "engine/core/FloatMath.h"

#include <cmath>

namespace Engine {

Quat AngleAxis(float radians, Vec3 axis) {
    const float half = radians * 0.5f;
    return Quat{Cos(half), axis * Sin(half)};
}

Quat Slerp(Quat a, Quat b, float t) {
    Quat z = b;
    float cosTheta = glm::dot(a, b);
    // The short way round: one of the two is negated when they are more than half a turn apart.
    if (cosTheta < 0.0f) {
        z = -b;
        cosTheta = -cosTheta;
    }
    // Nearly equal: a straight blend, where the sine below would be close to zero.
    if (cosTheta > 1.0f - glm::epsilon<float>()) {
        return Quat{glm::mix(a.w, z.w, t), glm::mix(a.x, z.x, t), glm::mix(a.y, z.y, t), glm::mix(a.z, z.z, t)};
    }
    const float angle = Acos(cosTheta);
    return (Sin((1.0f - t) * angle) * a + Sin(t * angle) * z) / Sin(angle);
}

Quat EulerDegrees(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = AngleAxis(r.x, kRight);
    const Quat qy = AngleAxis(r.y, kUp);
    const Quat qz = AngleAxis(r.z, kForward);
    return qy * qx * qz;
}

Vec3 ToEulerDegrees(Quat q) {
    // Inverse of yaw * pitch * roll (y, x, z): decompose through the rotation matrix.
    const glm::mat3 m = glm::mat3_cast(q);
    const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = Asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    // From a pitch of about 89.2 degrees on, yaw and roll turn about nearly the same axis, so roll
    // stays 0 and yaw takes the whole turn.
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = Atan2(m[2][0], m[2][2]);
        roll = Atan2(m[0][1], m[1][1]);
    } else {
        yaw = Atan2(-m[0][2], m[0][0]);
    }
    Vec3 deg = glm::degrees(Vec3{pitch, yaw, roll});
    for (int i = 0; i < 3; ++i) {
        // -30 becomes 330. The triple can differ from the one given to EulerDegrees yet mean the
        // same rotation: (120, 0, 0) comes back as about (60, 180, 180).
        if (deg[i] < 0.0f) deg[i] += 360.0f;
    }
    return deg;
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return kIdentity;
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    // With up parallel to forward the cross product vanishes, so +z stands in for up; if forward
    // lies along z too, +x serves as right.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3{0, 0, 1}, f);
    if (glm::length(r) < 1e-6f) r = kRight;
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float Lerp(float a, float b, float t) {
    t = glm::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    t = glm::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself prevents overshoot: going from 0 to 1 with a maxDelta of 0.3 gives
    // 0.3, 0.6, 0.9, 1.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Magnitude(Vec3 v) { return glm::length(v); }

Vec3 Normalized(Vec3 v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3{0.0f};
}

// nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5 gives
// 4.
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }

} // namespace Engine
