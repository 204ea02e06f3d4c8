#pragma once
// A trail behind a moving object: the positions the object passed through during the last
// `Time()` seconds, drawn as a ribbon narrowing from `StartWidth` at the object to
// `EndWidth` at the tail. Positions are recorded every LateUpdate while emitting; a trail
// whose time is 0 shows nothing.
//
//   trail.Time(0.4f);  trail.StartWidth(0.8f);  trail.Emitting(true);
//   trail.Clear();     // drop the recorded positions (after a teleport)
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace Engine {

class TrailRenderer : public Renderer {
public:
    struct Point {
        Vec3 position{0.0f};
        double time = 0.0; ///< game time (scaled) at which it was recorded
    };

    /// Seconds a recorded position stays in the trail (>= 0; negative is taken as 0).
    float Time() const { return time_; }
    void Time(float seconds) { time_ = seconds < 0.0f ? 0.0f : seconds; }
    float StartWidth() const { return startWidth_; }
    void StartWidth(float width) { startWidth_ = width; }
    float EndWidth() const { return endWidth_; }
    void EndWidth(float width) { endWidth_ = width; }
    Rgba StartColor() const { return startColor_; }
    void StartColor(Rgba color) { startColor_ = color; }
    Rgba EndColor() const { return endColor_; }
    void EndColor(Rgba color) { endColor_ = color; }
    /// Whether new positions are recorded; the recorded ones age out either way.
    bool Emitting() const { return emitting_; }
    void Emitting(bool emitting) { emitting_ = emitting; }
    /// A new position is recorded once the object is this far from the last one.
    float MinVertexDistance() const { return minVertexDistance_; }
    void MinVertexDistance(float distance) { minVertexDistance_ = distance < 0.0f ? 0.0f : distance; }

    /// Forgets every recorded position.
    void Clear() { points_.clear(); }
    /// Recorded positions, oldest first, none older than Time().
    const std::vector<Point>& Points() const { return points_; }
    int PositionCount() const { return static_cast<int>(points_.size()); }

    /// Ages out old positions and records the object's position (called every LateUpdate).
    void Record(Vec3 position, double now);
    void LateUpdate() override;

private:
    static constexpr std::size_t kMaxPoints = 4096; ///< bounds a trail given a huge time

    float time_ = 1.0f;
    float startWidth_ = 1.0f;
    float endWidth_ = 0.0f;
    Rgba startColor_{1.0f, 1.0f, 1.0f, 1.0f};
    Rgba endColor_{1.0f, 1.0f, 1.0f, 0.0f};
    bool emitting_ = true;
    float minVertexDistance_ = 0.1f;
    std::vector<Point> points_; ///< a list, not a queue: it keeps its room, so a steady trail allocates nothing
};

} // namespace Engine
