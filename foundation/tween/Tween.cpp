#include "foundation/tween/Tween.h"

#include "engine/core/Time.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Kestrelworks::Internal::Utilities {

namespace {

// Float steps of a frame never sum to exactly 1 (ten steps of 0.1 give 1.0000001);
// the tolerance keeps the last interpolated value at t = 1 instead of dropping it.
constexpr float kProgressTolerance = 1e-5f;

// The shared progress loop: `report(t)` for every step with t in 0..1, then `finish()`.
template <class Report, class Finish>
Engine::Routine Progress(float duration, Report report, Finish finish) {
    float t = 0.0f;
    for (;;) {
        if (t <= 1.0f + kProgressTolerance) {
            report(std::min(t, 1.0f));
            // With duration 2 and frames of 0.5, t runs 0, 0.25, 0.5, 0.75, 1, then 1.25, which
            // finishes. A zero or negative duration skips the division: one report at 0, then the
            // finish a frame later.
            t = duration > 0.0f ? t + Engine::Time::DeltaTime() / duration : std::numeric_limits<float>::infinity();
            co_await Engine::NextFrame{};
        } else {
            finish();
            co_return;
        }
    }
}

template <class T>
void Call(const Tween::Callback<T>& cb, T value) {
    if (cb) cb(value);
}

} // namespace

Engine::Routine Tween::FloatTween(float start, float end, float duration, Callback<float> onUpdateCallback,
                                  Callback<float> onOverCallback) {
    return Progress(
        duration, [=](float t) { Call(onUpdateCallback, start + (end - start) * t); },
        [=] {
            Call(onUpdateCallback, end);
            Call(onOverCallback, end);
        });
}

Engine::Routine Tween::IntTween(int start, int end, float duration, Callback<int> onUpdateCallback,
                                Callback<int> onOverCallback) {
    // In 64-bit steps from `start`, not through float: a float holds every int only up to
    // 2^24, and the span of two ints (INT_MIN to INT_MAX) does not fit in an int.
    const std::int64_t span = static_cast<std::int64_t>(end) - static_cast<std::int64_t>(start);
    return Progress(
        duration,
        [=](float t) {
            const auto step = static_cast<std::int64_t>(std::floor(static_cast<double>(span) * static_cast<double>(t)));
            Call(onUpdateCallback, static_cast<int>(static_cast<std::int64_t>(start) + step));
        },
        [=] {
            Call(onUpdateCallback, end);
            Call(onOverCallback, end);
        });
}

Engine::Routine Tween::Vector3Tween(Engine::Vec3 start, Engine::Vec3 end, float duration,
                                    Callback<Engine::Vec3> onUpdateCallback, Callback<Engine::Vec3> onOverCallback) {
    return Progress(
        duration, [=](float t) { Call(onUpdateCallback, start + (end - start) * t); },
        [=] {
            Call(onUpdateCallback, end);
            Call(onOverCallback, end);
        });
}

Engine::Routine Tween::Vector2Tween(Engine::Vec2 start, Engine::Vec2 end, float duration,
                                    Callback<Engine::Vec2> onUpdateCallback, Callback<Engine::Vec2> onOverCallback) {
    // An empty callback must stay empty: a wrapper around it would pass the check in Call and
    // throw when invoked.
    auto narrow = [](const Callback<Engine::Vec2>& cb) -> Callback<Engine::Vec3> {
        if (!cb) return nullptr;
        return [cb](Engine::Vec3 v) { cb(Engine::Vec2{v.x, v.y}); };
    };
    return Vector3Tween({start, 0.0f}, {end, 0.0f}, duration, narrow(onUpdateCallback), narrow(onOverCallback));
}

Engine::Routine Tween::Vector3TweenCurveMultiply(Engine::Vec3 start, Engine::Vec3 end, float duration,
                                                 Engine::Curve curve, Callback<Engine::Vec3> onUpdateCallback,
                                                 Callback<Engine::Vec3> onOverCallback) {
    // The curve scales the interpolated value, not the progress: from 2 to 4 at t = 0.5, a curve
    // value of 0.5 gives 1.5.
    return Progress(
        duration, [=](float t) { Call(onUpdateCallback, (start + (end - start) * t) * curve.Evaluate(t)); },
        [=] {
            Call(onUpdateCallback, end);
            Call(onOverCallback, end);
        });
}

} // namespace Kestrelworks::Internal::Utilities
