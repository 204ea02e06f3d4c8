/*
 * Picks a font file and checks, before it is used for drawing, that its table directory is sound.
 * FindFont only chooses a path; FontFileProblem reads the whole file into memory and passes it to
 * DirectoryProblem, which for a collection looks at the first font alone. An empty result means no
 * problem was found. The contents of the tables are not examined, only their presence and extent.
 */
#include "engine/platform/FontFile.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace Engine {

namespace {

// Where Debian's fonts-dejavu-core puts its sans face; other systems pass a font file.
const char* const kFontCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};

} // namespace

// The caller's path wins, then the environment, then the known places. The first two are returned
// without a look at the disk; an empty result means nothing was found.
std::string FindFont(const std::string& wanted) {
    if (!wanted.empty()) return wanted;
    if (const char* env = std::getenv("TUMBLEDOME_FONT"); env && *env) return env;
    std::error_code ec;
    for (const char* candidate : kFontCandidates) {
        if (std::filesystem::exists(candidate, ec)) return candidate;
    }
    return {};
}

namespace {

// Big-endian, as font files store numbers. The step through unsigned char stops a byte such as
// 0x80 from being sign-extended; the caller must make sure four bytes exist at `at`.
std::uint32_t Read32(const std::string& bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

std::uint32_t Read16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 8 |
           static_cast<unsigned char>(bytes[at + 1]);
}

// Packs four characters the way Read32 reads them, so tags compare as numbers: "cmap" becomes
// 0x636D6170.
constexpr std::uint32_t Tag(const char (&name)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(name[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(name[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(name[2])) << 8 | static_cast<unsigned char>(name[3]);
}

// The problem with the font whose offset table starts at `start`, or "".
std::string DirectoryProblem(const std::string& bytes, std::size_t start) {
    // The first test keeps the unsigned subtraction in the second from wrapping.
    if (start > bytes.size() || bytes.size() - start < 12) return "its table directory is cut short";
    const std::uint32_t version = Read32(bytes, start);
    if (version != 0x00010000u && version != Tag("true") && version != Tag("OTTO")) {
        return "not a TrueType or OpenType font";
    }
    const std::size_t tables = Read16(bytes, start + 4);
    // Each record takes 16 bytes after the 12-byte header, so 10 tables need 172 bytes from
    // `start`.
    if (tables == 0 || bytes.size() - start - 12 < tables * 16) return "its table directory is cut short";
    bool cmap = false, head = false, hhea = false, hmtx = false, maxp = false, glyf = false, loca = false, cff = false;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = start + 12 + i * 16;
        const std::uint32_t tag = Read32(bytes, record);
        // Held in 64 bits so that the sum below cannot wrap: in 32 bits, 0xFFFFFFF0 + 0x20 would
        // come out as 0x10 and pass. Offsets count from the start of the file, not from `start`.
        const std::uint64_t offset = Read32(bytes, record + 8);
        const std::uint64_t length = Read32(bytes, record + 12);
        if (offset + length > bytes.size()) {
            return fmt::format("its table {} lies past the end of the file",
                               std::string_view(bytes.data() + record, 4));
        }
        cmap = cmap || tag == Tag("cmap");
        head = head || tag == Tag("head");
        hhea = hhea || tag == Tag("hhea");
        hmtx = hmtx || tag == Tag("hmtx");
        maxp = maxp || tag == Tag("maxp");
        glyf = glyf || tag == Tag("glyf");
        loca = loca || tag == Tag("loca");
        cff = cff || tag == Tag("CFF ");
    }
    // Outlines come either as glyf with its index loca, or as CFF; one of the two forms is enough.
    if (!(cmap && head && hhea && hmtx && maxp && ((glyf && loca) || cff))) {
        return "it lacks a table that drawing text needs (cmap, head, hhea, hmtx, maxp, glyf and loca or CFF)";
    }
    return {};
}

} // namespace

std::string FontFileProblem(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return fmt::format("cannot be read ({})", std::strerror(errno));
    // Refused before opening, as opening a named pipe could block; the size limit likewise comes
    // before the buffer is allocated.
    if (!S_ISREG(info.st_mode)) return "cannot be read (not a plain file)";
    if (static_cast<unsigned long long>(info.st_size) > kMaxFontFileBytes) {
        return fmt::format("is {} bytes; a font may have at most {}", static_cast<long long>(info.st_size),
                           kMaxFontFileBytes);
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    // A file that shrank since the stat fails here, while an empty one reads fine and is reported
    // by DirectoryProblem as cut short.
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        return "cannot be read (read error)";
    }
    std::string problem;
    if (bytes.size() >= 12 && Read32(bytes, 0) == Tag("ttcf")) {
        problem = Read32(bytes, 8) == 0 ? "an empty font collection" : DirectoryProblem(bytes, Read32(bytes, 12));
    } else {
        problem = DirectoryProblem(bytes, 0);
    }
    return problem.empty() ? problem : "not a usable font: " + problem;
}

} // namespace Engine
