// The loader walks the whole file and keeps going after a fault, so that an author sees
// every problem of a script at once. Each fault is reported where it is written, and a
// faulty node still takes its place in the model so that its parent is not reported too.
//
//   [SECTION] Node names and shapes
//   [SECTION] Loader: the file, <root> and its trees
//   [SECTION] Loader: nodes (control nodes, sub-trees, tasks and their arguments)
//   [SECTION] Loader: sub-tree cycles and the size of the main tree
#include "engine/bt/ScriptLoader.h"

#include "engine/core/AuthoredFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>
#include <pugixml.hpp>
#include <set>

namespace Engine::BT {

namespace {

// [SECTION] Node names and shapes

struct BuiltinInfo {
    std::string_view element;
    NodeKind kind;
};

// Scanned linearly in both directions, name to kind and kind to name, so an element name and a
// kind must each occur once. Task has no entry because tasks are written under their own names or
// as <Action> and <Condition>.
constexpr std::array kBuiltins{
    BuiltinInfo{"Sequence", NodeKind::Sequence},
    BuiltinInfo{"Fallback", NodeKind::Fallback},
    BuiltinInfo{"ReactiveSequence", NodeKind::ReactiveSequence},
    BuiltinInfo{"ReactiveFallback", NodeKind::ReactiveFallback},
    BuiltinInfo{"Parallel", NodeKind::Parallel},
    BuiltinInfo{"Inverter", NodeKind::Inverter},
    BuiltinInfo{"ForceSuccess", NodeKind::ForceSuccess},
    BuiltinInfo{"ForceFailure", NodeKind::ForceFailure},
    BuiltinInfo{"Repeat", NodeKind::Repeat},
    BuiltinInfo{"RetryUntilSuccessful", NodeKind::RetryUntilSuccessful},
    BuiltinInfo{"KeepRunningUntilFailure", NodeKind::KeepRunningUntilFailure},
    BuiltinInfo{"AlwaysSuccess", NodeKind::AlwaysSuccess},
    BuiltinInfo{"AlwaysFailure", NodeKind::AlwaysFailure},
    BuiltinInfo{"SubTree", NodeKind::SubTree},
};

// How many child elements a built-in node accepts: Many means at least one, One exactly one, None
// zero.
enum class Arity { Many, One, None };

Arity ArityOf(NodeKind kind) {
    switch (kind) {
    case NodeKind::Sequence:
    case NodeKind::Fallback:
    case NodeKind::ReactiveSequence:
    case NodeKind::ReactiveFallback:
    case NodeKind::Parallel:
        return Arity::Many;
    case NodeKind::Inverter:
    case NodeKind::ForceSuccess:
    case NodeKind::ForceFailure:
    case NodeKind::Repeat:
    case NodeKind::RetryUntilSuccessful:
    case NodeKind::KeepRunningUntilFailure:
        return Arity::One;
    case NodeKind::AlwaysSuccess:
    case NodeKind::AlwaysFailure:
    // SubTree and Task are listed only to cover the whole enum: BuildSubTree and BuildTask test
    // the child count themselves and don't ask here.
    case NodeKind::SubTree:
    case NodeKind::Task:
        return Arity::None;
    }
    return Arity::None;
}

/// Deeper scripts are refused: ticking and halting recurse along the tree.
constexpr int kMaxDepth = 200;
// Limits nesting once sub-trees are expanded, which kMaxDepth can't do because it applies within a
// single tree. Six trees of 180 levels, each used from the deepest level of the one before, pass
// the first limit but reach 1080 levels together.
constexpr int kMaxExpandedDepth = 1000;

std::string JoinArgNames(const std::vector<ArgDescription>& args) {
    std::string text;
    for (const ArgDescription& a : args) {
        if (!text.empty()) text += ", ";
        text += a.name;
    }
    return text;
}

// Holds the state of one load: Run fills the model, the tree index and the per-tree facts, then
// moves the model out. Nothing is reset, so a Loader serves a single Run. It keeps a view of the
// text and references to the file name, catalog and problem list, which must outlive it.
class Loader {
public:
    Loader(std::string_view text, const std::string& file, const TaskCatalog& tasks,
           std::vector<ScriptProblem>& problems)
        : text_(text), file_(file), tasks_(tasks), problems_(problems) {
        lineStarts_.push_back(0);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') lineStarts_.push_back(static_cast<std::ptrdiff_t>(i + 1));
        }
    }

    LoadedModel Run();

private:
    // One resolved <SubTree> reference. Build records them per tree, Visit follows them to find
    // cycles and MeasureMainTree uses them to add up sizes.
    struct SubTreeUse {
        std::size_t tree;
        int line;
        int depth; ///< level of the SubTree node in its tree, root = 1
    };
    // What Build learns about a tree on its own, without looking into the sub-trees it uses; a
    // SubTree node counts as one node here. The entry has the same index as the tree in the model.
    struct TreeFacts {
        std::size_t localNodes = 0;
        int localDepth = 0;
        std::vector<SubTreeUse> uses;
        // Limits the nesting problem to one per tree, since a deep script may cross the limit on
        // many branches.
        bool tooDeepReported = false;
    };

    int LineAt(std::ptrdiff_t offset) const {
        if (offset < 0) return 0;
        return static_cast<int>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) - lineStarts_.begin());
    }
    int LineOf(const pugi::xml_node& node) const { return LineAt(node.offset_debug()); }
    // Names, ids and values are echoed in quotes; any of them can be as long as the file.
    void Problem(int line, const std::string& text) {
        problems_.push_back(ScriptProblem{file_, line, WithQuotesCut(text)});
    }
    void Problem(const pugi::xml_node& node, std::string text) { Problem(LineOf(node), std::move(text)); }

    std::vector<pugi::xml_node> ElementChildren(const pugi::xml_node& parent, std::string_view where);
    void CheckAttributes(const pugi::xml_node& element, std::initializer_list<std::string_view> allowed,
                         std::string_view where);
    void ReadTrees(const pugi::xml_node& root);
    void ResolveMainTree(const pugi::xml_node& root);
    void BuildTree(std::size_t tree, const pugi::xml_node& element);
    std::size_t Build(const pugi::xml_node& element, int depth);
    void BuildBuiltin(const pugi::xml_node& element, NodeKind kind, std::size_t childCount,
                      NodeDescription& description);
    void BuildSubTree(const pugi::xml_node& element, std::size_t childCount, int depth, NodeDescription& description);
    void BuildTask(const pugi::xml_node& element, std::size_t childCount, NodeDescription& description);
    int ReadLoopCount(const pugi::xml_node& element, const char* attribute);
    int ReadParallelCount(const pugi::xml_node& element, const char* attribute, std::size_t childCount, int fallback);
    bool FindCycles();
    void Visit(std::size_t tree, std::vector<int>& colour, std::vector<std::size_t>& path, bool& found);
    void MeasureMainTree(LoadedModel& out);

    std::string_view text_;
    const std::string& file_;
    const TaskCatalog& tasks_;
    std::vector<ScriptProblem>& problems_;
    std::vector<std::ptrdiff_t> lineStarts_;

    TreeScriptModel model_;
    // Handles into the document that is local to Run, in the same order as the model's trees. They
    // must not be used once Run has returned.
    std::vector<pugi::xml_node> treeElements_;
    std::vector<TreeFacts> facts_;
    // The transparent comparator lets a string_view be looked up without building a std::string.
    std::map<std::string, std::size_t, std::less<>> treeIndex_;
    // The tree whose nodes are being built. BuildTree sets it before calling Build, because Build
    // and BuildSubTree file their facts under it.
    std::size_t currentTree_ = 0;
    // Set when a <BehaviorTree> lacks its ID. A name that can't be resolved may then mean that
    // very tree, so "not defined" problems are held back and the author sees only the real cause.
    bool treeWithoutId_ = false;
};

// [SECTION] Loader: the file, <root> and its trees

LoadedModel Loader::Run() {
    // The caller's list may already hold problems from elsewhere. Only those added after this
    // point decide whether the script is measured, and only those are sorted.
    const std::size_t problemsBefore = problems_.size();
    pugi::xml_document doc;
    // The encoding is given as UTF-8 rather than detected, and the text is parsed from the
    // caller's bytes without conversion, so that pugixml's offsets match the line starts taken
    // from the same text.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        Problem(LineAt(parsed.offset), fmt::format("malformed XML: {}", parsed.description()));
        return {};
    }
    std::vector<pugi::xml_node> top = ElementChildren(doc, "the file");
    if (top.empty()) {
        Problem(0, "no <root> element");
        return {};
    }
    // Further top-level elements are reported but not read; loading goes on with the first one.
    for (std::size_t i = 1; i < top.size(); ++i)
        Problem(top[i], fmt::format("unexpected element <{}> after <root>", top[i].name()));
    const pugi::xml_node root = top.front();
    if (std::string_view(root.name()) != "root") {
        Problem(root, fmt::format("expected the element <root>, found <{}>", root.name()));
        return {};
    }
    CheckAttributes(root, {"main_tree_to_execute", "BTCPP_format"}, "<root>");
    // The order matters: ReadTrees registers every tree and sizes facts_ before any body is built,
    // so a <SubTree> may name a tree defined further down the file.
    ReadTrees(root);
    ResolveMainTree(root);
    for (std::size_t i = 0; i < treeElements_.size(); ++i) BuildTree(i, treeElements_[i]);

    LoadedModel out;
    // FindCycles comes first so that it runs, and reports, even when other problems exist.
    // Measuring needs both conditions: with a cycle its loop would not end, and with any problem
    // mainTree may still be kNoIndex.
    if (!FindCycles() && problems_.size() == problemsBefore) MeasureMainTree(out);
    // Problems were collected pass by pass, so they are put in file order here. The stable sort
    // keeps problems of the same line in the order they were found.
    std::stable_sort(problems_.begin() + static_cast<std::ptrdiff_t>(problemsBefore), problems_.end(),
                     [](const ScriptProblem& a, const ScriptProblem& b) { return a.line < b.line; });
    out.model = std::move(model_);
    return out;
}

// Returns the child elements in document order and reports stray text between them.
// Whitespace-only text and comments raise no problem, because pugixml's default parse options drop
// them.
std::vector<pugi::xml_node> Loader::ElementChildren(const pugi::xml_node& parent, std::string_view where) {
    std::vector<pugi::xml_node> elements;
    for (const pugi::xml_node& child : parent.children()) {
        if (child.type() == pugi::node_element) {
            elements.push_back(child);
        } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            std::string_view value = child.value();
            if (value.size() > 24) value = value.substr(0, 24);
            Problem(child, fmt::format("unexpected text \"{}\" in {}", value, where));
        }
    }
    return elements;
}

// pugixml keeps repeated attributes, so they are caught here by remembering the names seen. A
// repeat is reported only as a repeat: an unknown attribute written twice gives one "unexpected"
// and one "written twice" problem.
void Loader::CheckAttributes(const pugi::xml_node& element, std::initializer_list<std::string_view> allowed,
                             std::string_view where) {
    std::set<std::string_view> seen;
    for (const pugi::xml_attribute& a : element.attributes()) {
        const std::string_view name = a.name();
        if (!seen.insert(name).second) {
            Problem(element, fmt::format("attribute \"{}\" is written twice", name));
        } else if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            Problem(element, fmt::format("unexpected attribute \"{}\" on {}", name, where));
        }
    }
}

// Gives each usable <BehaviorTree> the next index, shared by model_.trees, treeElements_ and,
// after the final resize, facts_. A tree without an ID or with one already taken gets no index,
// and its body is not checked.
void Loader::ReadTrees(const pugi::xml_node& root) {
    for (const pugi::xml_node& child : ElementChildren(root, "<root>")) {
        const std::string_view name = child.name();
        if (name == "TreeNodesModel") continue; // an editor's declarations of the nodes; nothing to run
        if (name != "BehaviorTree") {
            Problem(child, fmt::format("unexpected element <{}> in <root>: expected <BehaviorTree>", name));
            continue;
        }
        CheckAttributes(child, {"ID"}, "<BehaviorTree>");
        const std::string_view id = child.attribute("ID").value();
        if (id.empty()) {
            Problem(child, "<BehaviorTree> needs an ID attribute");
            treeWithoutId_ = true;
            continue;
        }
        // The first definition keeps the ID, so references resolve to it and not to the later one.
        if (auto it = treeIndex_.find(id); it != treeIndex_.end()) {
            Problem(child,
                    fmt::format("tree \"{}\" is defined twice (first on line {})", id, model_.trees[it->second].line));
            continue;
        }
        // The size is read before the push_back below, so it is the index the new tree is about to
        // get.
        treeIndex_.emplace(std::string(id), model_.trees.size());
        // The root stays kNoIndex until BuildTree has built the tree, and for good if the tree is
        // empty.
        model_.trees.push_back(TreeDescription{std::string(id), LineOf(child), kNoIndex});
        treeElements_.push_back(child);
    }
    facts_.resize(model_.trees.size());
}

// Sets mainTree from the attribute or, when that is absent or empty, to the only tree in the file.
// Wherever mainTree is left at kNoIndex a problem has been reported, here or in ReadTrees, which
// is what lets MeasureMainTree use it unchecked.
void Loader::ResolveMainTree(const pugi::xml_node& root) {
    const std::string_view main = root.attribute("main_tree_to_execute").value();
    if (!main.empty()) {
        if (auto it = treeIndex_.find(main); it != treeIndex_.end()) {
            model_.mainTree = it->second;
        } else if (!treeWithoutId_) {
            Problem(root, fmt::format("main_tree_to_execute names tree \"{}\", which is not defined", main));
        }
        return;
    }
    // With one named tree and another lacking its ID, neither is chosen and nothing more is
    // reported: the missing ID is already in the list.
    if (model_.trees.size() == 1 && !treeWithoutId_) {
        model_.mainTree = 0;
    } else if (model_.trees.empty() && !treeWithoutId_) {
        Problem(root, "no <BehaviorTree> in the file");
    } else if (model_.trees.size() > 1) {
        Problem(root,
                fmt::format("the file has {} trees and no main_tree_to_execute to choose one", model_.trees.size()));
    }
}

void Loader::BuildTree(std::size_t tree, const pugi::xml_node& element) {
    currentTree_ = tree;
    // The reference stays valid through the calls to Build, which add to the model's nodes but not
    // to its trees.
    const std::string& id = model_.trees[tree].id;
    const std::vector<pugi::xml_node> roots = ElementChildren(element, fmt::format("tree \"{}\"", id));
    if (roots.empty()) {
        Problem(element, fmt::format("tree \"{}\" is empty: expected one root node", id));
        return;
    }
    if (roots.size() > 1) {
        Problem(roots[1], fmt::format("tree \"{}\" has {} root nodes: expected one (wrap them in a <Sequence> "
                                      "or a <Fallback>)",
                                      id, roots.size()));
    }
    model_.trees[tree].root = Build(roots.front(), 1);
    // Surplus roots are built only so that faults inside them are reported too. No tree refers to
    // their nodes, and the problem added above keeps the script from being measured.
    for (std::size_t i = 1; i < roots.size(); ++i) Build(roots[i], 1);
}

// [SECTION] Loader: nodes (control nodes, sub-trees, tasks and their arguments)

std::size_t Loader::Build(const pugi::xml_node& element, int depth) {
    TreeFacts& facts = facts_[currentTree_];
    facts.localNodes += 1;
    facts.localDepth = std::max(facts.localDepth, depth);
    const std::size_t index = model_.nodes.size();
    // Reserves the slot before the children are built, so a parent's index is lower than those of
    // its descendants. The description is filled in a local, because the recursion grows the
    // vector and would invalidate a reference into it.
    model_.nodes.emplace_back();
    NodeDescription description;
    description.line = LineOf(element);
    const std::string_view elementName = element.name();
    const std::vector<pugi::xml_node> children = ElementChildren(element, fmt::format("<{}>", elementName));

    // Tested before the built-in names, since BuiltinKindOf knows SubTree as well and BuildBuiltin
    // would reject its ID attribute.
    if (elementName == "SubTree") {
        BuildSubTree(element, children.size(), depth, description);
    } else if (auto kind = BuiltinKindOf(elementName)) {
        BuildBuiltin(element, *kind, children.size(), description);
    } else {
        BuildTask(element, children.size(), description);
    }

    // A node on level 200 may be a leaf; if it has children they are reported and left out. This
    // also bounds the recursion of Build itself.
    if (depth >= kMaxDepth && !children.empty()) {
        if (!facts.tooDeepReported) {
            Problem(element, fmt::format("nodes are nested deeper than {} levels", kMaxDepth));
            facts.tooDeepReported = true;
        }
    } else {
        // Children are built even under a node that takes none, so that their own faults show up
        // in the same load.
        for (const pugi::xml_node& child : children) description.children.push_back(Build(child, depth + 1));
    }
    model_.nodes[index] = std::move(description);
    return index;
}

// Checks attributes and child count against the kind and reads the counts of the looping and
// parallel nodes. The child count is passed in because the children are not built yet.
void Loader::BuildBuiltin(const pugi::xml_node& element, NodeKind kind, std::size_t childCount,
                          NodeDescription& description) {
    const std::string_view elementName = element.name();
    const std::string where = fmt::format("<{}>", elementName);
    description.kind = kind;
    const std::string_view shown = element.attribute("name").value();
    description.name = std::string(shown.empty() ? elementName : shown);

    switch (kind) {
    case NodeKind::Repeat:
        CheckAttributes(element, {"name", "num_cycles"}, where);
        break;
    case NodeKind::RetryUntilSuccessful:
        CheckAttributes(element, {"name", "num_attempts"}, where);
        break;
    case NodeKind::Parallel:
        CheckAttributes(element, {"name", "success_count", "failure_count"}, where);
        break;
    default:
        CheckAttributes(element, {"name"}, where);
        break;
    }

    switch (ArityOf(kind)) {
    case Arity::Many:
        if (childCount == 0) Problem(element, fmt::format("{} needs at least one child node", where));
        break;
    case Arity::One:
        if (childCount != 1)
            Problem(element, fmt::format("{} needs exactly one child node, found {}", where, childCount));
        break;
    case Arity::None:
        if (childCount != 0) Problem(element, fmt::format("{} takes no child nodes", where));
        break;
    }

    // The remaining kinds leave count and failureCount at 0.
    if (kind == NodeKind::Repeat) description.count = ReadLoopCount(element, "num_cycles");
    if (kind == NodeKind::RetryUntilSuccessful) description.count = ReadLoopCount(element, "num_attempts");
    if (kind == NodeKind::Parallel) {
        // Without the attributes a Parallel needs all children to succeed and fails on the first
        // failure: the defaults are -1 and 1.
        description.count = ReadParallelCount(element, "success_count", childCount, -1);
        description.failureCount = ReadParallelCount(element, "failure_count", childCount, 1);
    }
}

// Reads a required count. After a fault it returns 1, a valid value that lets checking go on.
int Loader::ReadLoopCount(const pugi::xml_node& element, const char* attribute) {
    const pugi::xml_attribute a = element.attribute(attribute);
    if (!a) {
        Problem(element, fmt::format("<{}> needs attribute \"{}\"", element.name(), attribute));
        return 1;
    }
    int value = 0;
    // So -1, 1 and 7 are accepted, while 0, -2 and text that doesn't parse as an integer are
    // reported.
    if (!ParseIntArg(a.value(), value) || (value < 1 && value != -1)) {
        Problem(element, fmt::format("attribute \"{}\" of <{}>: expected -1 (forever) or an integer >= 1, got \"{}\"",
                                     attribute, element.name(), a.value()));
        return 1;
    }
    return value;
}

int Loader::ReadParallelCount(const pugi::xml_node& element, const char* attribute, std::size_t childCount,
                              int fallback) {
    const pugi::xml_attribute a = element.attribute(attribute);
    // With no children the valid range would be empty; BuildBuiltin has already reported the
    // missing child, so the value isn't judged as well.
    if (!a || childCount == 0) return fallback;
    int value = 0;
    const bool parsed = ParseIntArg(a.value(), value);
    // The test for values below 1 comes before the cast, which would turn a negative number into a
    // huge one. With three children, -1, 1, 2 and 3 pass, while 0 and 4 are reported.
    if (!parsed || (value != -1 && (value < 1 || static_cast<std::size_t>(value) > childCount))) {
        Problem(element, fmt::format("attribute \"{}\" of <Parallel>: expected -1 (all) or an integer from 1 to {} "
                                     "(the number of children), got \"{}\"",
                                     attribute, childCount, a.value()));
        return fallback;
    }
    return value;
}

// Links the node to a tree by index and doesn't copy that tree's nodes. If the reference can't be
// resolved, subtree stays kNoIndex and no use is recorded.
void Loader::BuildSubTree(const pugi::xml_node& element, std::size_t childCount, int depth,
                          NodeDescription& description) {
    description.kind = NodeKind::SubTree;
    CheckAttributes(element, {"ID", "name"}, "<SubTree>");
    if (childCount != 0) Problem(element, "<SubTree> takes no child nodes");
    const std::string_view id = element.attribute("ID").value();
    const std::string_view shown = element.attribute("name").value();
    description.name = std::string(shown.empty() ? id : shown);
    if (id.empty()) {
        Problem(element, "<SubTree> needs an ID attribute naming a tree");
        return;
    }
    auto it = treeIndex_.find(id);
    if (it == treeIndex_.end()) {
        if (!treeWithoutId_) Problem(element, fmt::format("sub-tree \"{}\" is not defined", id));
        return;
    }
    description.subtree = it->second;
    // Recorded only for resolved references, so FindCycles and MeasureMainTree can index by
    // use.tree without a check.
    facts_[currentTree_].uses.push_back(SubTreeUse{it->second, description.line, depth});
}

// Resolves the task, matches the attributes to its arguments and has the binding parse them. When
// no task is found it returns early, leaving the description at its default kind with no name; the
// problem reported then marks the model as unusable.
void Loader::BuildTask(const pugi::xml_node& element, std::size_t childCount, NodeDescription& description) {
    const std::string_view elementName = element.name();
    // A task can be written as <Action ID="X"/> or directly as <X/>. Only in the first form is ID
    // reserved; in the second it is treated like any argument name.
    const bool generic = elementName == "Action" || elementName == "Condition";
    const std::string_view taskName = generic ? std::string_view(element.attribute("ID").value()) : elementName;
    if (generic && taskName.empty()) {
        Problem(element, fmt::format("<{}> needs an ID attribute naming a task", elementName));
        return;
    }
    std::shared_ptr<const TaskBinding> task = tasks_.Find(taskName);
    if (!task) {
        Problem(element, generic ? fmt::format("unknown task \"{}\"", taskName)
                                 : fmt::format("unknown node or task <{}>", taskName));
        return;
    }
    description.kind = NodeKind::Task;
    description.task = task;
    const std::string_view shown = element.attribute("name").value();
    description.name = std::string(shown.empty() ? taskName : shown);
    if (elementName == "Condition" && task->RunsOverTicks()) {
        Problem(element,
                fmt::format("task \"{}\" runs over several ticks and cannot be a <Condition>: use <Action>", taskName));
    }
    if (childCount != 0) Problem(element, fmt::format("task \"{}\" takes no child nodes", taskName));

    const std::vector<ArgDescription>& args = task->Args();
    // Values are stored in the order the task declares its arguments, not the order written. For
    // arguments a and b, the attributes b="2" a="1" give the texts "1" and "2". The views point
    // into the XML document, which lives until Run returns.
    std::vector<std::string_view> texts(args.size());
    std::vector<bool> given(args.size(), false);
    std::set<std::string_view> seen;
    for (const pugi::xml_attribute& a : element.attributes()) {
        const std::string_view name = a.name();
        if (!seen.insert(name).second) {
            // The first value is kept; the repeated one is dropped.
            Problem(element, fmt::format("attribute \"{}\" is written twice", name));
            continue;
        }
        if (name == "name" || (generic && name == "ID")) continue;
        auto arg = std::find_if(args.begin(), args.end(), [&](const ArgDescription& s) { return s.name == name; });
        if (arg == args.end()) {
            Problem(element, args.empty()
                                 ? fmt::format("unexpected attribute \"{}\" on task \"{}\": it takes no arguments",
                                               name, taskName)
                                 : fmt::format("unexpected attribute \"{}\" on task \"{}\": its arguments are {}", name,
                                               taskName, JoinArgNames(args)));
            continue;
        }
        const auto i = static_cast<std::size_t>(arg - args.begin());
        texts[i] = a.value();
        // Kept apart from the text so that an argument written as an empty string counts as given.
        given[i] = true;
    }
    bool complete = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (given[i]) continue;
        Problem(element, fmt::format("task \"{}\" needs argument \"{}\" ({})", taskName, args[i].name,
                                     DescribeArg(args[i], tasks_)));
        complete = false;
    }
    // Parse gets one text per argument, so it is skipped when some are missing; their empty places
    // would be taken for values the author wrote.
    if (!complete) return;
    std::vector<std::string> argProblems;
    description.args = task->Parse(texts, tasks_, argProblems);
    // Parse reports plain texts without a position, so they are filed under the line of the task's
    // element.
    for (std::string& p : argProblems) Problem(element, std::move(p));
}

// [SECTION] Loader: sub-tree cycles and the size of the main tree

bool Loader::FindCycles() {
    std::vector<int> colour(model_.trees.size(), 0); // 0 unseen, 1 on the path, 2 done
    std::vector<std::size_t> path;
    bool found = false;
    for (std::size_t t = 0; t < model_.trees.size(); ++t) {
        if (colour[t] == 0) Visit(t, colour, path, found);
    }
    return found;
}

void Loader::Visit(std::size_t tree, std::vector<int>& colour, std::vector<std::size_t>& path, bool& found) {
    colour[tree] = 1;
    path.push_back(tree);
    for (const SubTreeUse& use : facts_[tree].uses) {
        // A tree still on the path is an ancestor of this use, so the use closes a cycle. With A
        // using B, B using C and C using B, the path is A, B, C; the chain is cut to "B -> C -> B"
        // and reported on the line of the <SubTree> in C.
        if (colour[use.tree] == 1) {
            std::string chain;
            auto from = std::find(path.begin(), path.end(), use.tree);
            for (auto it = from; it != path.end(); ++it) chain += model_.trees[*it].id + " -> ";
            chain += model_.trees[use.tree].id;
            Problem(use.line,
                    fmt::format("sub-tree \"{}\" is used inside itself: {}", model_.trees[use.tree].id, chain));
            found = true;
        } else if (colour[use.tree] == 0) {
            Visit(use.tree, colour, path, found);
        }
    }
    path.pop_back();
    colour[tree] = 2;
}

// Adds up sizes from the trees that use no others towards those that do. A tree with 3 nodes on 2
// levels that twice uses, on level 2, a tree with 4 nodes on 3 levels has 3 + 4 + 4 = 11 nodes and
// max(2, 2 + 3) = 5 levels.
void Loader::MeasureMainTree(LoadedModel& out) {
    // Sizes and depths of every tree with its sub-trees expanded, smallest first; the
    // references have no cycle, so repeating the pass settles within the tree count.
    const std::size_t n = model_.trees.size();
    std::vector<std::size_t> count(n, 0);
    std::vector<int> depth(n, 0);
    std::vector<bool> known(n, false);
    // A pass settles at least one tree as long as there are no cycles; with one, settled would
    // stop short of n and the loop would not end.
    for (std::size_t settled = 0; settled < n;) {
        for (std::size_t t = 0; t < n; ++t) {
            if (known[t]) continue;
            const TreeFacts& f = facts_[t];
            if (!std::all_of(f.uses.begin(), f.uses.end(), [&](const SubTreeUse& u) { return known[u.tree]; }))
                continue;
            std::size_t c = f.localNodes;
            int d = f.localDepth;
            for (const SubTreeUse& u : f.uses) {
                // Sums are capped one above the limit. That still reads as too large further up,
                // while repeated doubling through nested sub-trees can't overflow the counter.
                c = std::min(c + count[u.tree], kMaxExpandedNodes + 1);
                // The sub-tree's root sits one level below the SubTree node, so the node's level
                // plus the sub-tree's depth is the deepest level reached through it.
                d = std::min(std::max(d, u.depth + depth[u.tree]), kMaxExpandedDepth + 1);
            }
            count[t] = c;
            depth[t] = d;
            known[t] = true;
            ++settled;
        }
    }
    const std::size_t main = model_.mainTree;
    const TreeDescription& tree = model_.trees[main];
    // Only the main tree is held to the expanded limits; an oversized tree it doesn't use is no
    // problem. If both limits are exceeded, only the node count is reported.
    if (count[main] > kMaxExpandedNodes) {
        Problem(tree.line,
                fmt::format("tree \"{}\" grows to more than {} nodes with its sub-trees", tree.id, kMaxExpandedNodes));
    } else if (depth[main] > kMaxExpandedDepth) {
        Problem(tree.line, fmt::format("tree \"{}\" nests nodes deeper than {} levels with its sub-trees", tree.id,
                                       kMaxExpandedDepth));
    }
    out.expandedNodes = count[main];
}

} // namespace

// The match is exact and case-sensitive. The loader takes a name with no match for a task.
std::optional<NodeKind> BuiltinKindOf(std::string_view elementName) {
    for (const BuiltinInfo& b : kBuiltins) {
        if (b.element == elementName) return b.kind;
    }
    return std::nullopt;
}

std::string_view ElementNameOf(NodeKind kind) {
    for (const BuiltinInfo& b : kBuiltins) {
        if (b.kind == kind) return b.element;
    }
    // Reached for NodeKind::Task, which has no fixed element name.
    return "Task";
}

LoadedModel LoadScriptModel(std::string_view text, const std::string& file, const TaskCatalog& tasks,
                            std::vector<ScriptProblem>& problems) {
    return Loader(text, file, tasks, problems).Run();
}

} // namespace Engine::BT
