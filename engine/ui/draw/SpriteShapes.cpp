/*
 * Turns a sprite name and a rectangle into convex polygons, and cuts such polygons down for partly
 * filled images. SpritePieces chooses a builder by name and falls back on a plain rectangle; the
 * builders return one piece or append several to the caller's list. FilledPart then takes that
 * list with the same rectangle, expresses the image's fill settings as half-planes or a wedge, and
 * clips each piece against them. Curves get their corner count from pixelsPerUnit, so it affects
 * smoothness and not size. Angles are in radians with y up, and nothing is remembered between
 * calls.
 */
#include "engine/ui/draw/SpriteShapes.h"

#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float kPi = 3.14159265359f;
constexpr float kTau = 2.0f * kPi;
constexpr float kRingBand = 0.16f; // of the smaller side
constexpr float kThinRingBand = 0.07f;

// Unit vector at an angle measured counter-clockwise from the +x axis, so a quarter turn points
// up.
Vec2 Direction(float angle) { return {std::cos(angle), std::sin(angle)}; }

// Positive when b lies counter-clockwise of a; PieceArea gets its sign from this.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

/// Corners for an arc of `turns` (fraction of a full turn) of radius `radiusUnits`.
int ArcSegments(float radiusUnits, float turns, float pixelsPerUnit) {
    // The floors keep a negative radius or a zero scale from producing a negative count; such
    // input ends up at the minimum number of corners.
    const float pixels = std::max(radiusUnits, 0.0f) * std::max(pixelsPerUnit, 1e-3f);
    // About one corner per 3 pixels of circumference, within 16 to 96 for a full turn. A radius of
    // 20 units at 1 pixel per unit is 125.7 pixels round, which gives 42.
    const int full = std::clamp(static_cast<int>(std::ceil(kTau * pixels / 3.0f)), 16, 96);
    // The arc takes its share of the full turn, rounded up: a quarter of 42 is 10.5, so 11. At
    // least 2 are returned, so callers can divide by the result.
    return std::max(2, static_cast<int>(std::ceil(static_cast<float>(full) * turns)));
}

ConvexPiece Rectangle(const UiRect& r) { return {r.min, {r.Max().x, r.min.y}, r.Max(), {r.min.x, r.Max().y}}; }

// Corners run counter-clockwise from the rightmost point, and the first one is not repeated at the
// end. The larger radius sets the count, so a long flat ellipse stays smooth along its long axis.
ConvexPiece Ellipse(Vec2 centre, Vec2 radii, float pixelsPerUnit) {
    const int n = ArcSegments(std::max(radii.x, radii.y), 1.0f, pixelsPerUnit);
    ConvexPiece piece;
    piece.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        piece.push_back(centre + radii * Direction(kTau * static_cast<float>(i) / static_cast<float>(n)));
    return piece;
}

/// Quads between two ellipses from angle `from` to `to` (counter-clockwise).
void Band(std::vector<ConvexPiece>& out, Vec2 centre, Vec2 inner, Vec2 outer, float from, float to,
          float pixelsPerUnit) {
    // The larger outer radius decides the count. `to` has to be greater than `from` for the quads
    // to come out counter-clockwise.
    const int n = ArcSegments(std::max(outer.x, outer.y), (to - from) / kTau, pixelsPerUnit);
    for (int i = 0; i < n; ++i) {
        const Vec2 a = Direction(from + (to - from) * static_cast<float>(i) / static_cast<float>(n));
        // The end of one quad is computed with the same expression as the start of the next, so
        // neighbours share an edge exactly and leave no gap.
        const Vec2 b = Direction(from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(n));
        // With an inner radius of zero the first and last corners coincide and the quad is in
        // effect a triangle, which is how the cup gets its solid bowl.
        out.push_back({centre + inner * a, centre + outer * a, centre + outer * b, centre + inner * b});
    }
}

ConvexPiece RoundedCorners(const UiRect& r, float radius, int n);

ConvexPiece Rounded(const UiRect& r, float pixelsPerUnit) {
    // Limited to half of each side so that opposite arcs can meet but not cross: a bar 40 high
    // gets a radius of at most 20.
    const float radius = std::min({kRoundedCornerRadius, r.size.x * 0.5f, r.size.y * 0.5f});
    if (radius <= 0.0f) return Rectangle(r);
    return RoundedCorners(r, radius, ArcSegments(radius, 0.25f, pixelsPerUnit));
}

/// The outline of "rounded": quads between it and the same shape inset by the band, both
/// cut with the same corners so that they pair up.
void Frame(std::vector<ConvexPiece>& out, const UiRect& r, float pixelsPerUnit) {
    const float band = std::min({kFrameBand, r.size.x * 0.5f, r.size.y * 0.5f});
    // The radius stays at least one unit above the band, so the inset shape below keeps a corner
    // radius of 1 or more. With a radius of zero, RoundedCorners would merge each inner arc into a
    // single point and the outlines would no longer pair up.
    const float radius = std::max(band + 1.0f, std::min({kRoundedCornerRadius, r.size.x * 0.5f, r.size.y * 0.5f}));
    if (band <= 0.0f) return;
    // One count, taken from the outer radius, serves both outlines; separate counts would break
    // the pairing by index.
    const int n = ArcSegments(radius, 0.25f, pixelsPerUnit);
    const UiRect inset{r.min + Vec2{band}, r.size - Vec2{2.0f * band}};
    const ConvexPiece outer = RoundedCorners(r, radius, n);
    const ConvexPiece inner = RoundedCorners(inset, radius - band, n);
    // Merging of coincident points depends on rounding, so the two outlines can differ in length.
    // Indexing them together would then be wrong, and the solid outer shape is used instead.
    if (outer.size() != inner.size()) {
        out.push_back(outer);
        return;
    }
    for (std::size_t i = 0; i < outer.size(); ++i) {
        const std::size_t j = (i + 1) % outer.size();
        ConvexPiece quad{inner[i], outer[i], outer[j], inner[j]};
        // Quads without area, where neighbouring points practically coincide, are left out.
        if (PieceArea(quad) > 1e-6f) out.push_back(std::move(quad));
    }
}

// Fits the shorter side, so the star is centred and not stretched: a 100 by 60 rectangle gives an
// outer radius of 30 and an inner one of 12.6.
void Star(std::vector<ConvexPiece>& out, const UiRect& r) {
    const float outerRadius = std::min(r.size.x, r.size.y) * 0.5f;
    const float innerRadius = outerRadius * 0.42f;
    const Vec2 c = r.Center();
    ConvexPiece middle;
    for (int i = 0; i < 5; ++i) {
        // The first tip points straight up and the others follow every 72 degrees; the notches lie
        // 36 degrees to either side of a tip.
        const float tip = kTau * 0.25f + kTau * static_cast<float>(i) / 5.0f;
        const float half = kTau / 10.0f;
        // Only the notch after each tip is added, since the one before it belongs to the previous
        // tip. Five passes thus give the pentagon's five corners in order.
        middle.push_back(c + innerRadius * Direction(tip + half));
        out.push_back({c + innerRadius * Direction(tip - half), c + outerRadius * Direction(tip),
                       c + innerRadius * Direction(tip + half)});
    }
    out.push_back(std::move(middle));
}

// Walks the four corner arcs in turn with n + 1 points each; the straight sides are simply the
// steps from one arc's last point to the next arc's first. `n` must be at least 1, as it divides
// the angle. For a 100 by 40 bar with radius 20 and n = 11, the arcs meet at the left and right
// ends, so 48 points become 46.
ConvexPiece RoundedCorners(const UiRect& r, float radius, int n) {
    const Vec2 lo = r.min + Vec2{radius}, hi = r.Max() - Vec2{radius};
    const Vec2 centres[4] = {{hi.x, lo.y}, hi, {lo.x, hi.y}, lo}; // lower-right first, counter-clockwise
    ConvexPiece piece;
    piece.reserve(static_cast<std::size_t>(4 * (n + 1)));
    for (int corner = 0; corner < 4; ++corner) {
        // The arcs start at -90, 0, 90 and 180 degrees, matching the order of the centres.
        const float start = -0.25f * kTau + 0.25f * kTau * static_cast<float>(corner);
        for (int i = 0; i <= n; ++i) {
            const Vec2 p = centres[corner] +
                           radius * Direction(start + 0.25f * kTau * static_cast<float>(i) / static_cast<float>(n));
            // A bar exactly twice the radius high has its arcs meet: keep one of the two corners.
            if (piece.empty() || glm::distance(piece.back(), p) > 1e-4f) piece.push_back(p);
        }
    }
    // The loop compares each point only with the one before it. In a tall bar the last arc ends
    // where the first began, at the bottom middle, and that repeat is removed here.
    if (piece.size() > 1 && glm::distance(piece.front(), piece.back()) <= 1e-4f) piece.pop_back();
    return piece;
}

void Speaker(std::vector<ConvexPiece>& out, const UiRect& r, float pixelsPerUnit) {
    const float side = std::min(r.size.x, r.size.y);
    const Vec2 o = r.Center() - Vec2{side * 0.5f};
    auto at = [&](float x, float y) { return o + Vec2{x, y} * side; };
    out.push_back({at(0.08f, 0.36f), at(0.28f, 0.36f), at(0.28f, 0.64f), at(0.08f, 0.64f)}); // box
    // The cone's left edge runs from 0.36 to 0.64 like the box's right edge, so the two join
    // without a step.
    out.push_back({at(0.28f, 0.36f), at(0.52f, 0.14f), at(0.52f, 0.86f), at(0.28f, 0.64f)}); // cone
    // Both sound waves are arcs around the middle of the cone's wide end, with a gap from 0.21 to
    // 0.29 of the side between them.
    const Vec2 c = at(0.52f, 0.5f);
    const float spread = kTau / 8.0f; // 45 degrees either side
    Band(out, c, Vec2{0.13f * side}, Vec2{0.21f * side}, -spread, spread, pixelsPerUnit);
    Band(out, c, Vec2{0.29f * side}, Vec2{0.37f * side}, -spread, spread, pixelsPerUnit);
}

// --- pictures --------------------------------------------------------------------------
// Small emblems fitted into a centred square, in that square's 0..1 units (y up); each
// piece is convex and counter-clockwise.

struct Square {
    // Lower-left corner of the square.
    Vec2 origin{0.0f};
    float side = 0.0f;
    Vec2 operator()(float x, float y) const { return origin + Vec2{x, y} * side; }
};

// A 200 by 100 rectangle at the origin gives a side of 100 starting at (50, 0), so pictures keep
// their proportions in wide or tall rectangles.
Square FitSquare(const UiRect& r) {
    const float side = std::min(r.size.x, r.size.y);
    return {r.Center() - Vec2{side * 0.5f}, side};
}

/// A five-pointed star: the middle pentagon and a triangle on each of its sides.
void StarPieces(std::vector<ConvexPiece>& out, Vec2 centre, float outer, float inner) {
    Vec2 tips[5], notches[5];
    for (int i = 0; i < 5; ++i) {
        tips[i] = centre + outer * Direction(kPi * 0.5f + kTau * static_cast<float>(i) / 5.0f);
        // Each notch sits half a step, 36 degrees, past the tip of the same index: tip 0 is at 90
        // degrees and notch 0 at 126.
        notches[i] = centre + inner * Direction(kPi * 0.5f + kTau * (static_cast<float>(i) + 0.5f) / 5.0f);
    }
    out.push_back({notches[0], notches[1], notches[2], notches[3], notches[4]});
    for (int i = 0; i < 5; ++i) out.push_back({notches[(i + 4) % 5], notches[i], tips[i]});
}

/// A thick straight stroke from `a` to `b`.
ConvexPiece Stroke(Vec2 a, Vec2 b, float width) {
    // The ends are cut square at `a` and `b`, and half the width lies on each side of the line
    // between them.
    const Vec2 along = glm::normalize(b - a);
    const Vec2 side = Vec2{-along.y, along.x} * (width * 0.5f);
    return {a - side, b - side, b + side, a + side};
}

// Appends the named emblem and returns true, or returns false with `out` untouched, which
// SpritePieces relies on to add its fallback. Lengths such as radii and stroke widths must be
// multiplied by `s`, whereas points go through `at`.
bool Picture(std::string_view sprite, const UiRect& r, float pixelsPerUnit, std::vector<ConvexPiece>& out) {
    const Square at = FitSquare(r);
    const float s = at.side;
    if (sprite == kSpriteCrown) {
        out.push_back({at(0.14f, 0.22f), at(0.86f, 0.22f), at(0.86f, 0.40f), at(0.14f, 0.40f)});
        out.push_back({at(0.14f, 0.40f), at(0.38f, 0.40f), at(0.10f, 0.80f)});
        out.push_back({at(0.34f, 0.40f), at(0.66f, 0.40f), at(0.50f, 0.86f)});
        out.push_back({at(0.62f, 0.40f), at(0.86f, 0.40f), at(0.90f, 0.80f)});
        out.push_back(Ellipse(at(0.10f, 0.82f), Vec2{0.06f * s}, pixelsPerUnit));
        out.push_back(Ellipse(at(0.50f, 0.88f), Vec2{0.06f * s}, pixelsPerUnit));
        out.push_back(Ellipse(at(0.90f, 0.82f), Vec2{0.06f * s}, pixelsPerUnit));
    } else if (sprite == kSpriteCup) {
        out.push_back({at(0.24f, 0.86f), at(0.30f, 0.58f), at(0.70f, 0.58f), at(0.76f, 0.86f)});
        // The lower half of an ellipse closes the bowl: its radius of 0.20 matches the flat edge
        // above, from 0.30 to 0.70, and its bottom at 0.40 overlaps the stem, which reaches up to
        // 0.42.
        Band(out, at(0.5f, 0.58f), Vec2{0.0f}, Vec2{0.20f * s, 0.18f * s}, kPi, kTau, pixelsPerUnit);
        Band(out, at(0.24f, 0.70f), Vec2{0.07f * s}, Vec2{0.13f * s}, kPi * 0.5f, kPi * 1.5f, pixelsPerUnit);
        Band(out, at(0.76f, 0.70f), Vec2{0.07f * s}, Vec2{0.13f * s}, -kPi * 0.5f, kPi * 0.5f, pixelsPerUnit);
        out.push_back({at(0.45f, 0.26f), at(0.55f, 0.26f), at(0.55f, 0.42f), at(0.45f, 0.42f)});
        out.push_back({at(0.30f, 0.12f), at(0.70f, 0.12f), at(0.66f, 0.26f), at(0.34f, 0.26f)});
    } else if (sprite == kSpriteCoin) {
        Band(out, at(0.5f, 0.5f), Vec2{0.34f * s}, Vec2{0.46f * s}, 0.0f, kTau, pixelsPerUnit);
        out.push_back({at(0.44f, 0.28f), at(0.56f, 0.28f), at(0.56f, 0.72f), at(0.44f, 0.72f)});
    } else if (sprite == kSpriteBombIcon) {
        out.push_back(Ellipse(at(0.45f, 0.40f), Vec2{0.32f * s}, pixelsPerUnit));
        out.push_back(Stroke(at(0.62f, 0.66f), at(0.78f, 0.86f), 0.10f * s));
        StarPieces(out, at(0.84f, 0.90f), 0.12f * s, 0.05f * s);
    } else if (sprite == kSpriteRunIcon) {
        // Three speed lines behind a rolling ball: the bomb left behind.
        out.push_back(Ellipse(at(0.66f, 0.5f), Vec2{0.24f * s}, pixelsPerUnit));
        out.push_back(Stroke(at(0.06f, 0.70f), at(0.36f, 0.70f), 0.08f * s));
        out.push_back(Stroke(at(0.02f, 0.50f), at(0.36f, 0.50f), 0.08f * s));
        out.push_back(Stroke(at(0.06f, 0.30f), at(0.36f, 0.30f), 0.08f * s));
    } else if (sprite == kSpritePushIcon) {
        // Two chevrons pointing right.
        for (float x : {0.12f, 0.44f}) {
            out.push_back(Stroke(at(x, 0.86f), at(x + 0.36f, 0.5f), 0.16f * s));
            out.push_back(Stroke(at(x + 0.36f, 0.5f), at(x, 0.14f), 0.16f * s));
        }
    } else if (sprite == kSpriteBurstIcon) {
        StarPieces(out, at(0.5f, 0.5f), 0.48f * s, 0.28f * s);
        StarPieces(out, at(0.5f, 0.5f), 0.30f * s, 0.14f * s);
    } else if (sprite == kSpriteSlamIcon) {
        // An arrow coming down onto a bar.
        out.push_back({at(0.40f, 0.90f), at(0.40f, 0.50f), at(0.60f, 0.50f), at(0.60f, 0.90f)});
        // The head starts at 0.52, slightly above the shaft's end at 0.50, so no seam shows; its
        // point stops at 0.22, clear of the bar's top at 0.16.
        out.push_back({at(0.20f, 0.52f), at(0.50f, 0.22f), at(0.80f, 0.52f)});
        out.push_back({at(0.10f, 0.06f), at(0.90f, 0.06f), at(0.90f, 0.16f), at(0.10f, 0.16f)});
    } else if (sprite == kSpriteSun) {
        out.push_back(Ellipse(at(0.5f, 0.5f), Vec2{0.24f * s}, pixelsPerUnit));
        for (int i = 0; i < 8; ++i) {
            const Vec2 d = Direction(kTau * static_cast<float>(i) / 8.0f);
            out.push_back(Stroke(at(0.5f, 0.5f) + d * (0.32f * s), at(0.5f, 0.5f) + d * (0.46f * s), 0.07f * s));
        }
    } else if (sprite == kSpriteWave) {
        for (float y : {0.30f, 0.56f}) {
            Band(out, at(0.28f, y), Vec2{0.10f * s}, Vec2{0.20f * s}, 0.0f, kPi, pixelsPerUnit);
            Band(out, at(0.68f, y), Vec2{0.10f * s}, Vec2{0.20f * s}, kPi, kTau, pixelsPerUnit);
        }
    } else if (sprite == kSpritePeak) {
        out.push_back({at(0.02f, 0.14f), at(0.60f, 0.14f), at(0.34f, 0.80f)});
        out.push_back({at(0.40f, 0.14f), at(0.98f, 0.14f), at(0.70f, 0.62f)});
    } else if (sprite == kSpriteLeaf) {
        out.push_back(Ellipse(at(0.56f, 0.56f), Vec2{0.22f * s, 0.36f * s}, pixelsPerUnit));
        // The stem's upper end lies inside the leaf's ellipse, so the two pieces join.
        out.push_back(Stroke(at(0.20f, 0.10f), at(0.50f, 0.40f), 0.06f * s));
    } else {
        return false;
    }
    return true;
}

// --- clipping ------------------------------------------------------------------------

/// The part of `piece` where dot(p - at, normal) >= 0 (one Sutherland-Hodgman pass).
ConvexPiece ClipHalfPlane(const ConvexPiece& piece, Vec2 at, Vec2 normal) {
    ConvexPiece out;
    const std::size_t n = piece.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = piece[i], b = piece[(i + 1) % n];
        const float da = glm::dot(a - at, normal), db = glm::dot(b - at, normal);
        // Corners on the line count as inside. The result keeps the order of the input, and an
        // empty piece gives an empty result.
        if (da >= 0.0f) out.push_back(a);
        // The edge crosses the line where the distance reaches zero: with da = 3 and db = -1 that
        // is 3/4 of the way from a to b. The divisor cannot be zero here, because exactly one of
        // the two distances is negative.
        if ((da >= 0.0f) != (db >= 0.0f)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

// The side that `normal` points to is kept; `at` is any point on the border. The normal's length
// does not matter for the cut, as only signs and ratios of distances are used.
struct HalfPlane {
    Vec2 at;
    Vec2 normal;
};

// Keeps what lies inside all the planes at once. Results are added to `out` without clearing it,
// which lets ClipWedge collect several wedges in one list.
void ClipAll(const std::vector<ConvexPiece>& pieces, const std::vector<HalfPlane>& planes,
             std::vector<ConvexPiece>& out) {
    for (const ConvexPiece& piece : pieces) {
        ConvexPiece cut = piece;
        for (const HalfPlane& plane : planes) {
            cut = ClipHalfPlane(cut, plane.at, plane.normal);
            if (cut.size() < 3) break;
        }
        // A piece that only touches the border with one corner comes back as three coincident
        // points, so the corner count alone is not enough and the area is tested too.
        if (cut.size() >= 3 && PieceArea(cut) > 1e-6f) out.push_back(std::move(cut));
    }
}

/// Cuts to the wedge swept from `start` by `sweep` radians around `centre` (positive
/// sweeps counter-clockwise). A wedge up to half a turn is two half-planes; a larger one
/// is cut in two.
void ClipWedge(const std::vector<ConvexPiece>& pieces, Vec2 centre, float start, float sweep,
               std::vector<ConvexPiece>& out) {
    // A negative sweep is turned into the same range read upwards: a start of 90 degrees with a
    // sweep of -90 becomes 0 to 90.
    float from = sweep >= 0.0f ? start : start + sweep;
    const float to = from + std::abs(sweep);
    // Two half-planes can only describe a wedge of up to half a turn, so 270 degrees is cut as 180
    // and then 90. The small tolerance prevents an extra sliver from rounding, and a zero sweep
    // yields nothing.
    while (from < to - 1e-6f) {
        const float end = std::min(to, from + kPi);
        const Vec2 a = Direction(from), b = Direction(end);
        // Left of the ray at `from`, right of the ray at `end`.
        ClipAll(pieces, {{centre, {-a.y, a.x}}, {centre, {b.y, -b.x}}}, out);
        from = end;
    }
}

} // namespace

// Shoelace sum over the closed outline: positive for counter-clockwise corners, negative for
// clockwise ones and zero for an empty piece. The tests against a small positive limit therefore
// depend on the winding as well as the size.
float PieceArea(const ConvexPiece& piece) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < piece.size(); ++i) twice += Cross(piece[i], piece[(i + 1) % piece.size()]);
    return twice * 0.5f;
}

std::vector<ConvexPiece> SpritePieces(std::string_view sprite, const UiRect& rect, float pixelsPerUnit) {
    std::vector<ConvexPiece> pieces;
    const Vec2 radii = rect.size * 0.5f;
    if (sprite == kSpriteCircle) {
        pieces.push_back(Ellipse(rect.Center(), radii, pixelsPerUnit));
    } else if (sprite == kSpriteRing || sprite == kSpriteThinRing) {
        // The same width is taken from both radii. A 200 by 100 rectangle with the 0.16 band loses
        // 16 units, so radii of 100 and 50 leave a hole of 84 and 34.
        const float band = (sprite == kSpriteRing ? kRingBand : kThinRingBand) * std::min(rect.size.x, rect.size.y);
        Band(pieces, rect.Center(), glm::max(radii - Vec2{band}, Vec2{0.0f}), radii, 0.0f, kTau, pixelsPerUnit);
    } else if (sprite == kSpriteRounded) {
        pieces.push_back(Rounded(rect, pixelsPerUnit));
    } else if (sprite == kSpriteSpeaker) {
        Speaker(pieces, rect, pixelsPerUnit);
    } else if (sprite == kSpriteFrame) {
        Frame(pieces, rect, pixelsPerUnit);
    } else if (sprite == kSpriteStar) {
        // Tried last because Picture reports whether it knows the name; an unknown name fills the
        // whole rectangle.
        Star(pieces, rect);
    } else if (!Picture(sprite, rect, pixelsPerUnit, pieces)) {
        pieces.push_back(Rectangle(rect));
    }
    return pieces;
}

std::vector<ConvexPiece> FilledPart(const std::vector<ConvexPiece>& pieces, const UiRect& rect, const Image& image) {
    const float amount = image.FillAmount();
    // A full image skips clipping and keeps its pieces exactly as they were built.
    if (amount >= 1.0f) return pieces;
    std::vector<ConvexPiece> out;
    if (amount <= 0.0f) return out;
    // Wraps any integer into 0..3, negative ones included: -1 becomes 3 and 5 becomes 1. The
    // corner and edge tables below are indexed with it.
    const int origin = ((image.FillOrigin() % 4) + 4) % 4;
    const Vec2 lo = rect.min, hi = rect.Max();
    // Clockwise on screen is a falling angle with y up.
    const float turn = image.FillClockwise() ? -1.0f : 1.0f;
    switch (image.FillMethod()) {
    case ImageFillMethod::Horizontal:
        // Odd origins fill from the right, even ones from the left. For x from 0 to 200 and an
        // amount of 0.25, that keeps x >= 150 or x <= 50. The y of the border point is irrelevant,
        // as the normal has no y part.
        if (origin % 2 == 1)
            ClipAll(pieces, {{{hi.x - rect.size.x * amount, 0.0f}, {1.0f, 0.0f}}}, out);
        else
            ClipAll(pieces, {{{lo.x + rect.size.x * amount, 0.0f}, {-1.0f, 0.0f}}}, out);
        break;
    case ImageFillMethod::Vertical:
        // The same scheme upright: even origins fill from the bottom, odd ones from the top.
        if (origin % 2 == 1)
            ClipAll(pieces, {{{0.0f, hi.y - rect.size.y * amount}, {0.0f, 1.0f}}}, out);
        else
            ClipAll(pieces, {{{0.0f, lo.y + rect.size.y * amount}, {0.0f, -1.0f}}}, out);
        break;
    case ImageFillMethod::Radial90: {
        // Around the origin corner (0 lower-left, then clockwise), over the quarter turn
        // that spans the rectangle.
        const Vec2 corners[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
        const float inward = 0.125f * kTau - 0.25f * kTau * static_cast<float>(origin); // towards the middle
        // The sweep begins 45 degrees to one side of the inward diagonal. From the lower-left
        // corner clockwise that is straight up, and an amount of 0.5 sweeps down from 90 to 45
        // degrees. The amount measures angle, not area, so in a rectangle that isn't square half
        // the amount does not cover half the surface.
        ClipWedge(pieces, corners[origin], inward - turn * 0.125f * kTau, turn * amount * 0.25f * kTau, out);
        break;
    }
    case ImageFillMethod::Radial180: {
        // Around the middle of the origin edge (0 bottom, 1 left, 2 top, 3 right).
        const Vec2 edges[4] = {
            {rect.Center().x, lo.y}, {lo.x, rect.Center().y}, {rect.Center().x, hi.y}, {hi.x, rect.Center().y}};
        // Points from the edge to the middle: 90 degrees for the bottom, then a quarter turn less
        // for each following origin.
        const float inward = 0.25f * kTau - 0.25f * kTau * static_cast<float>(origin);
        // Clockwise from the bottom edge starts at 180 degrees, so an amount of 0.5 sweeps to 90
        // and shows the left half.
        ClipWedge(pieces, edges[origin], inward - turn * 0.25f * kTau, turn * amount * 0.5f * kTau, out);
        break;
    }
    case ImageFillMethod::Radial360: {
        // Around the middle, from the origin edge (0 bottom, 1 left, 2 top, 3 right).
        const float towardsEdge = -0.25f * kTau - 0.25f * kTau * static_cast<float>(origin);
        // Clockwise from the top with an amount of 0.75 sweeps 270 degrees, which ClipWedge
        // handles as two wedges, leaving the upper-left quarter empty. Pieces crossing the
        // boundary between the wedges come out split.
        ClipWedge(pieces, rect.Center(), towardsEdge, turn * amount * kTau, out);
        break;
    }
    }
    return out;
}

} // namespace Engine
