#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <memory>

namespace Engine {

namespace {

std::atomic<int> gWarnings{0};
std::atomic<int> gErrors{0};

struct Backend {
    std::shared_ptr<spdlog::logger> logger;
    Log::Sink custom;

    Backend() {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        logger = std::make_shared<spdlog::logger>("tumbledome", console);
        logger->set_pattern("[%l] %v");
        logger->set_level(spdlog::level::info);
    }
};

Backend& GetBackend() {
    static Backend backend;
    return backend;
}

} // namespace

std::string_view ToString(LogCategory category) {
    switch (category) {
    case LogCategory::Engine: return "engine";
    case LogCategory::Physics: return "physics";
    case LogCategory::State: return "state";
    case LogCategory::Ai: return "ai";
    case LogCategory::Ui: return "ui";
    case LogCategory::Save: return "save";
    case LogCategory::Game: return "game";
    case LogCategory::Content: return "content";
    }
    return "?";
}

void Log::Write(LogLevel level, LogCategory category, std::string_view text) {
    if (level == LogLevel::Warning) ++gWarnings;
    if (level == LogLevel::Error) ++gErrors;
    Backend& backend = GetBackend();
    if (backend.custom) {
        backend.custom(level, category, text);
        return;
    }
    const auto spdLevel = level == LogLevel::Error     ? spdlog::level::err
                          : level == LogLevel::Warning ? spdlog::level::warn
                                                       : spdlog::level::info;
    backend.logger->log(spdLevel, "[{}] {}", ToString(category), text);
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
        auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
        file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        GetBackend().logger->sinks().push_back(file);
    } catch (const spdlog::spdlog_ex& e) {
        Write(LogLevel::Warning, LogCategory::Engine,
              fmt::format("Could not open log file {}: {}", path, e.what()));
    }
}

void Log::SetConsoleLevel(LogLevel minimum) {
    auto& sinks = GetBackend().logger->sinks();
    if (sinks.empty()) return;
    sinks.front()->set_level(minimum == LogLevel::Error     ? spdlog::level::err
                             : minimum == LogLevel::Warning ? spdlog::level::warn
                                                            : spdlog::level::info);
}

} // namespace Engine
