// The tree runner component in a running world.
#include "engine/bt/BehaviourTree.h"

#include "../core/WorldFixture.h"
#include "BtTestSupport.h"
#include "engine/core/SceneObject.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using namespace BtTest;
using EngineTest::WorldTest;

// A world with a scripted bot for trees to act on. Scripts go through real files in the test's
// temporary directory; their paths are remembered and the files removed when the test ends.
class TreeRunnerTest : public WorldTest {
protected:
    std::string Write(const std::string& name, const std::string& content) {
        const std::string path = ::testing::TempDir() + name;
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before the path is handed to Load. Binary mode keeps the line ends as
        // written.
        std::ofstream(path, std::ios::binary) << content;
        written_.push_back(path);
        return path;
    }
    ~TreeRunnerTest() override {
        for (const std::string& p : written_) std::remove(p.c_str());
    }

    Bot bot;

private:
    std::vector<std::string> written_;
};

TEST_F(TreeRunnerTest, ARunnerTicksInUpdateUnlessItsOwnerTicksItByHand) {
    auto& runner = world.CreateObject("opponent").AddComponent<Engine::BT::BehaviourTree>();
    ASSERT_TRUE(runner.Load(Write("bt_runner.xml", Script(R"(<Cond key="a"/>)")), Tasks(), bot));
    // The condition leaves one trace entry per call and finishes at once, so the length of the
    // trace counts the ticks.
    Step(3);
    EXPECT_EQ(bot.trace.size(), 3u);
    runner.ManualTicking(true);
    Step(2);
    EXPECT_EQ(bot.trace.size(), 3u);
    bot.flags["a"] = true;
    EXPECT_EQ(runner.Tick(), Status::Success);
    EXPECT_EQ(bot.trace.size(), 4u);
}

TEST_F(TreeRunnerTest, ADisabledRunnerResumesWhereItStoppedUnlessReset) {
    auto& runner = world.CreateObject("opponent").AddComponent<Engine::BT::BehaviourTree>();
    ASSERT_TRUE(runner.Load(Write("bt_pause.xml", Script(R"(<Wait key="w"/>)")), Tasks(), bot));
    Step();
    runner.Enabled(false);
    Step(3);
    runner.Enabled(true);
    Step();
    // The wait has no outcome and keeps running: "w+" is its first tick and "w" a resumed one. The
    // three steps while disabled left nothing.
    EXPECT_EQ(bot.trace, (Trace{"w+", "w"}));
    runner.Reset();
    Step();
    EXPECT_EQ(bot.trace.back(), "w+");
}

TEST_F(TreeRunnerTest, AnOpponentWithABrokenTreeStaysIdleAndTheGameGoesOn) {
    auto& object = world.CreateObject("opponent");
    auto& runner = object.AddComponent<Engine::BT::BehaviourTree>();
    Engine::BT::TreeLibrary library;
    const std::string path = Write("bt_broken.xml", Script("<Sequence>\n<Cond key=\"a\"/>\n<Fle/>\n</Sequence>"));
    // Both runners load through the same library, which lets the second refusal pass without a
    // second report.
    EXPECT_FALSE(runner.Load(path, Tasks(), bot, &library));
    auto& other = world.CreateObject("other").AddComponent<Engine::BT::BehaviourTree>();
    Bot otherBot;
    EXPECT_FALSE(other.Load(path, Tasks(), otherBot, &library));
    EXPECT_EQ(errors_, (std::vector<std::string>{path + ": line 5: unknown node or task <Fle>"}))
        << "one report for the file, however many opponents use it";
    EXPECT_FALSE(runner.HasTree());
    Step(5);
    EXPECT_EQ(runner.Tick(), Status::Idle);
    EXPECT_TRUE(bot.trace.empty());
    EXPECT_EQ(errors_.size(), 1u) << "nothing more is reported while the game goes on";
}

} // namespace
