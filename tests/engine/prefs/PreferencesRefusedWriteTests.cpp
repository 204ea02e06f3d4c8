// Writes the store cannot make durable throw PreferencesError with its fixed message;
// the process goes on and stored values stay readable where the file can be read.
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PrefsTestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Engine::Preferences;
using Engine::PreferencesError;
using TestSupport::ChildChecks;
using TestSupport::LogCapture;
using TestSupport::RunChecksInChild;
using TestSupport::TempDir;
using TestSupport::WriteBytes;

// These tests put a store where a write cannot succeed (no directory, read-only permissions, no
// room on disk, a foreign lock) and check that the caller gets the same message while reads go on.
// Outcome turns a write into text, and OutcomeOfEachWrite runs the kinds of single write through
// it. Permission and disk limits belong to a whole process, so those cases run in a child that
// sends its failed checks back as strings. Where values were stored beforehand, the parent then
// opens the file again to see that they survived.
constexpr const char* kRefused = "Could not store preference value";

// What a write did: the message of the PreferencesError it threw, or what else happened.
std::string Outcome(const std::function<void()>& write) {
    // The handler for PreferencesError comes first because handlers are tried in order. Every path
    // returns text, so a write that wrongly succeeds shows up in the failure message as "the write
    // returned" and not as a bare mismatch.
    try {
        write();
        return "the write returned";
    } catch (const PreferencesError& e) {
        return e.what();
    } catch (const std::exception& e) {
        return fmt::format("another exception: {}", e.what());
    }
}

// Every kind of write, so none of them slips through a refusing store.
std::vector<std::pair<std::string, std::string>> OutcomeOfEachWrite(Preferences& store) {
    // A braced list is evaluated from left to right, so DeleteKey runs last. Callers rely on that
    // order when they look for "current_level" in the last log line.
    return {{"SetInt", Outcome([&] { store.SetInt("current_level", 1); })},
            {"SetFloat", Outcome([&] { store.SetFloat("characterDrag", 0.5f); })},
            {"SetString", Outcome([&] { store.SetString("playerCameraDistance", "0|5|-8"); })},
            {"DeleteKey", Outcome([&] { store.DeleteKey("current_level"); })}};
}

// A regular file stands where a parent directory is needed, so creating the directory fails for
// root too, with no permission bits involved.
TEST(PreferencesRefusedWrite, EveryWriteThrowsWhenTheDataDirectoryCannotBeCreated) {
    TempDir dir;
    WriteBytes(dir / "occupied", "a file where the data directory should go");
    const fs::path file = Preferences::FileIn(dir / "occupied" / "tumbledome");

    LogCapture log;
    Preferences store(file);
    EXPECT_FALSE(store.IsPersistent());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0].category, Engine::LogCategory::Save);
    // The error must name the directory that could not be made, not just say that opening failed.
    EXPECT_NE(log.Errors()[0].text.find((dir / "occupied" / "tumbledome").string()), std::string::npos)
        << log.Errors()[0].text;

    // With no file behind the store, reads still return the caller's default and do not throw.
    EXPECT_EQ(store.GetInt("current_level", 2), 2);
    EXPECT_EQ(store.GetString("name", "You"), "You");
    EXPECT_FALSE(store.HasKey("current_level"));
    for (const auto& [write, outcome] : OutcomeOfEachWrite(store)) EXPECT_EQ(outcome, kRefused) << write;
    // The error at open said that nothing is saved; each refusal only notes its key.
    EXPECT_EQ(log.Errors().size(), 1u);
    // One message for each of the four writes. They are logged below error level, so the error
    // count checked above stays at one.
    EXPECT_EQ(log.Of(Engine::LogLevel::Message).size(), 4u);
    EXPECT_NE(log.Lines().back().text.find("\"current_level\""), std::string::npos) << log.Lines().back().text;
    // The path runs through a regular file, which fs::exists reports as absent without throwing.
    EXPECT_FALSE(fs::exists(file));
}

// Runs `body` as an ordinary user: the kernel ignores file permissions for root, and
// tests may run as root. Returns false when the switch is impossible here.
bool RunAsOrdinaryUser(const std::function<void(ChildChecks&)>& body, TestSupport::ChildResult& result) {
    result = RunChecksInChild([&](ChildChecks& checks) {
        // The group is changed first, because after setuid the process no longer has the right to
        // change it. Status 77 is the agreed sign that the switch failed; _exit leaves at once, so
        // the body never runs with root's rights. A process that is not root skips the switch
        // altogether.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
        body(checks);
    });
    return result.status != 77;
}

// One situation to open a store in. The name becomes the last part of the test's name, so it may
// hold only letters and digits. filePerms matters only when storeWrittenBefore is true, since
// otherwise there is no file to apply it to.
struct ReadOnlyCase {
    const char* name;
    bool storeWrittenBefore;
    fs::perms directoryPerms;
    fs::perms filePerms;
    bool valuesReadable; ///< stored values can still be read in this situation
};

class ReadOnlyPlaceTest : public ::testing::TestWithParam<ReadOnlyCase> {};

// The parent prepares the place and narrows its permissions, the child opens the store and tries
// the writes, and the parent reports the result and inspects the file afterwards.
TEST_P(ReadOnlyPlaceTest, RefusesEveryWriteWithoutEndingTheProcess) {
    const ReadOnlyCase& c = GetParam();
    TempDir dir;
    const fs::path data = dir / "data";
    const fs::path file = Preferences::FileIn(data);
    if (c.storeWrittenBefore) {
        // This store lives only inside the branch, so it is closed before the permissions change
        // and before the child starts.
        Preferences store(file);
        store.SetInt("current_world", 4);
    } else {
        fs::create_directory(data);
    }
    // Owned by the user the child becomes, so only the permission bits stand in its way.
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // Only root can give files away. An ordinary user already owns what was just created and stays
    // the same user in the child.
    if (geteuid() == 0) {
        for (const fs::path& p : {data, file}) {
            if (fs::exists(p)) {
                ASSERT_EQ(lchown(p.c_str(), 65534, 65534), 0) << p;
            }
        }
    }
    // In the empty-directory case there is no file yet, and fs::permissions throws for a path that
    // does not exist.
    if (fs::exists(file)) fs::permissions(file, c.filePerms);
    fs::permissions(data, c.directoryPerms);

    TestSupport::ChildResult result;
    if (!RunAsOrdinaryUser(
            [&](ChildChecks& checks) {
                // The capture starts before the store opens, because the single line checked below
                // is written during opening.
                LogCapture childLog;
                Preferences store(file);
                for (const auto& [write, outcome] : OutcomeOfEachWrite(store)) {
                    checks.Expect(outcome == kRefused, write + ": " + outcome);
                }
                const int world = store.GetInt("current_world", -1);
                // 4 was stored by the parent, and -1 is the default passed here, so -1 means that
                // nothing could be read.
                checks.Expect(world == (c.valuesReadable ? 4 : -1), fmt::format("current_world read {}", world));
                // One line says at open that nothing is saved; refusals only note their keys.
                const auto lines = childLog.Lines();
                // Errors and warnings are added together, so either level is accepted for the line
                // at open, but not both and not neither.
                checks.Expect(childLog.Errors().size() + childLog.Of(Engine::LogLevel::Warning).size() == 1,
                              fmt::format("{} errors and warnings instead of one", lines.size() - 4));
                checks.Expect(!lines.empty() && lines.back().text.find("\"current_level\"") != std::string::npos,
                              "the last refusal is not logged with its key");
            },
            result)) {
        GTEST_SKIP() << "cannot switch to an ordinary user in this environment";
    }
    // A gtest failure raised in the child would stay in the child's memory, so the strings it sent
    // back become failures of this test here.
    for (const std::string& failure : result.failures) ADD_FAILURE() << failure;
    EXPECT_EQ(result.status, 0);

    if (c.storeWrittenBefore) {
        // Nothing of the refused writes reached the file, and it is not damaged.
        fs::permissions(data, fs::perms::owner_all);
        LogCapture log;
        Preferences store(file);
        // A refused write must not make the next open take the file for a damaged one and move it
        // aside.
        EXPECT_TRUE(store.MovedAsideFile().empty());
        EXPECT_EQ(store.GetInt("current_world", -1), 4);
        EXPECT_FALSE(store.HasKey("current_level"));
    }
}

// For a directory, read allows listing and execute allows entering. Without write no file can be
// created in it, including the log files SQLite keeps beside the database.
constexpr auto kReadAndEnter = fs::perms::owner_read | fs::perms::owner_exec;
constexpr auto kReadWrite = fs::perms::owner_read | fs::perms::owner_write;

// The first two cases close the directory; the last leaves the directory open and closes only the
// file. Just the first has nothing stored, so it alone expects the default when reading.
INSTANTIATE_TEST_SUITE_P(
    Preferences, ReadOnlyPlaceTest,
    ::testing::Values(ReadOnlyCase{"EmptyDirectoryThatCannotBeWritten", false, kReadAndEnter, kReadWrite, false},
                      ReadOnlyCase{"StoreInADirectoryThatCannotBeWritten", true, kReadAndEnter, kReadWrite, true},
                      ReadOnlyCase{"ReadOnlyFile", true, fs::perms::owner_all, fs::perms::owner_read, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(PreferencesRefusedWrite, AFullDiskRefusesTheWriteAndKeepsTheStoredValues) {
    TempDir dir;
    const fs::path file = Preferences::FileIn(dir.Path());
    const auto result = RunChecksInChild([&](ChildChecks& checks) {
        LogCapture childLog;
        Preferences store(file);
        store.SetInt("before", 1);
        // A file-size limit fails the write exactly as a full disk does, for root too.
        signal(SIGXFSZ, SIG_IGN);
        // The limit is 65,536 bytes and the big value below has 1,048,576, sixteen times as much,
        // while small writes still fit. It cannot be undone by an ordinary user once the hard
        // limit is lowered, hence the child process. By default SIGXFSZ ends the process; ignored,
        // it lets the write return an error.
        const rlimit limit{64 * 1024, 64 * 1024};
        checks.Expect(setrlimit(RLIMIT_FSIZE, &limit) == 0, "setrlimit failed");
        const std::string outcome = Outcome([&] { store.SetString("big", std::string(1 << 20, 'x')); });
        checks.Expect(outcome == kRefused, "big write: " + outcome);
        checks.Expect(store.GetInt("before", 0) == 1, "the earlier value is no longer readable");
        checks.Expect(!store.HasKey("big"), "the refused value reads as stored");
        const auto errors = childLog.Errors();
        checks.Expect(errors.size() == 1 && errors[0].text.find("\"big\"") != std::string::npos,
                      "the refusal is not logged once with its key");
        // A batch that runs out of room half-way is rolled back: its small first write
        // is not stored either.
        Engine::PreferencesBatch batch;
        // The small write comes first on purpose: were the batch stored piece by piece, "before"
        // would now read 2.
        batch.SetInt("before", 2);
        batch.SetString("big", std::string(1 << 20, 'y'));
        const std::string batchOutcome = Outcome([&] { store.Commit(batch); });
        checks.Expect(batchOutcome == kRefused, "big batch: " + batchOutcome);
        checks.Expect(store.GetInt("before", 0) == 1, "half of the refused batch was stored");
        // A small write after the refused batch shows that no transaction was left open and that
        // the store recovers without being reopened.
        store.SetInt("after", 3);
        checks.Expect(store.GetInt("after", 0) == 3, "the store is stuck after a refused batch");
    });
    for (const std::string& failure : result.failures) ADD_FAILURE() << failure;
    EXPECT_EQ(result.status, 0);

    LogCapture log;
    // The limit ended with the child, so this open is an ordinary one and shows what really
    // reached the file.
    Preferences store(file);
    EXPECT_TRUE(store.MovedAsideFile().empty());
    EXPECT_EQ(store.GetInt("before", 0), 1);
    EXPECT_FALSE(store.HasKey("big"));
    EXPECT_EQ(store.GetInt("after", 0), 3);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(PreferencesRefusedWrite, AFullDiskAtStartStillReadsTheSavedValuesAndWarnsOnce) {
    TempDir dir;
    const fs::path file = Preferences::FileIn(dir.Path());
    {
        // The store is closed at the end of this block, so the values are in the file before the
        // child starts.
        Preferences store(file);
        store.SetInt("current_level", 2);
        store.SetInt("has_seen_tutorial", 1);
    }
    const auto result = RunChecksInChild([&](ChildChecks& checks) {
        // Not one more byte may be written: the log index beside the file cannot be made.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{0, 0};
        checks.Expect(setrlimit(RLIMIT_FSIZE, &limit) == 0, "setrlimit failed");
        LogCapture childLog;
        Preferences store(file);
        // Both are checked: the store can read its file but does not promise to save.
        checks.Expect(store.IsReadOnly() && !store.IsPersistent(), "the store is not read-only");
        checks.Expect(store.GetInt("current_level", -1) == 2, "the saved stage is not read");
        checks.Expect(store.GetInt("has_seen_tutorial", -1) == 1, "the saved tutorial flag is not read");
        for (const auto& [write, outcome] : OutcomeOfEachWrite(store)) {
            checks.Expect(outcome == kRefused, write + ": " + outcome);
        }
        // Here the line at open is a warning and not an error, since the saved values can still be
        // read.
        const auto warnings = childLog.Of(Engine::LogLevel::Warning);
        checks.Expect(childLog.Errors().empty() && warnings.size() == 1 &&
                          warnings[0].text.find("nothing is saved in this run") != std::string::npos,
                      "not exactly one warning that nothing is saved");
    });
    for (const std::string& failure : result.failures) ADD_FAILURE() << failure;
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(Preferences(file).GetInt("current_level", -1), 2);
}

TEST(PreferencesRefusedWrite, AStoreLockedByAnotherProgramRefusesWritesAtOnceAndReadsGoOn) {
    TempDir dir;
    const fs::path file = Preferences::FileIn(dir.Path());
    Preferences store(file);
    store.SetInt("current_level", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first change, so
    // the store's next write meets a lock.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Outcome([&] { store.SetInt("current_level", 2); }), kRefused);
    // The time is only recorded in the test report; no limit is asserted, so a slow machine cannot
    // fail the test.
    RecordProperty(
        "refusedAfterMs",
        static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count()));
    EXPECT_EQ(store.GetInt("current_level", -1), 1) << "a reader waits on nobody's lock";
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].text.find("locked by another program"), std::string::npos) << log.Errors()[0].text;

    // The other transaction changed nothing, so the commit only gives up the lock. The same store
    // must then be able to write again.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    store.SetInt("current_level", 3);
    EXPECT_EQ(Preferences(file).GetInt("current_level", -1), 3);
}

} // namespace
