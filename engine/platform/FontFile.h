#pragma once
// Checking a font file before the interface library reads it: the library trusts the
// file's table directory and stops the program on one that does not hold.
#include <string>

namespace Engine {

/// Largest font file accepted, in bytes.
inline constexpr std::size_t kMaxFontFileBytes = std::size_t{64} << 20;

/// Why `path` cannot be used as the interface font, or an empty string when it can: it
/// must be readable, at most kMaxFontFileBytes, and a TrueType or OpenType font (or the
/// first font of a collection) whose table directory lies inside the file and holds the
/// tables text drawing needs (cmap, head, hhea, hmtx, maxp, and glyf with loca or CFF).
std::string FontFileProblem(const std::string& path);

/// The interface font: `wanted` when given, else $TUMBLEDOME_FONT, else the system's
/// DejaVu Sans; empty when none is found (the interface library's own font is used).
std::string FindFont(const std::string& wanted);

} // namespace Engine
