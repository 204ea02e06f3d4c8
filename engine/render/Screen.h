#pragma once
// The size of the screen (the window's drawable area) in pixels. The window loop sets it
// on every resize; headless runs keep the default of 1280 x 720, and tests set what they
// need. Screen points everywhere in the engine are pixels with the origin at the
// bottom-left corner and y pointing up (the input layer turns window coordinates, which
// start at the top, into these).
#include "engine/core/Math.h"

namespace Engine {

class Screen {
public:
    static constexpr Vec2 kDefaultSize{1280.0f, 720.0f};

    static float Width() { return Size().x; }
    static float Height() { return Size().y; }
    static Vec2 Size();
    /// Sets the size; components below 1 pixel are taken as 1.
    static void Size(Vec2 pixels);
};

} // namespace Engine
