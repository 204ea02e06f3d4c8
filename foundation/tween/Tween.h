#pragma once
// Frame tweens: routines that report every intermediate value to a callback. The
// caller starts the returned routine on one of its components.
//
// Each step (the first at start, then once per frame) reports the value for the
// progress t while t <= 1, then advances t by the frame's scaled duration / duration.
// The first step that finds t past 1 reports `end` to both callbacks and finishes, so
// the first value is `start`, the tween slows in slow motion, and the last value is
// exactly `end`, one frame after the last interpolated one.
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

#include <functional>

namespace Kestrelworks::Internal::Utilities {

class Tween {
public:
    template <class T>
    using Callback = std::function<void(T)>;

    static Engine::Routine IntTween(int start, int end, float duration, Callback<int> onUpdateCallback,
                                    Callback<int> onOverCallback);
    static Engine::Routine FloatTween(float start, float end, float duration, Callback<float> onUpdateCallback,
                                      Callback<float> onOverCallback);
    static Engine::Routine Vector2Tween(Engine::Vec2 start, Engine::Vec2 end, float duration,
                                        Callback<Engine::Vec2> onUpdateCallback, Callback<Engine::Vec2> onOverCallback);
    static Engine::Routine Vector3Tween(Engine::Vec3 start, Engine::Vec3 end, float duration,
                                        Callback<Engine::Vec3> onUpdateCallback, Callback<Engine::Vec3> onOverCallback);
    /// Interpolated value times `curve`(t); the final `end` is passed unmultiplied.
    static Engine::Routine Vector3TweenCurveMultiply(Engine::Vec3 start, Engine::Vec3 end, float duration,
                                                     Engine::Curve curve, Callback<Engine::Vec3> onUpdateCallback,
                                                     Callback<Engine::Vec3> onOverCallback);
};

} // namespace Kestrelworks::Internal::Utilities
