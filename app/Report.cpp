/*
 * Gathers a run's figures into JSON text and puts text into a file or on stdout. Texts of single
 * runs can be parsed again and nested under one "runs" array. Target problems come back as
 * strings, empty meaning success, so a target can be tested before a run and written after it.
 */
#include "app/Report.h"

#include "content/GameReport.h"
#include "content/headless/HeadlessSession.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace App {

std::string BuildReport(Engine::World& world, const RunFacts& facts, const Content::HeadlessSession& session) {
    // Keys stay in the order they are added: the run's facts first, then the game's, then the
    // session's.
    nlohmann::ordered_json report;
    const Engine::Clock& clock = world.GetClock();
    report["seed"] = facts.seed;
    report["frames"] = clock.frameCount;
    report["simulatedSeconds"] = clock.time;
    report["wallSeconds"] = facts.wallSeconds;
    report["errors"] = Engine::Log::Errors();
    report["warnings"] = Engine::Log::Warnings();
    Content::AddGameReport(world, report);
    session.AddToReport(report);
    return Content::ReportText(report);
}

std::string RunsReportText(const std::vector<std::string>& reports) {
    nlohmann::ordered_json runs = nlohmann::ordered_json::array();
    // Parsed back so that each run nests as an object, not as an escaped string; malformed text
    // makes parse throw.
    for (const std::string& text : reports) runs.push_back(nlohmann::ordered_json::parse(text));
    nlohmann::ordered_json report;
    report["runs"] = std::move(runs);
    return Content::ReportText(report);
}

std::string CheckReportTarget(const std::string& target, const std::string& what) {
    if (target == "-") return {};
    if (target.empty()) return "cannot write " + what + " \"\": no file name";
    // Opening for writing is the only test that holds for every reason (permissions, a
    // read-only file system, a folder of that name, a missing parent), also for root.
    const bool existed = ::access(target.c_str(), F_OK) == 0;
    // Without O_TRUNC an existing file keeps its contents through the check.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot write " + what + " " + target + ": " + std::strerror(errno);
    ::close(fd);
    if (!existed) ::unlink(target.c_str());
    return {};
}

std::string WriteReport(const std::string& target, const std::string& text) {
    if (target == "-") {
        std::cout << text << std::flush;
        return {};
    }
    std::ofstream out(target, std::ios::trunc);
    if (!out) return "cannot write report file " + target;
    out << text;
    // Closing flushes the buffer, so a failure that shows only then, such as a full disk, still
    // reaches the test below.
    out.close();
    if (!out) return "cannot write report file " + target;
    return {};
}

} // namespace App
