#pragma once
// How a label's text is sized in its rectangle: 60 % of the rectangle's height (6 to 96
// pixels), shrunk to 95 % of its width when it runs wider, but never below the
// readability floor: capitals at least 2 % of the screen's shorter side, however low its
// rectangle. A text that does not fit at the floor is drawn at the floor and runs over
// its rectangle (the interface's fit test looks for those). The drawer and the tests
// size text here.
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
/// The smallest size text is drawn at on a `viewport` screen.
float MinimumTextSize(const ImFont& font, Vec2 viewport);
/// The size and extent of `text` (UTF-8, "\n" between lines) in a `box` of pixels.
TextFit FitText(const ImFont& font, const char* text, Vec2 box, float minimumSize);

/// Where the ink of a text lies: the union of its glyphs' drawn boxes.
struct TextInk {
    Vec2 min{0.0f}; ///< lower-left corner, pixels from the centre of the text's box, y up
    Vec2 max{0.0f}; ///< upper-right corner, likewise
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
};

/// The ink of `text` drawn at `size` pixels the way the drawer draws it (each line
/// centred, the lines centred in the box), relative to the box's centre.
TextInk InkOf(const ImFont& font, const char* text, float size);
/// What the drawer draws of `text` in a `box` of pixels on a `viewport` screen with the
/// interface's font (the first of the current interface context's atlas): its size (as
/// FitText, with the readability floor) and its ink, relative to the box's centre. False
/// when there is no such font (no context, or headless); the outputs are untouched then.
bool InterfaceTextInBox(const char* text, Vec2 box, Vec2 viewport, TextFit& fit, TextInk& ink);
/// Capital height per pixel of size of the interface's font, or 0 when there is none.
float InterfaceCapitalHeightPerSize();

} // namespace Engine
