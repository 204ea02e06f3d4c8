#pragma once
// How a label's text is sized in its rectangle: 60 % of the rectangle's height (6 to 96
// pixels), shrunk to 95 % of its width when it runs wider, but never below the
// readability floor: capitals at least 2 % of the screen's shorter side. A text that
// does not fit at the floor is drawn at the floor and runs over its rectangle (the
// interface's fit test looks for those). The drawer and the tests size text here.
#include "engine/core/Math.h"

struct ImFont;

namespace Engine {

struct TextFit {
    float size = 0.0f; ///< font size in pixels the text is drawn at
    Vec2 extent{0.0f}; ///< the text's width and height at that size (lines of `size` each)
    bool fits = false; ///< whether the extent lies inside the rectangle
};

/// Capital height of readable text, as a share of the screen's shorter side.
inline constexpr float kMinimumCapitalShare = 0.02f;

/// Height of a capital letter ("H") of `font` per pixel of font size.
float CapitalHeightPerSize(const ImFont& font);
/// The smallest size that shrinking to fit may reach on a `viewport` screen.
float MinimumTextSize(const ImFont& font, Vec2 viewport);
/// The size and extent of `text` (UTF-8, "\n" between lines) in a `box` of pixels.
TextFit FitText(const ImFont& font, const char* text, Vec2 box, float minimumSize);

} // namespace Engine
