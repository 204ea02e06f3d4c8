#pragma once
// The interface's fonts in ImGui's atlas: the plain font, and copies of it whose glyphs
// carry the thin dark rim of light text baked around them. Light text then costs one draw
// of its glyphs instead of one per copy of a rim drawn around it (a software rasteriser
// blends every pixel of every copy). The rimmed copies lay text out exactly like the plain
// font (the same file, size and advances); only each glyph's quad is wider by the rim.
// The atlas's white ink becomes the text's colour and its dark rim stays dark, since ImGui
// multiplies the texture by the vertex colour.
//
// Three copies, because the rim's width follows the text's size (a twenty-second of it) but
// never goes under a pixel: small text takes the copy whose rim is relatively wider.
//
//   // the window, before the renderer's first frame uploads the atlas:
//   Engine::TextFonts::Add(*io.Fonts, fontFile, 32.0f);   // fontFile empty: ImGui's own
//   // the interface drawer, for each light label:
//   if (const ImFont* rimmed = Engine::TextFonts::Rimmed(*io.Fonts, size)) ...
#include <span>
#include <string>
#include <utility>

struct ImFont;
struct ImFontAtlas;

namespace Engine {

namespace TextFonts {

/// Adds the plain font (the first of the atlas, ImGui's default) from `file` (ImGui's own
/// font when empty) at `pixels`, and its rimmed copies, then builds the atlas and bakes
/// the rims into its RGBA texture. Returns false when the file gives no font (nothing is
/// added then). Call once, on an empty atlas, before the atlas's texture is uploaded.
bool Add(ImFontAtlas& atlas, const std::string& file, float pixels);

/// The rimmed copy to draw light text of `size` pixels with, or null when the atlas has
/// none (the caller then draws the rim itself).
const ImFont* Rimmed(const ImFontAtlas& atlas, float size);

/// Width of the rim around text of `size` pixels: a twenty-second of it, 1 to 3 pixels.
float RimWidth(float size);

/// The character ranges (first, last, inclusive) the atlas holds from a font file: Latin
/// with its supplements for the shipped languages (Polish and Turkish letters among
/// them) and the general punctuation (typographic quotes, dashes, the narrow no-break
/// space of French numbers). ImGui's own font holds Latin-1 only.
std::span<const std::pair<char32_t, char32_t>> CharacterRanges();

} // namespace TextFonts

} // namespace Engine
