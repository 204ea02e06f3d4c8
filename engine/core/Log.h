#pragma once
// The engine log: three levels (message, warning, error), one category per line,
// a replaceable sink, and counters the headless report reads.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Message, Warning, Error };

/// Where a log line comes from; shown in brackets before the text.
enum class LogCategory { Engine, Physics, State, Ai, Ui, Save, Game, Content };

std::string_view ToString(LogCategory category);

class Log {
public:
    using Sink = std::function<void(LogLevel, LogCategory, std::string_view)>;

    /// Writes one line. Counted for the report whatever the sink does.
    static void Write(LogLevel level, LogCategory category, std::string_view text);

    static void Message(std::string_view text, LogCategory c = LogCategory::Game) { Write(LogLevel::Message, c, text); }
    static void Warning(std::string_view text, LogCategory c = LogCategory::Game) { Write(LogLevel::Warning, c, text); }
    static void Error(std::string_view text, LogCategory c = LogCategory::Game) { Write(LogLevel::Error, c, text); }

    /// Number of warning and error lines written since start or the last ResetCounters.
    static int Warnings();
    static int Errors();
    static void ResetCounters();

    /// Replaces where lines go (tests capture them); an empty sink restores the default
    /// spdlog sink on stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);
    /// Adds a log file (the data directory's log) beside the console.
    static void AddFile(const std::string& path);
    /// Hides message-level lines on the console (headless runs keep stdout for the report).
    static void SetConsoleLevel(LogLevel minimum);
};

} // namespace Engine
