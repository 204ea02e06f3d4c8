/*
 * Turns script text into a shared, checked tree script or a list of problems. Loading from a path
 * reads the file first, while parsing starts from text in memory; both then build a model and end
 * in the same finishing step, which decides whether a script is made.
 */
#include "engine/bt/TreeScript.h"

#include "engine/bt/ScriptLoader.h"
#include "engine/core/AuthoredFile.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"

namespace Engine::BT {

namespace {

// A single problem is enough to withhold the script, so a result never holds both a script and
// problems.
TreeScript::LoadResult Finish(LoadedModel loaded, std::vector<ScriptProblem> problems, const std::string& file,
                              const TaskCatalog& tasks, TreeScript::Report report = TreeScript::Report::Log) {
    TreeScript::LoadResult result;
    if (report == TreeScript::Report::Log) {
        for (const ScriptProblem& p : problems) Log::Error(p.Text(), LogCategory::Content);
    }
    if (problems.empty()) {
        result.script =
            std::make_shared<const TreeScript>(file, std::move(loaded.model), tasks.OwnerType(), loaded.expandedNodes);
    }
    // Moved last, because the logging and the emptiness test above still read the list.
    result.problems = std::move(problems);
    return result;
}

} // namespace

std::string ScriptProblem::Text() const {
    if (line <= 0) return fmt::format("{}: {}", file, problem);
    return fmt::format("{}: line {}: {}", file, line, problem);
}

std::string TreeScript::LoadResult::Describe() const {
    std::string text;
    for (const ScriptProblem& p : problems) {
        text += p.Text();
        text += '\n';
    }
    return text;
}

TreeScript::LoadResult TreeScript::Load(const std::string& path, const TaskCatalog& tasks, Report report) {
    std::string text;
    try {
        text = ReadAuthoredFile(path);
    } catch (const ContentError& e) {
        // A tree that cannot be read is one more broken script: reported, the owner idle.
        return Finish({}, {ScriptProblem{path, 0, e.Expectation()}}, path, tasks, report);
    }
    std::vector<ScriptProblem> problems;
    LoadedModel loaded = LoadScriptModel(text, path, tasks, problems);
    return Finish(std::move(loaded), std::move(problems), path, tasks, report);
}

// Takes no report choice, so problems found here go to the log by default.
TreeScript::LoadResult TreeScript::Parse(std::string_view text, const std::string& fileName, const TaskCatalog& tasks) {
    std::vector<ScriptProblem> problems;
    LoadedModel loaded = LoadScriptModel(text, fileName, tasks, problems);
    return Finish(std::move(loaded), std::move(problems), fileName, tasks);
}

std::vector<std::string> TreeScript::TreeIds() const {
    std::vector<std::string> ids;
    ids.reserve(model_.trees.size());
    for (const TreeDescription& t : model_.trees) ids.push_back(t.id);
    return ids;
}

} // namespace Engine::BT
