// Display names of the opponents: random, from the authored list, never shared within a level.
#include "GameFixture.h"
#include "characters/controls/Enemy.h"
#include "characters/names/NameGenerator.h"
#include "engine/core/AuthoredFile.h"
#include "engine/core/ContentError.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace {

using Tumbledome::NameGenerator;

TEST(NameGenerator, HandsOutEveryListedNameOnceThenNumberedOnesAndTakesNamesBack) {
    // A fixed seed makes the random picks the same on each run.
    Engine::Random::InitState(5);
    NameGenerator names({"Ada", "Kai", "Zara", "Kai"});
    ASSERT_EQ(names.Names().size(), 3u) << "a name listed twice is kept once";
    std::set<std::string> first;
    for (int i = 0; i < 3; ++i) first.insert(names.Take());
    // The order of the picks is random, so the names are compared as a set.
    EXPECT_EQ(first, (std::set<std::string>{"Ada", "Kai", "Zara"}));
    std::set<std::string> all = first;
    // The list is used up by now. Each further name must be new, which insert reports through its
    // second value, and must contain a space, which none of the three listed names has.
    for (int i = 0; i < 5; ++i) {
        const std::string extra = names.Take();
        EXPECT_TRUE(all.insert(extra).second) << extra << " handed out twice";
        EXPECT_NE(extra.find(' '), std::string::npos) << "a numbered variant, such as \"Kai 2\": " << extra;
    }
    // With Ada and Zara still held, Kai is the one listed name to pick, so the result is certain
    // despite the random draw.
    names.Release("Kai");
    EXPECT_FALSE(names.IsHeld("Kai"));
    EXPECT_EQ(names.Take(), "Kai") << "the only listed name free again";
}

TEST(NameGenerator, ReadsOneNamePerLineAndReportsBadFilesWithTheirLine) {
    // Comment lines and blank lines are skipped, and surrounding spaces and a carriage return are
    // cut off, so a file with Windows line ends gives the same names.
    NameGenerator names = NameGenerator::LoadText("# opponents\n  Ada \r\n\nKai\n", "names.txt");
    EXPECT_EQ(names.Names(), (std::vector<std::string>{"Ada", "Kai"}));

    try {
        NameGenerator::LoadText("Ada\nBartholomew-the-Third\n", "names.txt");
        FAIL() << "a name too long for the label";
    } catch (const Engine::ContentError& e) {
        EXPECT_EQ(e.File(), "names.txt");
        EXPECT_EQ(e.Place(), "line 2");
    }
    // A file without a single name is an error, not an empty list.
    EXPECT_THROW(NameGenerator::LoadText("# nothing but a comment\n\n", "names.txt"), Engine::ContentError);
    EXPECT_THROW(NameGenerator::LoadFile("/nonexistent/names.txt"), Engine::ContentError);
}

TEST(NameGenerator, RefusesNamesThatAreNotUtf8NamingTheLine) {
    // The last literal is split in two because a hex escape takes in every hex digit that follows,
    // and B is one; joined, it would read as the single escape \x80B.
    const std::pair<std::string, const char*> bad[] = {
        {"\xff", "a stray byte"},
        {"Zo\xc3", "a sequence cut short"},
        {"\xc0\x80", "an overlong zero"},
        {"\xed\xa0\x80", "a surrogate"},
        {"\xf4\x90\x80\x80", "past U+10FFFF"},
        {"A\x80"
         "B",
         "a continuation byte without a lead"},
    };
    for (const auto& [name, what] : bad) {
        try {
            std::string text = "Ada\n";
            text += name;
            text += '\n';
            NameGenerator::LoadText(text, "names.txt");
            ADD_FAILURE() << what << " was accepted";
        } catch (const Engine::ContentError& e) {
            EXPECT_EQ(e.Place(), "line 2") << what;
            EXPECT_NE(e.Expectation().find("UTF-8"), std::string::npos) << e.what();
        }
    }
    // Valid sequences of two, three and four bytes must pass, so the check does not simply refuse
    // everything outside ASCII.
    const NameGenerator good = NameGenerator::LoadText("Zo\xc3\xab\n\xe6\x9d\x8e\n\xf0\x9f\x90\xa2\n", "names.txt");
    EXPECT_EQ(good.Names().size(), 3u);
}

TEST(NameGenerator, AHundredThousandNamesLoadOnceEachAndAnOversizedFileIsRefused) {
    std::string text;
    for (int i = 0; i < 100000; ++i) {
        text += 'N';
        text += std::to_string(i % 50000);
        text += '\n';
    }
    const NameGenerator names = NameGenerator::LoadText(text, "names.txt");
    EXPECT_EQ(names.Names().size(), 50000u);
    EXPECT_EQ(names.Names().back(), "N49999");

    // The process id in the name keeps test runs at the same time from sharing a file.
    const auto file = std::filesystem::temp_directory_path() / ("td-names-" + std::to_string(::getpid()) + ".txt");
    // One byte over the limit. The temporary stream closes at the end of this statement, so the
    // whole file is on disk before it is read.
    std::ofstream(file) << std::string(Engine::kMaxAuthoredFileBytes + 1, '#');
    try {
        NameGenerator::LoadFile(file.string());
        ADD_FAILURE() << "an oversized file was read";
    } catch (const Engine::ContentError& e) {
        EXPECT_EQ(e.File(), file.string());
        // The content is one long comment, which would also be refused for holding no names;
        // checking the text proves that the size was the reason.
        EXPECT_NE(e.Expectation().find("at most 1048576 bytes"), std::string::npos) << e.what();
    }
    std::filesystem::remove(file);
}

class OpponentNames : public GameTest::GameFixture {};

TEST_F(OpponentNames, EveryOpponentOfALevelShowsADifferentNameFromTheShippedList) {
    const auto& generator = *runtime->Content().opponentNames;
    EXPECT_GE(generator.Names().size(), 40u);
    std::set<std::string> seen;
    for (int i = 0; i < 7; ++i) {
        const std::string name = Opponent(i).CharacterName();
        EXPECT_TRUE(seen.insert(name).second) << name << " is shown twice";
        // A numbered variant such as "Kai 2" is not in the list, so this also shows that the list
        // was long enough for the whole level.
        EXPECT_NE(std::find(generator.Names().begin(), generator.Names().end(), name), generator.Names().end()) << name;
        EXPECT_LE(name.size(), NameGenerator::kMaxNameLength);
    }
    EXPECT_EQ(seen.count("You"), 0u);
}

} // namespace
