/*
 * Turns a tween's progress in time into progress in value, with a formula for each curve. Evaluate
 * settles the two ends first and then switches on the curve, so the formulas see t strictly
 * between 0 and 1. The elastic curves have helpers of their own, and the three bounces share
 * OutBounce, flipped or halved as needed. It is pure arithmetic with no state, so calls may come
 * in any order.
 */
#include "engine/tween/Ease.h"

#include "engine/core/FloatMath.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Overshoot of the Back curves: about 10 % past the end.
constexpr float kBack = 1.70158f;
// InOutBack halves its curve, which would halve the overshoot too; the larger factor brings it
// back to about 10 %.
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
    constexpr float kN = 7.5625f;
    constexpr float kD = 2.75f;
    // Four parabolas that meet at 1, tested in order. kN is kD squared, so the first reaches kN *
    // (1 / kD)^2 = 1 where the second begins; that one sinks to 0.75 at t = 1.5 / kD and is back
    // at 1 at 2 / kD.
    if (t < 1.0f / kD) return kN * t * t;
    if (t < 2.0f / kD) {
        t -= 1.5f / kD;
        return kN * t * t + 0.75f;
    }
    if (t < 2.5f / kD) {
        t -= 2.25f / kD;
        return kN * t * t + 0.9375f;
    }
    t -= 2.625f / kD;
    return kN * t * t + 0.984375f;
}

float OutElastic(float t) {
    // Period 0.3 of the whole tween: three visible swings that settle well before the end.
    constexpr float kC = 2.0f * kPi / 3.0f;
    // At t = 1 this gives about 1.0005, so the exact end relies on Evaluate returning 1 itself.
    return Pow(2.0f, -10.0f * t) * Sin((10.0f * t - 0.75f) * kC) + 1.0f;
}

float InElastic(float t) {
    constexpr float kC = 2.0f * kPi / 3.0f;
    // The mirror image of the curve above: equal to 1 - OutElastic(1 - t).
    return -Pow(2.0f, 10.0f * t - 10.0f) * Sin((10.0f * t - 10.75f) * kC);
}

float InOutElastic(float t) {
    constexpr float kC = 2.0f * kPi / 4.5f;
    // Both halves give 0.5 at t = 0.5, where the sine is -1, so the curve has no jump there.
    if (t < 0.5f) return -(Pow(2.0f, 20.0f * t - 10.0f) * Sin((20.0f * t - 11.125f) * kC)) / 2.0f;
    return Pow(2.0f, -20.0f * t + 10.0f) * Sin((20.0f * t - 11.125f) * kC) / 2.0f + 1.0f;
}

} // namespace

float Evaluate(Ease ease, float t) {
    // The ends are exact for every curve, so a tween that reaches its end time sits on
    // its end value even before the final frame writes it.
    if (!(t > 0.0f)) return 0.0f;
    // NaN has already left as 0 above, because that test is negated.
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) / 2.0f;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4.0f * t * t * t;
        const float u = 2.0f - 2.0f * t;
        return 1.0f - u * u * u / 2.0f;
    }
    case Ease::InSine:
        return 1.0f - Cos(t * kPi / 2.0f);
    case Ease::OutSine:
        return Sin(t * kPi / 2.0f);
    case Ease::InOutSine:
        return -(Cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InBack:
        return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
        }
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
        return InElastic(t);
    case Ease::OutElastic:
        return OutElastic(t);
    case Ease::InOutElastic:
        return InOutElastic(t);
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Each half is a whole bounce at half size: t = 0.25 gives (1 - OutBounce(0.5)) / 2 = (1 -
        // 0.765625) / 2, about 0.117.
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached for a value that matches no enumerator, such as one cast from a number; it then
    // plays linearly.
    return t;
}

std::string_view ToString(Ease ease) {
    switch (ease) {
    case Ease::Linear:
        return "Linear";
    case Ease::InQuad:
        return "InQuad";
    case Ease::OutQuad:
        return "OutQuad";
    case Ease::InOutQuad:
        return "InOutQuad";
    case Ease::InCubic:
        return "InCubic";
    case Ease::OutCubic:
        return "OutCubic";
    case Ease::InOutCubic:
        return "InOutCubic";
    case Ease::InSine:
        return "InSine";
    case Ease::OutSine:
        return "OutSine";
    case Ease::InOutSine:
        return "InOutSine";
    case Ease::InBack:
        return "InBack";
    case Ease::OutBack:
        return "OutBack";
    case Ease::InOutBack:
        return "InOutBack";
    case Ease::InElastic:
        return "InElastic";
    case Ease::OutElastic:
        return "OutElastic";
    case Ease::InOutElastic:
        return "InOutElastic";
    case Ease::InBounce:
        return "InBounce";
    case Ease::OutBounce:
        return "OutBounce";
    case Ease::InOutBounce:
        return "InOutBounce";
    }
    return "?";
}

} // namespace Engine
