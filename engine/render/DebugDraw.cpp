/*
 * Keeps timed lines in one static list: adding a line stamps it with an expiry time, and reading
 * the list first drops those past it.
 */
#include "engine/render/DebugDraw.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>

namespace Engine {

namespace {

std::vector<DebugDraw::Line>& Lines() {
    static std::vector<DebugDraw::Line> lines;
    return lines;
}

double Now() { return World::HasCurrent() ? Time::TimeSinceStart() : 0.0; }

} // namespace

void DebugDraw::AddLine(Vec3 from, Vec3 to, Rgba color, float duration) {
    Lines().push_back(Line{from, to, color, Now() + std::max(0.0f, duration)});
}

const std::vector<DebugDraw::Line>& DebugDraw::LiveLines() {
    const double now = Now();
    // The comparison is strict, so a line of duration 0 added at time 5.0 survives a read at 5.0.
    std::erase_if(Lines(), [now](const Line& l) { return l.until < now; });
    return Lines();
}

void DebugDraw::Clear() { Lines().clear(); }

} // namespace Engine
