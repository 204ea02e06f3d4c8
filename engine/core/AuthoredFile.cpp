/*
 * Loads authored files whole under a size limit, and supplies text helpers for shortening messages
 * and checking encoding. ReadAuthoredFile returns the raw bytes or throws a ContentError carrying
 * the path; it does not check the encoding itself, which is FindInvalidUtf8's job. WithQuotesCut
 * relies on Excerpt twice, for each quoted part and then for the whole message. All limits and
 * offsets count bytes, not characters.
 */
#include "engine/core/AuthoredFile.h"

#include "engine/core/ContentError.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace Engine {

std::string ReadAuthoredFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        throw ContentError(path, "", fmt::format("cannot be read ({})", std::strerror(errno)));
    }
    // Checked before opening, since opening a named pipe could wait for a writer and its size says
    // nothing about its content.
    if (!S_ISREG(info.st_mode)) throw ContentError(path, "", "cannot be read (not a plain file)");
    if (static_cast<unsigned long long>(info.st_size) > kMaxAuthoredFileBytes) {
        throw ContentError(path, "",
                           fmt::format("is {} bytes; an authored file may have at most {} bytes",
                                       static_cast<long long>(info.st_size), kMaxAuthoredFileBytes));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path, "", fmt::format("cannot be read ({})", std::strerror(errno)));
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    // Read one byte past the limit at most: a file that grew after the stat is still refused.
    char buffer[16384];
    // A short final read sets the fail state yet still delivers bytes, so gcount is tested too: a
    // 20000-byte file comes as 16384 and then 3616.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxAuthoredFileBytes) {
            throw ContentError(
                path, "",
                fmt::format("is more than {} bytes; an authored file may have no more", kMaxAuthoredFileBytes));
        }
    }
    // End of file and a read error both end the loop; only the bad state tells them apart.
    if (in.bad()) throw ContentError(path, "", "cannot be read (read error)");
    return text;
}

std::string Excerpt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    // Back up to the start of a UTF-8 character rather than split it: with three-byte characters
    // and a limit of 4, the cut moves to 3. The dots come on top of the limit.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "...";
}

std::string WithQuotesCut(std::string_view text) {
    constexpr std::size_t kMaxMessageBytes = 400;
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('"', at);
        // When no opening quote is found the second search is skipped, because npos + 1 wraps to 0
        // and would search from the start.
        const std::size_t close = open == std::string_view::npos ? open : text.find('"', open + 1);
        // Without a complete pair the rest is copied whole, and only the final cut shortens it.
        if (close == std::string_view::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open + 1 - at);
        out += Excerpt(text.substr(open + 1, close - open - 1));
        out += '"';
        at = close + 1;
    }
    return Excerpt(out, kMaxMessageBytes);
}

// Returns the offset where the first bad sequence starts, not the offending byte within it, or
// npos when the text is valid or empty.
std::size_t FindInvalidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80;  // bounds of the second byte, which rule out overlong
        unsigned char high = 0xBF; // forms, surrogates and code points past U+10FFFF
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            // A stray continuation byte, or a lead that could only begin an overlong form or a
            // code point out of range.
            return i;
        }
        // A sequence cut off by the end of the text is invalid; this test also keeps the reads
        // below in bounds.
        if (size - i < length) return i;
        if (bytes[i + 1] < low || bytes[i + 1] > high) return i;
        for (std::size_t k = 2; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) return i;
        }
        i += length;
    }
    return std::string_view::npos;
}

} // namespace Engine
