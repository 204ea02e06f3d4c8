#pragma once
// The values a loader accepts for a number read from authored data.
#include <fmt/format.h>

#include <limits>
#include <string>

namespace Engine {

/// Bounds of a number read from a file; applied to every component of a vector or colour.
/// Bounds are inclusive unless marked exclusive.
struct FieldRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minExclusive = false;
    bool maxExclusive = false;
    bool ordered = false; ///< two-component values only: x <= y

    /// True when `value` lies within the bounds (never for NaN).
    constexpr bool Contains(double value) const {
        if (minExclusive ? !(value > min) : !(value >= min)) return false;
        if (maxExclusive ? !(value < max) : !(value <= max)) return false;
        return true;
    }

    /// The bounds in words for an error message: "" (any), ">= 0", "> 0", "in 0..1",
    /// "in (0, 180)".
    std::string Describe() const {
        const bool hasMin = min != -std::numeric_limits<double>::infinity();
        const bool hasMax = max != std::numeric_limits<double>::infinity();
        if (hasMin && hasMax) {
            if (!minExclusive && !maxExclusive) return fmt::format("in {}..{}", min, max);
            return fmt::format("in {}{}, {}{}", minExclusive ? "(" : "[", min, max, maxExclusive ? ")" : "]");
        }
        if (hasMin) return fmt::format("{} {}", minExclusive ? ">" : ">=", min);
        if (hasMax) return fmt::format("{} {}", maxExclusive ? "<" : "<=", max);
        return {};
    }
};

} // namespace Engine
