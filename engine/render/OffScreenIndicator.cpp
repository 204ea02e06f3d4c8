/*
 * Turns a world point into a marker position on the target or an arrow position on a margin
 * rectangle. Place hands the target's position to PlacePoint, which returns early when the
 * projected point lies inside the margins and otherwise pushes its direction from the centre out
 * to the border.
 */
#include "engine/render/OffScreenIndicator.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace Engine {

SceneObject& OffScreenIndicator::Target() const {
    SceneObject* target = target_.Get();
    return target ? *target : gameObject();
}

void OffScreenIndicator::Target(SceneObject* target) { target_ = target; }

OffScreenIndicator::Placement OffScreenIndicator::Place(const Camera& camera, Vec2 viewport) const {
    return PlacePoint(camera, Target().transform().Position(), viewport, margin);
}

OffScreenIndicator::Placement OffScreenIndicator::PlacePoint(const Camera& camera, Vec3 world, Vec2 viewport,
                                                             float margin) {
    Placement out;
    const Vec3 screen = camera.WorldToScreenPoint(world, viewport);
    const Vec2 lo{margin, margin};
    // In a viewport smaller than two margins the max holds hi at lo, so half below is never
    // negative.
    const Vec2 hi{std::max(margin, viewport.x - margin), std::max(margin, viewport.y - margin)};
    const bool inFront = screen.z > 0.0f;
    out.inView = inFront && screen.x >= 0.0f && screen.y >= 0.0f && screen.x <= viewport.x && screen.y <= viewport.y;
    if (out.inView) out.target = Vec2(screen);
    if (inFront && screen.x >= lo.x && screen.x <= hi.x && screen.y >= lo.y && screen.y <= hi.y) {
        out.onScreen = true;
        out.position = Vec2(screen);
        return out;
    }
    // Behind the camera the projection mirrors through the centre; turn it back so the
    // arrow points the way the player would have to turn.
    const Vec2 centre = viewport * 0.5f;
    Vec2 d = Vec2(screen) - centre;
    if (!inFront) d = -d;
    // A point projected onto the centre has no direction, so straight down is taken.
    if (glm::dot(d, d) < 1e-6f) d = {0.0f, -1.0f};
    // Walk from the centre along d to the margin rectangle.
    const Vec2 half = (hi - lo) * 0.5f;
    // The smaller scale meets its edge first: at 1280 x 720 with margin 40, half is (600, 320), so
    // d = (1200, 320) gives sx 0.5, sy 1 and position (1240, 520) on the right border.
    const float sx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
    const float sy = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
    out.position = centre + d * std::min(sx, sy);
    out.angle = glm::degrees(std::atan2(d.y, d.x));
    return out;
}

} // namespace Engine
