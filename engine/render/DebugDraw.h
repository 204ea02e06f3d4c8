#pragma once
// Development lines: game code adds lines that stay for a while; the renderer draws the
// live ones (headless, they are only kept and counted).
#include "engine/core/Math.h"

#include <vector>

namespace Engine {

class DebugDraw {
public:
    struct Line {
        Vec3 from{0.0f};
        Vec3 to{0.0f};
        Rgba color;
        double until = 0.0; ///< scaled game time at which it disappears
    };

    /// Adds a line shown for `duration` seconds of game time (at least one frame).
    static void AddLine(Vec3 from, Vec3 to, Rgba color, float duration);
    /// The lines still shown now; expired ones are dropped.
    static const std::vector<Line>& LiveLines();
    static void Clear();
};

} // namespace Engine
