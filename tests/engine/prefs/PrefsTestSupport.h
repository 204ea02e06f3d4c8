#pragma once
// Helpers shared by the preferences and persistence tests: a temporary directory, a log
// capture, file reads, and running a piece of code in a child process.
#include "engine/core/Log.h"

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <signal.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace TestSupport {

/// A fresh directory under the system's temporary directory, removed with everything in
/// it (write permission restored first) when the object goes.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "td-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        for (auto it = std::filesystem::recursive_directory_iterator(_path, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_directory(ec)) {
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ec);
            }
        }
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

/// Records every log line while alive; restores the previous sink afterwards.
class LogCapture {
public:
    struct Line {
        Engine::LogLevel level;
        Engine::LogCategory category;
        std::string text;
    };

    LogCapture() {
        _previous =
            Engine::Log::SetSink([this](Engine::LogLevel level, Engine::LogCategory category, std::string_view text) {
                std::lock_guard lock(_mutex);
                _lines.push_back({level, category, std::string(text)});
            });
    }
    ~LogCapture() { Engine::Log::SetSink(std::move(_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    std::vector<Line> Of(Engine::LogLevel level) const {
        std::vector<Line> found;
        for (const Line& line : Lines()) {
            if (line.level == level) found.push_back(line);
        }
        return found;
    }
    std::vector<Line> Errors() const { return Of(Engine::LogLevel::Error); }
    int Count(std::string_view text) const {
        int count = 0;
        for (const Line& line : Lines()) count += line.text == text ? 1 : 0;
        return count;
    }

private:
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
    Engine::Log::Sink _previous;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Runs `body` in a forked child and returns its result as the child's exit status, or
/// 128 + the signal that ended it. The child leaves with _exit: no test teardown, no
/// destructors of the parent's objects. An exception escaping `body` gives 101.
inline int RunInChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        int code = 101;
        try {
            code = body();
        } catch (...) {
        }
        std::fflush(nullptr);
        _exit(code);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

/// What a child run by RunChecksInChild reported.
struct ChildResult {
    int status = -1;                   ///< as RunInChild
    std::vector<std::string> failures; ///< one text per failed expectation
};

/// Expectations checked inside a child process, sent back to the parent as text lines
/// (gtest's own assertions would be lost with the child).
class ChildChecks {
public:
    explicit ChildChecks(int fd) : _fd(fd) {}
    void Expect(bool ok, const std::string& what) {
        if (ok) return;
        const std::string line = what + "\n";
        if (::write(_fd, line.data(), line.size()) < 0) _exit(102);
    }

private:
    int _fd;
};

inline ChildResult RunChecksInChild(const std::function<void(ChildChecks&)>& body) {
    ChildResult result;
    int fds[2];
    if (pipe(fds) != 0) return result;
    result.status = RunInChild([&] {
        close(fds[0]);
        ChildChecks checks(fds[1]);
        body(checks);
        return 0;
    });
    close(fds[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        result.failures.push_back(text.substr(start, end - start));
    }
    return result;
}

/// What a child run by KillChildAfter reported before the kill, and how it ended.
struct KilledChild {
    std::vector<long> reported; ///< every number the child wrote to its report pipe
    int status = 0;             ///< as waitpid gives it
};

/// Forks a child that runs `body(reportFd)`, which writes one long to `reportFd` after
/// each step it has finished and never returns; waits for its first report, then for
/// `delay`, then kills it with SIGKILL and collects every report it made.
inline KilledChild KillChildAfter(const std::function<void(int reportFd)>& body, std::chrono::microseconds delay) {
    KilledChild child;
    int fds[2];
    if (pipe(fds) != 0) return child;
    // Room for every report of a round, so the child never waits on the pipe.
    fcntl(fds[0], F_SETPIPE_SZ, 1 << 20);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        body(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    long n = 0;
    if (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
        child.reported.push_back(n);
        std::this_thread::sleep_for(delay);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &child.status, 0);
    // Reports are smaller than the pipe's atomic size: each is whole or absent.
    while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) child.reported.push_back(n);
    close(fds[0]);
    return child;
}

} // namespace TestSupport
