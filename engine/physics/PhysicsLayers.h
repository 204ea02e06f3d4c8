#pragma once
// The 32 named physics layers and the matrix of which layers collide. A value type: the
// world keeps one copy, content configures it once at start.
#include "engine/physics/PhysicsTypes.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

/// Layer names and collision matrix.
///
/// Default names: 0 "Default", 1 "Arena", 2 "Floor", 3 "Wave", 4 "Water", 5 "Character",
/// 6 "KnockedOut"; layers 7..31 are unnamed. By default every pair of layers collides except
/// "Character" with "KnockedOut" (knocked-out bodies drift through the living ones).
/// The matrix is symmetric and governs contacts and triggers alike; queries use their own
/// masks and ignore it.
class PhysicsLayers {
public:
    static constexpr int kDefault = 0;
    static constexpr int kArena = 1;
    static constexpr int kFloor = 2;
    static constexpr int kWave = 3;
    static constexpr int kWater = 4;
    static constexpr int kCharacter = 5;
    static constexpr int kKnockedOut = 6;

    /// The default names and matrix described above.
    PhysicsLayers();

    /// Index of the layer named `name`, or -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    /// Name of `layer`; empty for unnamed layers and for indices outside 0..31.
    const std::string& LayerToName(int layer) const;
    /// Names `layer` (0..31). An empty name unnames it.
    void LayerName(int layer, std::string_view name);
    /// Mask of the named layers. An unknown name is logged as a warning and left out.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;

    /// Stops (ignore = true) or restores contacts and triggers between layers a and b.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// True when layers a and b do not collide.
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// Mask of the layers that collide with `layer`.
    LayerMask CollisionMask(int layer) const { return matrix_[static_cast<std::size_t>(layer)]; }

    friend bool operator==(const PhysicsLayers&, const PhysicsLayers&) = default;

private:
    std::array<std::string, kLayerCount> names_;
    std::array<LayerMask, kLayerCount> matrix_;
};

} // namespace Engine
