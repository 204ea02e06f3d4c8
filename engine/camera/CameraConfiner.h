#pragma once
// Keeps a virtual camera inside an upright cylinder: within a horizontal radius of a
// centre (distance measured in the x-z plane, height ignored) and, when a floor is set,
// at or above a minimum height. Added beside a VirtualCamera, which applies it to the
// position its follow part (or its own transform) proposes, before aiming, so a confined
// camera still looks at its target. A position outside moves straight towards the
// cylinder's axis onto its wall, so a target sliding along the wall drags the camera
// along it without a jump; a position inside is left exactly as it is.
//
//   auto& confiner = cameraObject.AddComponent<Engine::CameraConfiner>();
//   confiner.centre = arenaCentre;
//   confiner.radius = rimRadius + 4.0f;
//   confiner.minHeight = 8.0f;
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <optional>

namespace Engine {

class CameraConfiner : public Component {
public:
    Vec3 centre{0.0f};              ///< a point on the cylinder's upright axis (world)
    float radius = 10.0f;           ///< horizontal reach from the axis, world units (< 0 reads as 0)
    std::optional<float> minHeight; ///< lowest world height allowed; none: no floor

    /// `position` brought inside the cylinder (unchanged when already inside).
    Vec3 Confine(Vec3 position) const;
};

} // namespace Engine
