/*
 * Sorts the keys once at construction so that evaluation can find the surrounding pair by binary
 * search.
 */
#include "engine/core/Curve.h"

#include <algorithm>

namespace Engine {

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float Curve::Evaluate(float t) const {
    if (keys_.empty()) return 1.0f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The returns above handle t at or beyond the end keys, so for a t between them next and its
    // predecessor both exist. Keys (0, 2) and (4, 10) at t = 1 give 2 + 8 * 0.25 = 4.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float value, const CurveKey& key) { return value < key.time; });
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    return a.value + (b.value - a.value) * ((t - a.time) / span);
}

} // namespace Engine
