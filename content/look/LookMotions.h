#pragma once
// Small motions that only dress the scene: nothing of the game reads them.
//
//   crown.AddComponent<Spin>().degreesPerSecond = 40.0f;    // turns upright about world up
//   spark.AddComponent<Flicker>().renderer = &sparkRenderer;
#include "engine/core/Component.h"

namespace Engine {
class MeshRenderer;
}

namespace Content {

/// Holds its object upright (whatever its parent does: a rolling bubble) and turns it about
/// the world's up axis, on the real clock, so a crown or circling stars keep moving in
/// slow motion too.
class Spin : public Engine::Component {
public:
    float degreesPerSecond = 90.0f; ///< positive: counter-clockwise seen from above

    void LateUpdate() override;

private:
    float _angle = 0.0f;
};

/// Makes its object's renderer flicker in brightness and size, like a burning fuse.
class Flicker : public Engine::Component {
public:
    Engine::MeshRenderer* renderer = nullptr; ///< whose own material's emission flickers
    float baseScale = 0.12f;                  ///< the object's local scale at rest

    void LateUpdate() override;

private:
    float _phase = 0.0f;
};

} // namespace Content
