#pragma once
// An authored curve: keys of (time, value), evaluated by linear interpolation between
// neighbouring keys and held constant beyond the first and last key.
#include <vector>

namespace Engine {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
};

class Curve {
public:
    Curve() = default;
    /// Keys are sorted by time on construction.
    explicit Curve(std::vector<CurveKey> keys);
    /// A constant curve (1 by default): multiplying by it changes nothing.
    static Curve Constant(float value = 1.0f) { return Curve({{0.0f, value}}); }
    static Curve Linear(float from, float to) { return Curve({{0.0f, from}, {1.0f, to}}); }

    /// The value at `t`; an empty curve evaluates to 1.
    float Evaluate(float t) const;
    const std::vector<CurveKey>& Keys() const { return keys_; }

private:
    std::vector<CurveKey> keys_;
};

} // namespace Engine
