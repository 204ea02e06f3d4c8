/*
 * Finds the user's data folder from the environment, creates it when missing and locks it against
 * a second game. Take does not create the folder, so EnsureDirectory has to come first on a fresh
 * system. The lock lives as long as the open descriptor in fd_, which a later successful Take
 * replaces and the destructor closes.
 */
#include "engine/platform/DataDirectory.h"

#include <fmt/format.h>
#include <sys/file.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace Engine {

std::optional<std::filesystem::path> DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tumbledome";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tumbledome";
    return std::nullopt;
}

std::string EnsureDirectory(const std::filesystem::path& dir) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return {};
    std::filesystem::create_directories(dir, ec);
    if (ec) return fmt::format("cannot create data directory {}: {}", dir.string(), ec.message());
    if (!std::filesystem::is_directory(dir, ec))
        return fmt::format("data directory {} is not a directory", dir.string());
    return {};
}

DataDirectoryLock::Outcome DataDirectoryLock::Take(const std::filesystem::path& dir, long& holder,
                                                   std::string& problem) {
    holder = 0;
    const std::filesystem::path file = dir / kFileName;
    // Opened without O_TRUNC, since the file may hold the id of a running holder, which is read
    // below. O_CLOEXEC keeps a program started by the game from inheriting the lock.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = fmt::format("cannot make the lock file {}: {}", file.string(), std::strerror(errno));
        return Outcome::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because pread and close may overwrite errno.
        const int error = errno;
        char text[32] = {};
        const ssize_t length = ::pread(fd, text, sizeof text - 1, 0);
        // Reading at most 31 of 32 zeroed bytes keeps the text terminated; "4242\n" gives 4242,
        // and an empty file leaves holder at 0.
        if (length > 0) holder = std::strtol(text, nullptr, 10);
        ::close(fd);
        if (error == EWOULDBLOCK) return Outcome::HeldElsewhere;
        problem = fmt::format("cannot lock {}: {}", file.string(), std::strerror(error));
        return Outcome::Unavailable;
    }
    // The holder's process id, for the message the next game shows.
    const std::string pid = fmt::format("{}\n", static_cast<long>(::getpid()));
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The lock holds all the same; only the message of a second game loses the id.
    }
    // The earlier lock goes only once the new one is held, so a failed Take leaves it in place.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return Outcome::Held;
}

DataDirectoryLock::~DataDirectoryLock() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace Engine
