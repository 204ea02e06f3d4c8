#include "app/Report.h"

#include "content/GameReport.h"
#include "content/headless/HeadlessSession.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>

namespace App {

std::string BuildReport(Engine::World& world, const RunFacts& facts, const Content::HeadlessSession& session) {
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

std::string WriteReport(const std::string& target, const std::string& text) {
    if (target == "-") {
        std::cout << text << std::flush;
        return {};
    }
    std::ofstream out(target, std::ios::trunc);
    if (!out) return "cannot write report file " + target;
    out << text;
    out.close();
    if (!out) return "cannot write report file " + target;
    return {};
}

} // namespace App
