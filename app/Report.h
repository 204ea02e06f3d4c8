#pragma once
// The JSON report of a headless run: a stable interface for tests, balancing and
// benchmarks. Keys are added, never renamed.
#include <string>
#include <vector>

namespace Engine {
class World;
}

namespace Content {
class HeadlessSession;
}

namespace App {

struct RunFacts {
    unsigned long long seed = 0;
    double wallSeconds = 0.0;
};

/// The report of `world` after a run, as JSON text.
std::string BuildReport(Engine::World& world, const RunFacts& facts, const Content::HeadlessSession& session);

/// The report of a --runs run: an object whose "runs" lists the runs' reports (each the
/// text BuildReport gave) in order.
std::string RunsReportText(const std::vector<std::string>& reports);

/// Whether `target` ("-" for stdout) can be written, before the run: an empty string,
/// or the error. A file it had to create for the check is removed again.
/// `what` names the file in the error ("report file", "replay file").
std::string CheckReportTarget(const std::string& target, const std::string& what = "report file");

/// Writes `text` to `target` ("-" for stdout). Returns an empty string or the error.
std::string WriteReport(const std::string& target, const std::string& text);

} // namespace App
