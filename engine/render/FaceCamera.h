#pragma once
// Keeps its object turned as the main camera is, so that a world-space canvas on it (a
// name, a countdown) lies in a plane parallel to the screen and reads level wherever it
// sits in a wide view. Runs in LateUpdate, after everything that moves the object.
//
//   label.AddComponent<FaceCamera>();
#include "engine/core/Component.h"

namespace Engine {

class FaceCamera : public Component {
public:
    void LateUpdate() override;
};

} // namespace Engine
