#pragma once
// The sprites the interface draws in code, as outlines made of convex pieces in a
// widget's own units (y up, the widget's Rect()), and the part of them an Image's fill
// shows. UiDrawer maps the pieces onto the widget's corners and fills each one; keeping
// the geometry here lets a fill follow any shape the same way: the pieces are cut by the
// fill's region (a band for Horizontal and Vertical, a swept wedge for the radial
// methods), so a radial fill of a circle is a pie and a horizontal fill of a rounded bar
// keeps its round ends.
//
//   "circle"   the ellipse inscribed in the rectangle
//   "ring"     the same ellipse with the middle cut out (the band is 16 % of the smaller side)
//   "thinring" the same with a band of 7 % (an outline round something drawn under it)
//   "rounded"  the rectangle with round corners (radius kRoundedCornerRadius, at most
//              half the smaller side, so a thin bar has round ends)
//   "speaker"  a loudspeaker with two sound waves, fitted into a centred square
//   "frame"    the outline of "rounded" (the band is kFrameBand wide): a focus frame
//   "star"     a five-pointed star, point up, fitted into a centred square
//   pictures, each fitted into a centred square: "crown", "cup", "coin"; the
//   scored actions' icons "icon_give_bomb" (a lit bomb), "icon_evade_bomb" (a ball with
//   speed lines), "icon_push_character" (chevrons), "icon_collision_kill" (a burst),
//   "icon_jump_kill" (an arrow down onto a bar); the worlds' "world_sun", "world_wave",
//   "world_peak", "world_leaf"
// Any other name, and the empty one, is the whole rectangle.
#include "engine/core/Math.h"
#include "engine/ui/Widget.h"

#include <string_view>
#include <vector>

namespace Engine {

class Image;

/// A convex polygon, its corners counter-clockwise (y up).
using ConvexPiece = std::vector<Vec2>;

inline constexpr std::string_view kSpriteCircle = "circle";
inline constexpr std::string_view kSpriteRing = "ring";
inline constexpr std::string_view kSpriteThinRing = "thinring";
inline constexpr std::string_view kSpriteRounded = "rounded";
inline constexpr std::string_view kSpriteSpeaker = "speaker";
inline constexpr std::string_view kSpriteFrame = "frame";
inline constexpr std::string_view kSpriteStar = "star";
/// Width of the "frame" band in the widget's own units.
inline constexpr float kFrameBand = 6.0f;
inline constexpr std::string_view kSpriteCrown = "crown";
inline constexpr std::string_view kSpriteCup = "cup";
inline constexpr std::string_view kSpriteCoin = "coin";
inline constexpr std::string_view kSpriteBombIcon = "icon_give_bomb";
inline constexpr std::string_view kSpriteRunIcon = "icon_evade_bomb";
inline constexpr std::string_view kSpritePushIcon = "icon_push_character";
inline constexpr std::string_view kSpriteBurstIcon = "icon_collision_kill";
inline constexpr std::string_view kSpriteSlamIcon = "icon_jump_kill";
inline constexpr std::string_view kSpriteSun = "world_sun";
inline constexpr std::string_view kSpriteWave = "world_wave";
inline constexpr std::string_view kSpritePeak = "world_peak";
inline constexpr std::string_view kSpriteLeaf = "world_leaf";
/// Corner radius of "rounded" in the widget's own units.
inline constexpr float kRoundedCornerRadius = 18.0f;

/// The pieces of `sprite` over `rect`. `pixelsPerUnit` (> 0) sets how finely curves are
/// cut: about one corner per 3 pixels of arc, between 16 and 96 per full turn.
std::vector<ConvexPiece> SpritePieces(std::string_view sprite, const UiRect& rect, float pixelsPerUnit);

/// What a Filled `image` over `rect` shows of `pieces`: every piece cut to the fill's
/// region (amount, method, origin and direction as documented in Image.h). Nothing for
/// an amount of 0, the pieces unchanged for 1.
std::vector<ConvexPiece> FilledPart(const std::vector<ConvexPiece>& pieces, const UiRect& rect, const Image& image);

/// Area of a piece (positive for counter-clockwise corners).
float PieceArea(const ConvexPiece& piece);

} // namespace Engine
