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

/// Longest excerpt of an authored file a message echoes: a value, a key or a name can be
/// as long as the file.
inline constexpr std::size_t kMaxExcerptBytes = 48;

/// `text` when it has at most `limit` bytes, else its start (never splitting a UTF-8
/// sequence) followed by "...".
std::string Excerpt(std::string_view text, std::size_t limit = kMaxExcerptBytes);

/// `text` with every quoted part ("...") cut to an excerpt, and the whole cut to a few
/// lines' worth, for messages built around quoted pieces of a file.
std::string WithQuotesCut(std::string_view text);

/// The offset of the first byte of `text` that is not part of well-formed UTF-8 (no
/// overlong forms, no surrogates, nothing above U+10FFFF), or std::string_view::npos.
std::size_t FindInvalidUtf8(std::string_view text);

} // namespace Engine
