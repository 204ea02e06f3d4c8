#pragma once
// Where the game keeps the user's data: preferences, analytics events, logs.
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

/// `$XDG_DATA_HOME/tumbledome`, else `$HOME/.local/share/tumbledome`; nothing when
/// neither is set (the caller asks for a folder: a save made in whatever folder the game
/// was started from would be lost the next time it starts elsewhere).
std::optional<std::filesystem::path> DefaultDataDirectory();

/// Creates `dir` (and parents) when missing. Returns an empty string on success,
/// otherwise a message naming the directory and the reason.
std::string EnsureDirectory(const std::filesystem::path& dir);

/// The data directory held by this process for as long as the object lives, so that a
/// second game started on the same folder does not play against the first one's save.
/// The lock is an advisory lock on "tumbledome.lock" in the folder, which the system
/// releases when the process ends however it ends (a kill leaves no stale lock).
class DataDirectoryLock {
public:
    enum class Outcome { Held, HeldElsewhere, Unavailable };

    /// Takes the lock of `dir`. `Held`: taken. `HeldElsewhere`: another process holds it;
    /// `holder` is its process id when it wrote one (0 otherwise). `Unavailable`: no lock
    /// file can be made there (a read-only folder, where nothing can be saved anyway);
    /// `problem` says why.
    Outcome Take(const std::filesystem::path& dir, long& holder, std::string& problem);

    DataDirectoryLock() = default;
    ~DataDirectoryLock();
    DataDirectoryLock(DataDirectoryLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    DataDirectoryLock& operator=(DataDirectoryLock&&) = delete;
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    static constexpr const char* kFileName = "tumbledome.lock";

private:
    int fd_ = -1;
};

} // namespace Engine
