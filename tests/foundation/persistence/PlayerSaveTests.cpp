// The player's saved progress against a real store in a temporary directory.
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "foundation/persistence/PlayerSave.h"
#include "foundation/persistence/Wallet.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <climits>
#include <cmath>
#include <latch>
#include <memory>
#include <random>
#include <thread>
#include <unistd.h>

namespace {

using Engine::Preferences;
using Engine::PreferencesError;
using TestSupport::LogCapture;
using TestSupport::TempDir;
using Tumbledome::Data::PlayerSave;

// A fresh store installed as the current one and no save object yet; `Restart` is the
// next run of the game on the same file.
class PlayerSaveTest : public ::testing::Test {
protected:
    // The save object is dropped before the new store is installed, so the next `Instance()` is
    // built from this test's store and not from values an earlier test left in memory.
    PlayerSaveTest() {
        PlayerSave::ResetInternal();
        previous = Preferences::SetCurrent(store.get());
    }
    // The body runs before the members are destroyed, so the save object goes and the previous
    // store is current again while `store` still exists.
    ~PlayerSaveTest() override {
        PlayerSave::ResetInternal();
        Preferences::SetCurrent(previous);
    }

    // The save object goes first because its values belong to the old run. The assignment then
    // opens the new store on the same file before it destroys the old one, so `SetCurrent` has to
    // follow: the current pointer still names the old store until then.
    void Restart() {
        PlayerSave::ResetInternal();
        store = std::make_unique<Preferences>(Preferences::FileIn(dir.Path()));
        Preferences::SetCurrent(store.get());
    }

    TempDir dir;
    std::unique_ptr<Preferences> store = std::make_unique<Preferences>(Preferences::FileIn(dir.Path()));
    Preferences* previous = nullptr;
};

TEST_F(PlayerSaveTest, AFirstRunStartsAtTheFirstTurnOfTheFirstTournament) {
    LogCapture log;
    PlayerSave& save = PlayerSave::Instance();
    EXPECT_EQ(save.CurrentWorld(), 0);
    EXPECT_EQ(save.CurrentLevel(), 0);
    EXPECT_FALSE(save.HasSeenTutorial());
    EXPECT_EQ(save.GetTournamentPosition(), "1st turn");

    EXPECT_EQ(&PlayerSave::Instance(), &save);
    // The count covers both `Instance()` calls, so a second creation would show here even if it
    // came back at the same address.
    EXPECT_EQ(log.Count("Create player save object"), 1);
    // Reading the defaults writes nothing.
    for (const char* key : {"current_world", "current_level", "has_seen_tutorial"}) {
        EXPECT_FALSE(store->HasKey(key)) << key;
    }
}

TEST_F(PlayerSaveTest, FourWinsFromTheFirstTurnStartTheNextTournament) {
    PlayerSave& save = PlayerSave::Instance();
    // Starting from stage 0, three wins give stages 1, 2 and 3 within tournament 0, and each is
    // already in the store when the call returns.
    for (const char* stage : {"Quarter", "Semi Final", "Final"}) {
        save.AdvanceToNextLevel();
        EXPECT_EQ(save.GetTournamentPosition(), stage);
        EXPECT_EQ(store->GetInt("current_level", -1), save.CurrentLevel());
        EXPECT_EQ(save.CurrentWorld(), 0);
    }
    // The win at stage 3 wraps the stage to 0 and raises the tournament by one, so both keys
    // change together.
    save.AdvanceToNextLevel();
    EXPECT_EQ(save.CurrentWorld(), 1);
    EXPECT_EQ(save.CurrentLevel(), 0);
    EXPECT_EQ(save.GetTournamentPosition(), "1st turn");
    EXPECT_EQ(store->GetInt("current_world", -1), 1);
    EXPECT_EQ(store->GetInt("current_level", -1), 0);

    // Rebuilding the save from the file shows that the wrap was stored and not only held in
    // memory.
    Restart();
    EXPECT_EQ(PlayerSave::Instance().CurrentWorld(), 1);
    EXPECT_EQ(PlayerSave::Instance().CurrentLevel(), 0);
}

TEST_F(PlayerSaveTest, ProgressAndTutorialFlagSurviveARestart) {
    PlayerSave::Instance().CurrentWorld(6);
    PlayerSave::Instance().CurrentLevel(2);
    PlayerSave::Instance().HasSeenTutorial(true);
    Restart();
    PlayerSave& save = PlayerSave::Instance();
    EXPECT_EQ(save.CurrentWorld(), 6);
    EXPECT_EQ(save.CurrentLevel(), 2);
    EXPECT_EQ(save.GetTournamentPosition(), "Semi Final");
    EXPECT_TRUE(save.HasSeenTutorial());
}

TEST_F(PlayerSaveTest, SavedValuesOutOfRangeAreRefusedWithAWarningAndTheNearestValidOneIsUsed) {
    // Each value is judged by itself and gives its own warning. World -5 with level -1 becomes 0
    // and 0 with two warnings, while world 0 with level 77 keeps its world and has only the level
    // lowered to 3.
    const struct {
        int world, level;
        int expectedWorld, expectedLevel;
        int warnings;
    } cases[] = {
        {2, 3, 2, 3, 0},
        {0, 77, 0, 3, 1},
        {-5, 1, 0, 1, 1},
        {-5, -1, 0, 0, 2},
        {INT_MAX, 2, PlayerSave::kMaxWorld, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("world {} level {}", c.world, c.level));
        // The numbers go straight into the store, past the save object, because they have to be
        // there before `Restart` makes the next `Instance()` read them.
        store->SetInt("current_world", c.world);
        store->SetInt("current_level", c.level);
        Restart();
        // The capture starts after the restart and before the save object is built, so it counts
        // just the warnings raised while this row's values are loaded and read.
        LogCapture log;
        PlayerSave& save = PlayerSave::Instance();
        EXPECT_EQ(save.CurrentWorld(), c.expectedWorld);
        EXPECT_EQ(save.CurrentLevel(), c.expectedLevel);
        EXPECT_FALSE(save.GetTournamentPosition().empty());
        const auto warnings = log.Of(Engine::LogLevel::Warning);
        ASSERT_EQ(static_cast<int>(warnings.size()), c.warnings);
        for (const auto& w : warnings) EXPECT_NE(w.text.find("is outside"), std::string::npos) << w.text;
    }
    // At the largest tournament number a won final cannot overflow it.
    PlayerSave::Instance().CurrentLevel(PlayerSave::kStageCount - 1);
    // The last row left the tournament at `kMaxWorld`, and the stage is now the final, so this win
    // would normally add one. The tournament number stays where it is instead.
    PlayerSave::Instance().AdvanceToNextLevel();
    EXPECT_EQ(PlayerSave::Instance().CurrentWorld(), PlayerSave::kMaxWorld);
}

// The overload that takes a position is static and needs neither a store nor a save object, hence
// no fixture. Positions outside 0 to 3 give an empty name, up to both ends of `int`.
TEST(PlayerSaveStages, OnlyTheFourStagesHaveNames) {
    const std::pair<int, const char*> cases[] = {{INT_MIN, ""},     {-1, ""},     {0, "1st turn"}, {1, "Quarter"},
                                                 {2, "Semi Final"}, {3, "Final"}, {4, ""},         {INT_MAX, ""}};
    for (const auto& [position, name] : cases) {
        EXPECT_EQ(PlayerSave::GetTournamentPosition(position), name) << position;
    }
}

TEST_F(PlayerSaveTest, AStoredTutorialFlagOfFiveReadsAsSeenAndSettingItStoresOne) {
    store->SetInt("has_seen_tutorial", 5);
    PlayerSave& save = PlayerSave::Instance();
    EXPECT_TRUE(save.HasSeenTutorial());
    // The flag already reads as true, yet setting it still writes, which turns the stored 5 into
    // 1.
    save.HasSeenTutorial(true);
    EXPECT_EQ(store->GetInt("has_seen_tutorial", -1), 1);
    save.HasSeenTutorial(false);
    EXPECT_FALSE(save.HasSeenTutorial());
    EXPECT_EQ(store->GetInt("has_seen_tutorial", -1), 0);
}

TEST_F(PlayerSaveTest, ARefusedWritePropagatesWithTheInMemoryValueAlreadyChanged) {
    // A data directory that cannot exist: the store has no file and refuses every write.
    TestSupport::WriteBytes(dir / "occupied", "not a directory");
    LogCapture log;
    // The path runs through "occupied", which is a regular file, so no directory can be created
    // there and no preferences file can exist below it.
    Preferences refusing(Preferences::FileIn(dir / "occupied" / "data"));
    Preferences::SetCurrent(&refusing);
    // The save object is created only now, with `refusing` current, so its writes go to the store
    // that refuses them.
    PlayerSave& save = PlayerSave::Instance();

    // Returning normally counts as a failure, and only `PreferencesError` is caught; an exception
    // of another type leaves the lambda and fails the test.
    const auto expectRefused = [](const std::function<void()>& write) {
        try {
            write();
            ADD_FAILURE() << "the write returned";
        } catch (const PreferencesError& e) {
            EXPECT_STREQ(e.what(), "Could not store preference value");
        }
    };
    // A single setter changes its in-memory copy before it writes, so the caller gets the
    // exception and the new value 3 stays readable. The two then differ until a later write
    // succeeds or the save is rebuilt.
    expectRefused([&] { save.CurrentWorld(3); });
    EXPECT_EQ(save.CurrentWorld(), 3);
    expectRefused([&] { save.HasSeenTutorial(true); });
    EXPECT_TRUE(save.HasSeenTutorial());
    // The advance is one transaction: refused, it changes nothing, in memory either.
    expectRefused([&] { save.AdvanceToNextLevel(); });
    // The level is still 0 and the world is the 3 set above: the advance updates its copies only
    // after the commit has succeeded, unlike the single setters.
    EXPECT_EQ(save.CurrentLevel(), 0);
    EXPECT_EQ(save.CurrentWorld(), 3);

    // `refusing` is a local and dies at the end of this body, before the fixture's destructor
    // runs. The save object and the current pointer must let go of it first.
    PlayerSave::ResetInternal();
    Preferences::SetCurrent(store.get());
}

// Two games on one save (the app refuses the second, the store stays right anyway): each
// win's advance and credit is worked out from what is stored when it commits, so the
// other game's win in between is not overwritten.
TEST_F(PlayerSaveTest, TwoGamesOnOneSaveBothCountTheirWins) {
    store->SetInt("wallet_coins", 100);
    PlayerSave& save = PlayerSave::Instance(); // this game read stage 0 and 100 coins at its start
    {
        // A second store on the same file plays the other game. Its batch adds 30 coins and stage
        // 1 without `save` hearing of it, so the copies in `save` are now out of date.
        Preferences other(Preferences::FileIn(dir.Path()));
        Engine::PreferencesBatch win;
        Tumbledome::Data::Wallet::Credit(win, 30);
        win.SetInt("current_level", 1);
        other.Commit(win);
    }
    Engine::PreferencesBatch credit;
    int before = -1;
    // `before` receives the balance the commit finds, so it must stay alive until the commit is
    // done. It ends at 130, the 100 from the start plus the other game's 30, and the 5 credited
    // here make 135.
    Tumbledome::Data::Wallet::Credit(credit, 5, &before);
    save.AdvanceToNextLevel(credit);
    EXPECT_EQ(before, 130);
    EXPECT_EQ(store->GetInt("wallet_coins", -1), 135);
    EXPECT_EQ(store->GetInt("current_level", -1), 2);
    // The advance counts from the stored stage 1 and not from the 0 in memory, and the in-memory
    // copy then takes over the result, 2. Counting from memory would have stored 1 and lost a win.
    EXPECT_EQ(save.CurrentLevel(), 2);
}

TEST_F(PlayerSaveTest, ExtraWritesAreStoredWithTheAdvanceOrNotAtAll) {
    store->SetInt("wallet_coins", 40);
    PlayerSave& save = PlayerSave::Instance();
    // At stage 3 the next win touches both progress keys, so the batch below has to commit the
    // coins, the stage and the tournament as one unit.
    save.CurrentLevel(3);
    Engine::PreferencesBatch credit;
    credit.SetInt("wallet_coins", 55);
    save.AdvanceToNextLevel(credit);
    EXPECT_EQ(store->GetInt("wallet_coins", -1), 55);
    EXPECT_EQ(store->GetInt("current_level", -1), 0);
    EXPECT_EQ(store->GetInt("current_world", -1), 1);

    LogCapture log;
    Engine::PreferencesBatch broken;
    broken.SetInt("wallet_coins", 70);
    // The store refuses a float that is not a number, and this one bad entry fails the whole
    // commit: the 70 coins queued before it are not stored, and neither is the advance.
    broken.SetFloat("bonus", std::nanf(""));
    EXPECT_THROW(save.AdvanceToNextLevel(broken), PreferencesError);
    EXPECT_EQ(store->GetInt("wallet_coins", -1), 55);
    EXPECT_EQ(store->GetInt("current_level", -1), 0);
    // The in-memory copies must match the store after a refused advance, so they still show stage
    // 0 of tournament 1.
    EXPECT_EQ(save.CurrentLevel(), 0);
    EXPECT_EQ(save.CurrentWorld(), 1);
}

// A child advances the save as fast as it can and reports the stage count it reached
// after each advance returned; it is killed at a random moment, many times over.
TEST_F(PlayerSaveTest, AKillDuringAnAdvanceNeverLeavesAStageOfFourOrLosesStages) {
    // The seed fixes the sequence of kill delays and is printed with a failure. Where in an
    // advance the kill lands still depends on scheduling.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(fmt::format("seed {}", seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 40'000);
    const std::filesystem::path file = Preferences::FileIn(dir.Path());
    // The parent gives up its own store before the first child starts, and from here on it looks
    // at the file only through a store opened anew in each round.
    store.reset();

    long reached = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        const auto child = TestSupport::KillChildAfter(
            [&](int reportFd) {
                // The child opens its own store and makes it current before it resets the save
                // object, so `Instance()` continues from what the previous round's kill left in
                // the file.
                Preferences childStore(file);
                Preferences::SetCurrent(&childStore);
                PlayerSave::ResetInternal();
                PlayerSave& save = PlayerSave::Instance();
                for (;;) {
                    save.AdvanceToNextLevel();
                    // Tournament and stage fold into one number that grows by one per win:
                    // tournament 2 at stage 3 is 2 * 4 + 3 = 11. Lost or repeated stages then show
                    // up as plain arithmetic.
                    const long stages =
                        static_cast<long>(save.CurrentWorld()) * PlayerSave::kStageCount + save.CurrentLevel();
                    // The report follows the advance, so a reported number is one whose commit had
                    // already returned. A failed write ends the child through `_exit`, which the
                    // parent sees as a normal exit and not as a kill.
                    if (::write(reportFd, &stages, sizeof stages) != static_cast<ssize_t>(sizeof stages)) {
                        _exit(4);
                    }
                }
            },
            std::chrono::microseconds(delayUs(random)));
        ASSERT_FALSE(child.reported.empty()) << "the child never advanced";
        // Only a death by SIGKILL counts. A child that crashed or left with code 4 would say
        // nothing about an interrupted advance.
        ASSERT_TRUE(WIFSIGNALED(child.status) && WTERMSIG(child.status) == SIGKILL) << child.status;

        Preferences reopened(file);
        // The fallback of -1 makes a missing key fail the range check below. A stored 4 would mean
        // that the stage had been raised without the wrap into the next tournament.
        const int level = reopened.GetInt("current_level", -1);
        const int world = reopened.GetInt("current_world", -1);
        ASSERT_GE(level, 0);
        ASSERT_LT(level, PlayerSave::kStageCount);
        const long stored = static_cast<long>(world) * PlayerSave::kStageCount + level;
        // The advance in flight at the kill may have committed without being reported.
        EXPECT_TRUE(stored == child.reported.back() || stored == child.reported.back() + 1)
            << "stored " << stored << ", last reported " << child.reported.back();
        // Each child reports at least one advance, so the total must grow strictly from round to
        // round; an equal or smaller one means that stages an earlier round had stored were lost.
        EXPECT_GT(stored, reached);
        reached = stored;
    }
    RecordProperty("stagesAdvanced", static_cast<int>(reached));
}

TEST_F(PlayerSaveTest, ConcurrentFirstUseCreatesOneSaveObject) {
    LogCapture log;
    constexpr int kThreads = 8;
    // The latch holds the threads until all eight have arrived, so their first calls to
    // `Instance()` overlap as closely as possible.
    std::latch start(kThreads);
    std::vector<PlayerSave*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            // Each thread writes only its own element of a vector that is never resized, and the
            // main thread reads after the joins, so no lock is needed.
            seen[static_cast<size_t>(i)] = &PlayerSave::Instance();
        });
    }
    for (std::thread& t : threads) t.join();
    for (PlayerSave* s : seen) EXPECT_EQ(s, seen[0]);
    EXPECT_EQ(log.Count("Create player save object"), 1);
}

} // namespace
