#pragma once
// Easing curves: how a tween's progress (0..1 in time) maps to progress in value.
#include <cstdint>
#include <string_view>

namespace Engine {

/// The shape of a tween's motion. Every curve starts at 0 and ends exactly at 1; Back
/// and Elastic overshoot in between. Tweens use OutQuad unless told otherwise.
enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The ease new tweens get.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Progress in value at time progress `t`; `t` is clamped to 0..1, and the ends map to
/// exactly 0 and 1.
float Evaluate(Ease ease, float t);

std::string_view ToString(Ease ease);

} // namespace Engine
