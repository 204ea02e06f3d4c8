// A damaged preferences file is detected at open, kept aside with its log files, and the
// store starts from defaults.
#include "engine/prefs/Preferences.h"

#include "engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <sqlite3.h>

#include <map>

namespace {

namespace fs = std::filesystem;
using Engine::Preferences;
using TestSupport::LogCapture;
using TestSupport::ReadBytes;
using TestSupport::RunInChild;
using TestSupport::TempDir;
using TestSupport::WriteBytes;

constexpr const char* kLogSuffixes[] = {"-wal", "-shm"};

// Enough values to spread the table over many pages.
void FillStore(const fs::path& file) {
    Preferences store(file);
    for (int i = 0; i < 300; ++i) store.SetString(fmt::format("key.{}", i), std::string(100, 'x'));
}

void MakeGarbage(const fs::path& file) {
    std::string text;
    while (text.size() < 3000) text += "this is no database, just a player's notes. ";
    WriteBytes(file, text);
}

void MakeTruncated(const fs::path& file) {
    FillStore(file);
    fs::resize_file(file, fs::file_size(file) * 3 / 5);
}

// Header and schema intact, so statements prepare and most reads work; only a check of
// every page finds the bad one.
void MakeTrashedLastPage(const fs::path& file) {
    FillStore(file);
    std::string bytes = ReadBytes(file);
    const size_t pageSize = 4096;
    ASSERT_GT(bytes.size(), 4 * pageSize);
    for (size_t i = bytes.size() - pageSize; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
    WriteBytes(file, bytes);
}

// A store killed before it could checkpoint leaves its log files; then the main file
// loses its second half. (Garbling only the header would not do: the log holds a newer
// copy of the first page.)
void MakeDamagedWithLogFiles(const fs::path& file) {
    FillStore(file);
    ASSERT_EQ(RunInChild([&] {
                  auto* store = new Preferences(file); // never closed: the process dies with it
                  for (int i = 0; i < 20; ++i) store->SetInt(fmt::format("key.{}", i), i);
                  return 0;
              }),
              0);
    for (const char* suffix : kLogSuffixes) ASSERT_TRUE(fs::exists(file.string() + suffix)) << suffix;
    fs::resize_file(file, fs::file_size(file) / 2);
}

void MakeForeignDatabase(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE preferences (name, colour, size); "
                               "INSERT INTO preferences VALUES ('hat', 'red', 3)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// The file and its log, each as its size and a hash of its bytes (readable when a
// comparison fails), and whether the log's index is there. The index is rebuilt from the
// log by whoever reads it first, so only its presence is compared.
std::map<std::string, std::string> FileSet(const fs::path& file) {
    std::map<std::string, std::string> set;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path part = file.string() + suffix;
        if (!fs::exists(part)) continue;
        const std::string bytes = ReadBytes(part);
        set[suffix] = std::string_view(suffix) == "-shm"
                          ? "present"
                          : fmt::format("{} bytes, hash {:x}", bytes.size(), std::hash<std::string>{}(bytes));
    }
    return set;
}

struct DamageCase {
    const char* name;
    void (*make)(const fs::path&);
};

class DamagedFileTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFileTest, IsMovedAsideWithItsContentAndTheStoreStartsFromDefaults) {
    TempDir dir;
    const fs::path file = Preferences::FileIn(dir.Path());
    GetParam().make(file);
    if (::testing::Test::HasFatalFailure()) return;
    const auto before = FileSet(file);

    LogCapture log;
    fs::path aside;
    {
        Preferences store(file);
        aside = store.MovedAsideFile();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(aside.parent_path(), file.parent_path());
        EXPECT_TRUE(aside.filename().string().starts_with("preferences.damaged-")) << aside;
        EXPECT_EQ(aside.extension(), ".db");

        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetString("key.5", "default"), "default");
        EXPECT_FALSE(store.HasKey("key.0"));
        store.SetInt("fresh", 3);
    }

    // Kept byte for byte, log files included, under the names SQLite expects beside it.
    EXPECT_EQ(FileSet(aside), before);

    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].category, Engine::LogCategory::Save);
    EXPECT_NE(errors[0].text.find(file.string()), std::string::npos) << errors[0].text;
    EXPECT_NE(errors[0].text.find(aside.string()), std::string::npos) << errors[0].text;

    // The new file is sound: reopened, it keeps its value and nothing is moved again.
    Preferences reopened(file);
    EXPECT_TRUE(reopened.MovedAsideFile().empty());
    EXPECT_EQ(reopened.GetInt("fresh", 0), 3);
    EXPECT_EQ(log.Errors().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Preferences, DamagedFileTest,
    ::testing::Values(DamageCase{"Garbage", MakeGarbage},
                      DamageCase{"Truncated", MakeTruncated},
                      DamageCase{"TrashedLastPage", MakeTrashedLastPage},
                      DamageCase{"DamagedWithLogFiles", MakeDamagedWithLogFiles},
                      DamageCase{"ForeignDatabase", MakeForeignDatabase}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(PreferencesDamage, AnEmptyFileIsANewStoreNotADamagedOne) {
    TempDir dir;
    const fs::path file = Preferences::FileIn(dir.Path());
    WriteBytes(file, "");
    LogCapture log;
    Preferences store(file);
    EXPECT_TRUE(store.MovedAsideFile().empty());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(log.Errors().empty());
}

TEST(PreferencesDamage, DamagedFilesOfTheSameSecondNeverOverwriteEachOther) {
    TempDir dir;
    const fs::path file = Preferences::FileIn(dir.Path());
    LogCapture log;
    std::vector<fs::path> asides;
    for (int i = 0; i < 3; ++i) {
        WriteBytes(file, fmt::format("garbage number {} {}", i, std::string(200, '#')));
        Preferences store(file);
        asides.push_back(store.MovedAsideFile());
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ReadBytes(asides[static_cast<size_t>(i)]),
                  fmt::format("garbage number {} {}", i, std::string(200, '#')));
    }
    EXPECT_NE(asides[0], asides[1]);
    EXPECT_NE(asides[1], asides[2]);
    EXPECT_NE(asides[0], asides[2]);
}

} // namespace
