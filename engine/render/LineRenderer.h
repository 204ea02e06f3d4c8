#pragma once
// A polyline through a list of points, in world space or relative to the object, coloured
// and widened from its first point to its last.
//
//   line.PositionCount(2);
//   line.SetPosition(0, from);  line.SetPosition(1, to);
//   line.StartColor(c);  line.EndColor(c);
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

#include <span>
#include <vector>

namespace Engine {

class LineRenderer : public Renderer {
public:
    int PositionCount() const { return static_cast<int>(positions_.size()); }
    /// Resizes the point list; new points are at the origin. Negative is taken as 0.
    void PositionCount(int count);
    /// Sets point `index`; indices outside 0..count-1 are logged and ignored.
    void SetPosition(int index, Vec3 position);
    /// Point `index`, or the origin (logged) outside the list.
    Vec3 GetPosition(int index) const;
    /// Replaces every point at once (the count becomes the span's size).
    void SetPositions(std::span<const Vec3> positions) { positions_.assign(positions.begin(), positions.end()); }
    const std::vector<Vec3>& Positions() const { return positions_; }

    /// Points are world positions (true) or relative to this object's transform (false).
    bool UseWorldSpace() const { return useWorldSpace_; }
    void UseWorldSpace(bool world) { useWorldSpace_ = world; }
    Rgba StartColor() const { return startColor_; }
    void StartColor(Rgba color) { startColor_ = color; }
    Rgba EndColor() const { return endColor_; }
    void EndColor(Rgba color) { endColor_ = color; }
    float StartWidth() const { return startWidth_; }
    void StartWidth(float width) { startWidth_ = width; }
    float EndWidth() const { return endWidth_; }
    void EndWidth(float width) { endWidth_ = width; }
    /// Point `index` in world space, whichever space the points are in.
    Vec3 WorldPosition(int index) const;

private:
    std::vector<Vec3> positions_{Vec3{0.0f}, Vec3{0.0f, 0.0f, 1.0f}};
    bool useWorldSpace_ = true;
    Rgba startColor_{1.0f, 1.0f, 1.0f, 1.0f};
    Rgba endColor_{1.0f, 1.0f, 1.0f, 1.0f};
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
};

} // namespace Engine
