#pragma once
// Reading the bytes of an authored file (tuning, arena, controllers, trees, names) with
// the checks every loader needs before it parses: readable, a plain file, of a sane size.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

/// Largest authored file accepted, in bytes. The shipped files are a few kilobytes; a
/// file of megabytes is a mistake (or an attack) that would only slow the start down.
inline constexpr std::size_t kMaxAuthoredFileBytes = std::size_t{1} << 20;

/// The whole content of `path`. Throws ContentError naming the file when it cannot be
/// read, is not a plain file, or is larger than kMaxAuthoredFileBytes.
std::string ReadAuthoredFile(const std::string& path);

/// The offset of the first byte of `text` that is not part of well-formed UTF-8 (no
/// overlong forms, no surrogates, nothing above U+10FFFF), or std::string_view::npos.
std::size_t FindInvalidUtf8(std::string_view text);

} // namespace Engine
