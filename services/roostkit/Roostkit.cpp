/*
 * Turns each tracked event into one JSON object and appends it to a log file held open from Start
 * to OnDestroy. Both Track methods build their object with the unscaled time and pass the text to
 * Append, which counts it and writes it if a file is open. The path is static and read once in
 * Start, so it must be set before then.
 */
#include "services/roostkit/Roostkit.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

namespace Kestrelworks::Roostkit {

std::string ToString(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Undefined:
        return "Undefined";
    case ProgressionStatus::Start:
        return "Start";
    case ProgressionStatus::Complete:
        return "Complete";
    case ProgressionStatus::Fail:
        return "Fail";
    }
    // Reached only by a value outside the enumeration, such as a cast integer.
    return "Undefined";
}

Roostkit::~Roostkit() {
    // OnDestroy clears the pointer after closing, so the file is not closed twice when both run.
    if (_file) std::fclose(_file);
}

// Surviving scene loads keeps one open file and one running count for the whole run.
void Roostkit::Awake() { gameObject().GetWorld().DontDestroyOnLoad(gameObject()); }

void Roostkit::Start() {
    if (!eventsFile_.empty()) {
        std::error_code ec;
        // The error_code form does not throw; if the folder cannot be made, the open below fails
        // and is reported. Mode "a" keeps the lines of earlier runs.
        std::filesystem::create_directories(eventsFile_.parent_path(), ec);
        _file = std::fopen(eventsFile_.string().c_str(), "a");
        if (!_file)
            Engine::Log::Error(
                fmt::format("Cannot open analytics events file {}; events are dropped", eventsFile_.string()),
                Engine::LogCategory::Game);
    }
    // Set on every path, including an empty file name, where nothing is opened or logged.
    _initialized = true;
}

void Roostkit::OnDestroy() {
    if (_file) std::fclose(_file);
    _file = nullptr;
}

void Roostkit::Append(const std::string& line) {
    // Counted before the file check, so events that come before Start or without a file are
    // included.
    ++_eventCount;
    if (!_file) return;
    std::fputs(line.c_str(), _file);
    std::fputc('\n', _file);
    // Flushed per event, so lines already written are not lost in the process's buffer if the game
    // crashes.
    std::fflush(_file);
}

void Roostkit::TrackProgressionEvent(ProgressionStatus status, const std::string& progression, int score) {
    // dump() without an indent gives a single line and escapes newlines inside strings, which
    // keeps one event per line. The strings must be valid UTF-8, or dump() throws before the event
    // is counted.
    nlohmann::json event{{"type", "progression"},
                         {"status", ToString(status)},
                         {"progression", progression},
                         {"score", score},
                         {"time", Engine::Time::UnscaledTime()}};
    Append(event.dump());
}

void Roostkit::TrackDesignEvent(const std::string& eventName, float eventValue) {
    nlohmann::json event{
        {"type", "design"}, {"event", eventName}, {"value", eventValue}, {"time", Engine::Time::UnscaledTime()}};
    Append(event.dump());
}

} // namespace Kestrelworks::Roostkit
