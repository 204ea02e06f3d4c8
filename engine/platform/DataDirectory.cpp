/*
 * Picks the user's data folder from the environment and creates folders on request, reporting
 * failure as text instead of throwing filesystem errors.
 */
#include "engine/platform/DataDirectory.h"

#include <fmt/format.h>

#include <cstdlib>
#include <system_error>

namespace Engine {

std::filesystem::path DefaultDataDirectory() {
    // A variable that is set but empty counts as unset, which avoids a path relative to the
    // working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tumbledome";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tumbledome";
    return std::filesystem::path("tumbledome-data");
}

std::string EnsureDirectory(const std::filesystem::path& dir) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return {};
    std::filesystem::create_directories(dir, ec);
    if (ec) return fmt::format("cannot create data directory {}: {}", dir.string(), ec.message());
    // Checked again so that success is reported only when a directory really stands at the path.
    if (!std::filesystem::is_directory(dir, ec)) return fmt::format("data directory {} is not a directory", dir.string());
    return {};
}

} // namespace Engine
