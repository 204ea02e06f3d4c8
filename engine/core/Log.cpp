/*
 * Sends log lines to one spdlog logger with a console sink on stderr and whatever log files are
 * added later, or to a custom sink that takes their place. A line passes through Log::Write, which
 * counts it, hands it to the custom sink if there is one, and otherwise logs it under the lock.
 * The backend is built on first use. The first log file also starts a thread that flushes the
 * logger periodically, and this thread shares the lock with Write, AddFile and SetConsoleLevel.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace Engine {

namespace {

std::atomic<int> gWarnings{0};
std::atomic<int> gErrors{0};

#ifndef __EMSCRIPTEN__
// Lines reach the log file at least this often, so a killed run leaves its log behind.
constexpr auto kFlushInterval = std::chrono::seconds(1);
#endif

struct Backend {
    std::shared_ptr<spdlog::logger> logger;
    Log::Sink custom;
    // Guards the sink list against the flusher, which runs beside the writing thread.
    std::mutex sinksMutex;
#ifndef __EMSCRIPTEN__
    std::condition_variable_any wake;
    std::jthread flusher; ///< started with the first log file
#endif

    Backend() {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        logger = std::make_shared<spdlog::logger>("tumbledome", console);
        // Sets the format of the sinks present now, which is the console alone; a file added later
        // brings its own pattern with a time stamp.
        logger->set_pattern("[%l] %v");
        logger->set_level(spdlog::level::info);
        // A process forked while the flusher holds the lock would find it taken for ever.
        pthread_atfork([] { GetBackendForFork().sinksMutex.lock(); }, [] { GetBackendForFork().sinksMutex.unlock(); },
                       [] { GetBackendForFork().sinksMutex.unlock(); });
    }

    // The flusher is stopped and joined before the last flush, because it uses the mutex, the
    // condition variable and the logger of this object.
    ~Backend() {
#ifndef __EMSCRIPTEN__
        if (flusher.joinable()) {
            flusher.request_stop();
            wake.notify_all();
            flusher.join();
        }
#endif
        logger->flush();
    }

    void StartFlusher() {
#ifdef __EMSCRIPTEN__
        // The web build has no threads: every line goes to the file at once.
        logger->flush_on(spdlog::level::trace);
#else
        // A second log file finds the thread running and shares it, since flushing the logger
        // covers its whole sink list.
        if (flusher.joinable()) return;
        flusher = std::jthread([this](std::stop_token stop) {
            std::unique_lock lock(sinksMutex);
            // The predicate is constantly false, so wait_for returns false after a timeout and
            // after a stop request alike; the test inside the loop is what ends the thread. The
            // lock is released during the wait and held again during the flush.
            while (!wake.wait_for(lock, stop, kFlushInterval, [] { return false; })) {
                if (stop.stop_requested()) return;
                logger->flush();
            }
        });
#endif
    }

    static Backend& GetBackendForFork();
};

Backend& GetBackend() {
    static Backend backend;
    return backend;
}

Backend& Backend::GetBackendForFork() { return GetBackend(); }

} // namespace

std::string_view ToString(LogCategory category) {
    switch (category) {
    case LogCategory::Engine:
        return "engine";
    case LogCategory::Physics:
        return "physics";
    case LogCategory::State:
        return "state";
    case LogCategory::Ai:
        return "ai";
    case LogCategory::Ui:
        return "ui";
    case LogCategory::Save:
        return "save";
    case LogCategory::Game:
        return "game";
    case LogCategory::Content:
        return "content";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

void Log::Write(LogLevel level, LogCategory category, std::string_view text) {
    if (level == LogLevel::Warning) ++gWarnings;
    if (level == LogLevel::Error) ++gErrors;
    Backend& backend = GetBackend();
    // A custom sink replaces console and files alike and runs without sinksMutex held.
    if (backend.custom) {
        backend.custom(level, category, text);
        return;
    }
    const auto spdLevel = level == LogLevel::Error     ? spdlog::level::err
                          : level == LogLevel::Warning ? spdlog::level::warn
                                                       : spdlog::level::info;
    std::lock_guard lock(backend.sinksMutex);
    backend.logger->log(spdLevel, "[{}] {}", ToString(category), text);
    // A warning or an error is on disk before the call returns; other lines within a
    // second (the flusher).
    if (level != LogLevel::Message) backend.logger->flush();
}

int Log::Warnings() { return gWarnings.load(); }
int Log::Errors() { return gErrors.load(); }

void Log::ResetCounters() {
    gWarnings = 0;
    gErrors = 0;
}

Log::Sink Log::SetSink(Sink sink) {
    Backend& backend = GetBackend();
    Sink previous = std::move(backend.custom);
    backend.custom = std::move(sink);
    return previous;
}

void Log::AddFile(const std::string& path) {
    try {
        // The sink opens its file here and throws spdlog_ex on failure, before the logger is
        // touched; false appends to an existing file instead of truncating it.
        auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
        file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        Backend& backend = GetBackend();
        {
            std::lock_guard lock(backend.sinksMutex);
            backend.logger->sinks().push_back(file);
        }
        backend.StartFlusher();
    } catch (const spdlog::spdlog_ex& e) {
        Write(LogLevel::Warning, LogCategory::Engine, fmt::format("Could not open log file {}: {}", path, e.what()));
    }
}

void Log::SetConsoleLevel(LogLevel minimum) {
    Backend& backend = GetBackend();
    std::lock_guard lock(backend.sinksMutex);
    auto& sinks = backend.logger->sinks();
    if (sinks.empty()) return;
    // The console is the front sink because the constructor puts it there and AddFile appends.
    // Only its level changes, so files still receive message lines.
    sinks.front()->set_level(minimum == LogLevel::Error     ? spdlog::level::err
                             : minimum == LogLevel::Warning ? spdlog::level::warn
                                                            : spdlog::level::info);
}

} // namespace Engine
