// The saved matches' screen in the real game scene: the kept replays listed newest first
// with their date, stage and result, page by page; watching one raises the choice with
// its file; exporting writes the kept replay's very bytes into the download folder under
// a new name each time and says where, and the exported file imports back as a kept
// replay; back closes the screen.
#include "ui/screens/ReplaysScreen.h"

#include "ScreensFixture.h"
#include "content/ReplaysScreenBuilder.h"
#include "content/replay/ReplayDigests.h"
#include "content/replay/ReplayFile.h"
#include "content/replay/ReplayImport.h"
#include "content/replay/ReplayShelf.h"
#include "engine/prefs/Preferences.h"
#include "ui/screens/ScreenNavigation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>

namespace {

using namespace ScreensTesting;
namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ReplaysScreenTest : public ScreensTest {
protected:
    ReplaysScreenTest() {
        // Dates as the list writes them, whatever the machine's zone.
        setenv("TZ", "UTC", 1);
        tzset();
        downloads_ = DataDir().parent_path() / (DataDir().filename().string() + "-downloads");
        fs::remove_all(downloads_);
        setenv("XDG_DOWNLOAD_DIR", downloads_.string().c_str(), 1);
        options_.assets = fs::path(TD_SOURCE_DIR) / "assets";
    }
    ~ReplaysScreenTest() override {
        unsetenv("XDG_DOWNLOAD_DIR");
        fs::remove_all(downloads_);
    }

    static fs::path DataDir() { return Engine::Preferences::Current().File().parent_path(); }

    void Keep(int stage, bool won, std::int64_t at) {
        Content::Replay replay;
        replay.version = "test";
        replay.digests = Content::DigestsOf(options_);
        replay.matchStage = stage;
        replay.won = won;
        replay.recordedAt = at;
        replay.frames = 120;
        ASSERT_EQ(Content::KeepReplay(DataDir(), Content::Encode(replay)), "");
    }

    std::string RowText(int row, const char* label) {
        SceneObject& screen = Object(Content::kReplaysScreenName);
        return Named(Named(screen, "Row" + std::to_string(row)), label).GetComponent<Engine::TextLabel>()->Text();
    }
    bool RowShown(int row) {
        return Named(Object(Content::kReplaysScreenName), "Row" + std::to_string(row)).ActiveSelf();
    }

    fs::path downloads_;
    Content::RuntimeOptions options_;
};

TEST_F(ReplaysScreenTest, TheSavedMatchesAreListedNewestFirstAndOneIsWatchedOrExportedAndImportedBack) {
    constexpr std::int64_t k20270105At1430 = 1799159400;
    struct Match {
        int stage;
        bool won;
        const char* when;
        const char* what;
    };
    const std::vector<Match> played = {
        {0, true, "2027-01-05 14:30", "1st turn \u00b7 Win"}, {1, false, "2027-01-05 14:33", "Quarter \u00b7 Fail"},
        {1, true, "2027-01-05 14:36", "Quarter \u00b7 Win"},  {2, true, "2027-01-05 14:39", "Semi Final \u00b7 Win"},
        {3, false, "2027-01-05 14:42", "Final \u00b7 Fail"},
    };
    for (std::size_t i = 0; i < played.size(); ++i)
        Keep(played[i].stage, played[i].won, k20270105At1430 + static_cast<std::int64_t>(i) * 180);
    const auto kept = Content::KeptReplays(DataDir());
    ASSERT_EQ(kept.size(), played.size());

    RunSeconds(1.0f);
    auto& screen = Find<UI::ReplaysScreen>();
    EXPECT_FALSE(screen.IsOpen());
    Tap(Object("MainMenuScreen"), Content::kMenuReplaysButtonName);
    ASSERT_TRUE(screen.IsOpen());
    // Four to a page, the newest first.
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const Match& match = played[played.size() - 1 - static_cast<std::size_t>(row)];
        ASSERT_TRUE(RowShown(row));
        EXPECT_EQ(RowText(row, "When"), match.when);
        EXPECT_EQ(RowText(row, "What"), match.what);
    }
    EXPECT_EQ(Named(Object(Content::kReplaysScreenName), "Page").GetComponent<Engine::TextLabel>()->Text(), "1 / 2");
    Tap(Object(Content::kReplaysScreenName), Content::kReplaysNextButtonName);
    EXPECT_EQ(RowText(0, "When"), played[0].when);
    EXPECT_FALSE(RowShown(1)) << "the last page holds the oldest alone";

    std::string chosen;
    UI::ReplaysScreen::WatchChosen.Add(Engine::HandlerKey::Tagged(&chosen),
                                       [&chosen](std::string file) { chosen = file; });
    Tap(Object(Content::kReplaysScreenName), std::string(Content::kReplayWatchButtonName) + "0");
    EXPECT_EQ(fs::path(chosen), kept.front());

    // Each export is a file of its own, holding the kept replay's bytes, and the screen says where.
    const std::string exportButton = std::string(Content::kReplayExportButtonName) + "0";
    Tap(Object(Content::kReplaysScreenName), exportButton);
    Tap(Object(Content::kReplaysScreenName), exportButton);
    const fs::path first = downloads_ / "tumbledome-replay-20270105-143000.tdreplay";
    const fs::path second = downloads_ / "tumbledome-replay-20270105-143000-2.tdreplay";
    ASSERT_TRUE(fs::exists(first));
    ASSERT_TRUE(fs::exists(second));
    EXPECT_EQ(Read(first), Read(kept.front()));
    EXPECT_EQ(Read(second), Read(kept.front()));
    const std::string said =
        Named(Object(Content::kReplaysScreenName), "MessageDetail").GetComponent<Engine::TextLabel>()->Text();
    EXPECT_NE(said.find(second.filename().string()), std::string::npos) << said;

    // Brought back in, it is kept as the newest replay, byte for byte.
    EXPECT_EQ(Content::ImportReplay(first, DataDir(), options_, "test"), "");
    const auto after = Content::KeptReplays(DataDir());
    ASSERT_EQ(after.size(), played.size() + 1);
    EXPECT_EQ(Read(after.back()), Read(first));
    screen.Refresh();
    EXPECT_EQ(screen.Entries().size(), played.size() + 1);

    Find<UI::ScreenNavigation>().Back();
    EXPECT_FALSE(screen.IsOpen()) << "back closes the list";
}

} // namespace
