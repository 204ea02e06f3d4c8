/*
 * Holds the one screen size that all callers share, never below 1 x 1 pixel.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace Engine {

namespace {
Vec2 gSize = Screen::kDefaultSize;
} // namespace

Vec2 Screen::Size() { return gSize; }

void Screen::Size(Vec2 pixels) { gSize = {std::max(1.0f, pixels.x), std::max(1.0f, pixels.y)}; }

} // namespace Engine
