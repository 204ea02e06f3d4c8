#include "engine/platform/AtomicFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Engine {

namespace {

// Writes everything or says why not; a short write is retried, as a pipe or a nearly
// full disk may take the bytes in parts.
std::string WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return std::strerror(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

} // namespace

std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    // Beside the target, so that the rename stays within one file system.
    const std::filesystem::path temporary =
        file.parent_path() / fmt::format(".{}.{}.tmp", file.filename().string(), ::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fmt::format("cannot write {}: {}", file.string(), std::strerror(errno));
    std::string problem = WriteAll(fd, bytes);
    // Delayed write errors (a full disk on some file systems) show only at the sync or
    // the close.
    if (problem.empty() && ::fsync(fd) != 0) problem = std::strerror(errno);
    if (::close(fd) != 0 && problem.empty()) problem = std::strerror(errno);
    if (problem.empty() && std::rename(temporary.c_str(), file.c_str()) != 0) problem = std::strerror(errno);
    if (problem.empty()) return {};
    ::unlink(temporary.c_str());
    return fmt::format("cannot write {}: {}", file.string(), problem);
}

} // namespace Engine
