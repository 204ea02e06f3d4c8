// Bad scripts are refused at load with one report per fault, naming file, line and
// problem; nothing is thrown.
#include "BtTestSupport.h"
#include "engine/bt/TreeLibrary.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using namespace BtTest;

// One row of the table that drives the parameterised test. The test accepts one report and no
// more, so a new row must hold exactly one fault and be free of others, such as a task missing a
// second argument.
struct BadScript {
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique in the table
    // and made of letters, digits and underscores.
    const char* label;
    // An owning string, since many rows are put together at run time by Script() or by
    // concatenation; label and problem can stay pointers because they are literals.
    std::string xml;
    int line;
    // The report's text after the file and line prefix. It is compared whole, so a change of
    // wording in the parser has to be made here too.
    const char* problem;
};

// Script() puts the tree body on line 3.
const BadScript kBadScripts[] = {
    {"MalformedXml", "<root>\n<BehaviorTree ID=\"Main\">\n<Sequence>\n</BehaviorTree>\n</root>", 4,
     "malformed XML: Start-end tags mismatch"},
    {"EmptyFile", "", 1, "malformed XML: No document element found"},
    {"WrongRootElement", "<trees>\n<BehaviorTree ID=\"Main\"><AlwaysSuccess/></BehaviorTree>\n</trees>", 1,
     "expected the element <root>, found <trees>"},
    {"UnknownNode", Script("<Sequence>\n<Fle/>\n</Sequence>"), 4, "unknown node or task <Fle>"},
    {"UnknownActionId", Script("<Action ID=\"Fle\"/>"), 3, "unknown task \"Fle\""},
    {"ActionWithoutId", Script("<Action key=\"a\"/>"), 3, "<Action> needs an ID attribute naming a task"},
    {"MissingArgument", Script("<Sequence>\n<Alive/>\n<Cond/>\n</Sequence>"), 5,
     "task \"Cond\" needs argument \"key\" (a text)"},
    {"ExtraArgument", Script("<Cond key=\"a\" kee=\"b\"/>"), 3,
     "unexpected attribute \"kee\" on task \"Cond\": its arguments are key"},
    {"ArgumentToATaskWithoutArguments", Script("<Alive when=\"now\"/>"), 3,
     "unexpected attribute \"when\" on task \"Alive\": it takes no arguments"},
    {"UnparsableInt", Script("<Act key=\"x\" ticks=\"two\" succeed=\"true\"/>"), 3,
     "argument \"ticks\" of task \"Act\": expected an integer, got \"two\""},
    {"FractionForAnInt", Script("<Act key=\"x\" ticks=\"1.5\" succeed=\"true\"/>"), 3,
     "argument \"ticks\" of task \"Act\": expected an integer, got \"1.5\""},
    {"UnparsableBool", Script("<Act key=\"x\" ticks=\"1\" succeed=\"yes\"/>"), 3,
     "argument \"succeed\" of task \"Act\": expected true or false, got \"yes\""},
    {"UnparsableFloat", Script("<Typed b=\"true\" i=\"1\" f=\"fast\" d=\"1\" s=\"\" v=\"\" m=\"Calm\"/>"), 3,
     "argument \"f\" of task \"Typed\": expected a number, got \"fast\""},
    {"InfiniteFloat", Script("<Typed b=\"true\" i=\"1\" f=\"inf\" d=\"1\" s=\"\" v=\"\" m=\"Calm\"/>"), 3,
     "argument \"f\" of task \"Typed\": expected a number, got \"inf\""},
    {"UnknownEnumName", Script("<Typed b=\"true\" i=\"1\" f=\"1\" d=\"1\" s=\"\" v=\"\" m=\"Sad\"/>"), 3,
     "argument \"m\" of task \"Typed\": expected one of Calm, Angry, got \"Sad\""},
    {"IntOutOfRange", Script("<Act key=\"x\" ticks=\"99999999999\" succeed=\"true\"/>"), 3,
     "argument \"ticks\" of task \"Act\": expected an integer, got \"99999999999\""},
    {"AttributeWrittenTwice", Script("<Cond key=\"a\" key=\"b\"/>"), 3, "attribute \"key\" is written twice"},
    {"VoidTaskAsCondition", Script("<Condition ID=\"Wait\" key=\"w\"/>"), 3,
     "task \"Wait\" runs over several ticks and cannot be a <Condition>: use <Action>"},
    {"UnknownSubTree", Script("<Sequence>\n<SubTree ID=\"Patrol\"/>\n</Sequence>"), 4,
     "sub-tree \"Patrol\" is not defined"},
    {"SubTreeWithoutId", Script("<SubTree/>"), 3, "<SubTree> needs an ID attribute naming a tree"},
    {"SubTreeWithRemapping",
     "<root main_tree_to_execute=\"Main\">\n<BehaviorTree ID=\"Main\"><SubTree ID=\"Part\" target=\"{t}\"/>"
     "</BehaviorTree>\n<BehaviorTree ID=\"Part\"><Alive/></BehaviorTree>\n</root>",
     2, "unexpected attribute \"target\" on <SubTree>"},
    {"SelfRecursion", Script("<Sequence>\n<Alive/>\n<SubTree ID=\"Main\"/>\n</Sequence>"), 5,
     "sub-tree \"Main\" is used inside itself: Main -> Main"},
    {"MutualRecursion",
     "<root main_tree_to_execute=\"Main\">\n"
     "<BehaviorTree ID=\"Main\"><SubTree ID=\"Patrol\"/></BehaviorTree>\n"
     "<BehaviorTree ID=\"Patrol\"><Sequence><Alive/>\n<SubTree ID=\"Main\"/></Sequence></BehaviorTree>\n"
     "</root>",
     4, "sub-tree \"Main\" is used inside itself: Main -> Patrol -> Main"},
    {"MainTreeNotDefined",
     "<root main_tree_to_execute=\"Mian\">\n<BehaviorTree ID=\"Main\"><Alive/></BehaviorTree>\n</root>", 1,
     "main_tree_to_execute names tree \"Mian\", which is not defined"},
    {"SeveralTreesWithoutMain",
     "<root>\n<BehaviorTree ID=\"A\"><Alive/></BehaviorTree>\n<BehaviorTree ID=\"B\"><Alive/></BehaviorTree>\n</root>",
     1, "the file has 2 trees and no main_tree_to_execute to choose one"},
    {"NoTreeAtAll", "<root>\n</root>", 1, "no <BehaviorTree> in the file"},
    {"TreeWithoutId", "<root>\n<BehaviorTree><Alive/></BehaviorTree>\n</root>", 2,
     "<BehaviorTree> needs an ID attribute"},
    {"TreeDefinedTwice",
     "<root main_tree_to_execute=\"Main\">\n<BehaviorTree ID=\"Main\"><Alive/></BehaviorTree>\n"
     "<BehaviorTree ID=\"Main\"><Alive/></BehaviorTree>\n</root>",
     3, "tree \"Main\" is defined twice (first on line 2)"},
    {"EmptyTree", Script(""), 2, "tree \"Main\" is empty: expected one root node"},
    {"TwoRootNodes", Script("<Alive/>\n<Alive/>"), 4,
     "tree \"Main\" has 2 root nodes: expected one (wrap them in a <Sequence> or a <Fallback>)"},
    {"CompositeWithoutChildren", Script("<Fallback>\n<Sequence/>\n</Fallback>"), 4,
     "<Sequence> needs at least one child node"},
    {"DecoratorWithTwoChildren", Script("<Inverter>\n<Alive/>\n<Alive/>\n</Inverter>"), 3,
     "<Inverter> needs exactly one child node, found 2"},
    {"TaskWithChildren", Script("<Alive>\n<AlwaysSuccess/>\n</Alive>"), 3, "task \"Alive\" takes no child nodes"},
    {"RepeatWithoutCount", Script("<Repeat><Alive/></Repeat>"), 3, "<Repeat> needs attribute \"num_cycles\""},
    {"RepeatZeroTimes", Script("<Repeat num_cycles=\"0\"><Alive/></Repeat>"), 3,
     "attribute \"num_cycles\" of <Repeat>: expected -1 (forever) or an integer >= 1, got \"0\""},
    {"RetryWithWords", Script("<RetryUntilSuccessful num_attempts=\"many\"><Alive/></RetryUntilSuccessful>"), 3,
     "attribute \"num_attempts\" of <RetryUntilSuccessful>: expected -1 (forever) or an integer >= 1, got \"many\""},
    {"ParallelNeedsMoreThanItHas", Script("<Parallel success_count=\"4\"><Alive/><Alive/><Alive/></Parallel>"), 3,
     "attribute \"success_count\" of <Parallel>: expected -1 (all) or an integer from 1 to 3 (the number of "
     "children), got \"4\""},
    {"UnexpectedAttributeOnAComposite", Script("<Sequence memory=\"true\"><Alive/></Sequence>"), 3,
     "unexpected attribute \"memory\" on <Sequence>"},
    {"TextInsideANode", Script("<Sequence>Alive<Alive/></Sequence>"), 3, "unexpected text \"Alive\" in <Sequence>"},
    // An echoed name is cut to an excerpt, however long it is written.
    {"LongUnknownActionId", Script("<Action ID=\"" + std::string(5000, 'F') + "\"/>"), 3,
     "unknown task \"FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...\""},
    {"UnknownElementInRoot",
     "<root>\n<BehaviorTree ID=\"Main\"><Alive/></BehaviorTree>\n<include path=\"x.xml\"/>\n</root>", 3,
     "unexpected element <include> in <root>: expected <BehaviorTree>"},
};

// Carries no state of its own: each row becomes a separate test with a new log capture and a new
// parse, so rows cannot affect one another.
class BadScriptTest : public ::testing::TestWithParam<BadScript> {};

// Parses the row's text and checks the outcome twice, once in the returned problems and once in
// the captured log, which must agree on the same full line of text.
TEST_P(BadScriptTest, IsRefusedWithOneReportNamingFileLineAndProblem) {
    const BadScript& bad = GetParam();
    // Stands before the parse, because the report is logged while Parse runs and is read back from
    // log.errors at the end.
    LogCapture log;
    // The script is handed over as text; "ai/bad.xml" serves as the file name that the report has
    // to begin with.
    const auto loaded = Engine::BT::TreeScript::Parse(bad.xml, "ai/bad.xml", Tasks());
    EXPECT_FALSE(loaded.Ok());
    // An ASSERT, not an EXPECT: the lines below read problems[0], which does not exist when the
    // list is empty. On failure Describe() is printed to show what was found.
    ASSERT_EQ(loaded.problems.size(), 1u) << loaded.Describe();
    const std::string expected = "ai/bad.xml: line " + std::to_string(bad.line) + ": " + bad.problem;
    EXPECT_EQ(loaded.problems[0].Text(), expected);
    // Comparing the whole vector checks text and count together, so the same problem logged twice
    // fails as well.
    EXPECT_EQ(log.errors, (std::vector<std::string>{expected})) << "reported to the log once";
}

// The lambda receives GoogleTest's parameter info, whose own param member is the row, hence
// param.param. The row MalformedXml runs with the suffix /MalformedXml.
INSTANTIATE_TEST_SUITE_P(Table, BadScriptTest, ::testing::ValuesIn(kBadScripts),
                         [](const auto& param) { return std::string(param.param.label); });

// Puts faults into two trees to show that checking goes on after the first one. The tree Patrol is
// checked although Main never uses it.
TEST(ScriptLoad, EveryProblemOfAFileIsReportedInLineOrder) {
    LogCapture log;
    const auto loaded = Engine::BT::TreeScript::Parse(R"(<root main_tree_to_execute="Main">
<BehaviorTree ID="Patrol">
  <Repeat num_cycles="x"><Alive/></Repeat>
</BehaviorTree>
<BehaviorTree ID="Main">
  <Sequence>
    <Cond kay="a"/>
    <Fle/>
    <SubTree ID="Nowhere"/>
  </Sequence>
</BehaviorTree>
</root>)",
                                                      "ai/many.xml", Tasks());
    ASSERT_FALSE(loaded.Ok());
    std::vector<int> lines;
    // Only the line numbers are compared here; the wording of each problem is covered by the table
    // above.
    for (const auto& p : loaded.problems) lines.push_back(p.line);
    EXPECT_EQ(lines, (std::vector<int>{3, 7, 7, 8, 9})) << loaded.Describe();
    EXPECT_EQ(log.errors.size(), loaded.problems.size());
}

TEST(ScriptLoad, LinesAreCountedInTheFileAsWrittenWithWindowsLineEndsAndEscapes) {
    LogCapture log;
    const auto loaded = Engine::BT::TreeScript::Parse(
        "<root>\r\n<BehaviorTree ID=\"Main\">\r\n<Sequence name=\"a &amp; b &#10; c\">\r\n<Alive/>\r\n<Flee/>\r\n"
        "</Sequence>\r\n</BehaviorTree>\r\n</root>\r\n",
        "crlf.xml", Tasks());
    ASSERT_EQ(loaded.problems.size(), 1u);
    EXPECT_EQ(loaded.problems[0].line, 5);
}

// Covers the XML declaration, comments, a format attribute on the root, name attributes on nodes
// and the <TreeNodesModel> block. That block describes Cond as an <Action> with a port, and
// neither this nor its other entries may cause a report or show up as a tree.
TEST(ScriptLoad, AcceptsTheUsualExtrasOfTheFormat) {
    const auto loaded = Engine::BT::TreeScript::Parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- written by hand -->
<root BTCPP_format="4" main_tree_to_execute="Main">
  <BehaviorTree ID="Main">
    <Sequence name="Start">
      <Condition ID="Alive" name="Still here"/>
      <SubTree ID="Spare" name="Spare part"/>
    </Sequence>
  </BehaviorTree>
  <BehaviorTree ID="Spare"><AlwaysSuccess/></BehaviorTree>
  <TreeNodesModel>
    <Condition ID="Alive"/>
    <Action ID="Cond"><input_port name="key"/></Action>
  </TreeNodesModel>
</root>)",
                                                      "extras.xml", Tasks());
    // The script is used from here on, so the test has to stop if the load failed.
    ASSERT_TRUE(loaded.Ok()) << loaded.Describe();
    EXPECT_EQ(loaded.script->MainTreeId(), "Main");
    EXPECT_EQ(loaded.script->TreeIds(), (std::vector<std::string>{"Main", "Spare"}));
    Bot bot;
    auto tree = Engine::BT::Tree::Create(loaded.script, bot);
    EXPECT_EQ(tree->Tick(), Status::Success);
    // A name attribute replaces the element or task name in the dump, and AlwaysSuccess, which has
    // none, keeps its own. The sub-tree is a node of its own, with the used tree's root one level
    // (two spaces) below it.
    EXPECT_EQ(tree->Dump(),
              "Start [Success]\n  Still here [Success]\n  Spare part [Success]\n    AlwaysSuccess [Success]\n");
}

TEST(ScriptLoad, ASubTreeUsedManyTimesAtManyLevelsCannotGrowWithoutBound) {
    // Each tree uses the next one twice: 2^20 leaves once expanded.
    std::string xml = "<root main_tree_to_execute=\"T0\">\n";
    for (int i = 0; i < 20; ++i) {
        xml += "<BehaviorTree ID=\"T" + std::to_string(i) + "\"><Sequence><SubTree ID=\"T" + std::to_string(i + 1) +
               "\"/><SubTree ID=\"T" + std::to_string(i + 1) + "\"/></Sequence></BehaviorTree>\n";
    }
    xml += "<BehaviorTree ID=\"T20\"><Alive/></BehaviorTree>\n</root>";
    LogCapture log;
    const auto loaded = Engine::BT::TreeScript::Parse(xml, "big.xml", Tasks());
    // T1 with its 2^19 leaves is above the limit too, yet one report is expected, naming T0.
    ASSERT_EQ(loaded.problems.size(), 1u) << loaded.Describe();
    EXPECT_EQ(loaded.problems[0].Text(),
              "big.xml: line 2: tree \"T0\" grows to more than 100000 nodes with its sub-trees");
}

// The 300 nested decorators lie well above the limit of 200. Only one report may come out, not one
// for each level beyond it.
TEST(ScriptLoad, NodesNestedTooDeeplyAreRefused) {
    std::string body;
    for (int i = 0; i < 300; ++i) body += "<Inverter>";
    body += "<Alive/>";
    // Closes as many elements as were opened; a different count would make the XML malformed and
    // test another fault.
    for (int i = 0; i < 300; ++i) body += "</Inverter>";
    LogCapture log;
    const auto loaded = Engine::BT::TreeScript::Parse(Script(body), "deep.xml", Tasks());
    ASSERT_EQ(loaded.problems.size(), 1u) << loaded.Describe();
    // Compares the problem text alone, so neither the file name nor the line is fixed by this
    // test.
    EXPECT_EQ(loaded.problems[0].problem, "nodes are nested deeper than 200 levels");
}

// With no text read there is no line to name, so the report goes straight from the path to the
// problem. The words in parentheses are the C library's message for a file that does not exist.
TEST(ScriptLoad, AMissingFileIsReportedWithoutALine) {
    LogCapture log;
    const auto loaded = Engine::BT::TreeScript::Load("no/such/tree.xml", Tasks());
    EXPECT_FALSE(loaded.Ok());
    EXPECT_EQ(log.errors, (std::vector<std::string>{"no/such/tree.xml: cannot be read (No such file or directory)"}));
}

// Returns the full path of the file it wrote; the caller has to remove the file. TempDir() already
// ends in a separator, so the name is simply appended.
std::string WriteTemp(const std::string& name, const std::string& content) {
    const std::string path = ::testing::TempDir() + name;
    // Binary mode keeps "\n" from becoming "\r\n" on Windows. The stream is a temporary that is
    // destroyed at the end of this statement, so the content is flushed and the file closed before
    // anyone loads it.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

TEST(ScriptLoad, AFileIsNamedByItsPathInReports) {
    const std::string path = WriteTemp("bt_bad_line.xml", Script("<Sequence>\n<Alive/>\n<Fle/>\n</Sequence>"));
    LogCapture log;
    const auto loaded = Engine::BT::TreeScript::Load(path, Tasks());
    EXPECT_EQ(log.errors, (std::vector<std::string>{path + ": line 5: unknown node or task <Fle>"}));
    std::remove(path.c_str());
}

TEST(TreeLibrary, ABrokenScriptSharedByManyOwnersIsReadAndReportedOnce) {
    const std::string path = WriteTemp("bt_shared.xml", Script("<Fle/>"));
    LogCapture log;
    Engine::BT::TreeLibrary library;
    // A failed result has to be remembered just like a good one. The file is still there during
    // the loop, so reading it again on each call would log four errors instead of one.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(library.Load(path, Tasks()).Ok());
    EXPECT_EQ(log.errors.size(), 1u);
    std::remove(path.c_str());
}

// Shows sharing in two steps: the second Load must return the script of the first, and two trees
// made from that script must still answer for their own owners.
TEST(TreeLibrary, AGoodScriptIsSharedByTheTreesMadeFromIt) {
    const std::string path = WriteTemp("bt_good.xml", Script(R"(<Cond key="a"/>)"));
    Engine::BT::TreeLibrary library;
    // The reference is used again after the second Load, so the library must keep the earlier
    // result in place when it is asked again.
    const auto& first = library.Load(path, Tasks());
    // Removing the file between the two loads is what proves the point: a library that read it
    // again would now fail.
    std::remove(path.c_str());
    const auto& second = library.Load(path, Tasks());
    ASSERT_TRUE(second.Ok()) << "the file is not read again";
    EXPECT_EQ(first.script, second.script);
    Bot a;
    Bot b;
    // Only this owner gets the flag. Both trees run the same <Cond key="a"/>, so the different
    // results below come from the owners and not from the script.
    a.flags["a"] = true;
    auto treeA = Engine::BT::Tree::Create(second.script, a);
    auto treeB = Engine::BT::Tree::Create(second.script, b);
    EXPECT_EQ(treeA->Tick(), Status::Success);
    EXPECT_EQ(treeB->Tick(), Status::Failure);
}

} // namespace
