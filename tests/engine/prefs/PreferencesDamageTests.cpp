// A damaged preferences file is detected at open, kept aside with its log files, and the
// store starts again from what the file still holds (from defaults when nothing).
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PrefsTestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <sqlite3.h>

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
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TABLE preferences (name, colour, size); "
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
    const char* kept; ///< what the error line says was kept
};

class DamagedFileTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFileTest, IsMovedAsideWithItsContentAndWhatItStillHoldsIsKept) {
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
        const bool nothingKept = std::string_view(GetParam().kept) == "no value could be read";
        EXPECT_EQ(store.HasKey("key.0"), !nothingKept);
        store.SetInt("fresh", 3);
    }

    // Kept byte for byte, log files included, under the names SQLite expects beside it.
    EXPECT_EQ(FileSet(aside), before);

    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].category, Engine::LogCategory::Save);
    EXPECT_NE(errors[0].text.find(file.string()), std::string::npos) << errors[0].text;
    EXPECT_NE(errors[0].text.find(aside.string()), std::string::npos) << errors[0].text;
    EXPECT_NE(errors[0].text.find(GetParam().kept), std::string::npos) << errors[0].text;

    // The new file is sound: reopened, it keeps its value and nothing is moved again.
    Preferences reopened(file);
    EXPECT_TRUE(reopened.MovedAsideFile().empty());
    EXPECT_EQ(reopened.GetInt("fresh", 0), 3);
    EXPECT_EQ(log.Errors().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Preferences, DamagedFileTest,
    ::testing::Values(DamageCase{"Garbage", MakeGarbage, "no value could be read"},
                      DamageCase{"Truncated", MakeTruncated, "no value could be read"},
                      DamageCase{"TrashedLastPage", MakeTrashedLastPage, "275 values were kept; the values between"},
                      DamageCase{"DamagedWithLogFiles", MakeDamagedWithLogFiles,
                                 "values were kept; the values between"},
                      DamageCase{"ForeignDatabase", MakeForeignDatabase, "no value could be read"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The player's progress among many other values, and one page of the file overwritten:
// the stage, the tournament and the wallet come through, and the one error line says how
// much was kept and which keys were lost.
TEST(PreferencesDamage, OneDamagedPageCostsOnlyTheValuesOnIt) {
    TempDir dir;
    const fs::path file = Preferences::FileIn(dir.Path());
    {
        Preferences store(file);
        store.SetInt("current_level", 2);
        store.SetInt("current_world", 4);
        store.SetInt("wallet_coins", 1234);
        store.SetFloat("sound_volume", 0.5f);
    }
    MakeTrashedLastPage(file);
    if (::testing::Test::HasFatalFailure()) return;
    LogCapture log;
    Preferences store(file);
    EXPECT_FALSE(store.MovedAsideFile().empty());
    EXPECT_EQ(store.GetInt("current_level", -1), 2);
    EXPECT_EQ(store.GetInt("current_world", -1), 4);
    EXPECT_EQ(store.GetInt("wallet_coins", -1), 1234);
    EXPECT_FLOAT_EQ(store.GetFloat("sound_volume", -1.0f), 0.5f) << "values keep their type";
    EXPECT_EQ(store.GetString("key.0", "default"), std::string(100, 'x'));
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("279 values were kept; the values between \"key."), std::string::npos)
        << errors[0].text;
    EXPECT_NE(errors[0].text.find("\" could not be read"), std::string::npos) << errors[0].text;
    store.SetInt("wallet_coins", 1300);
    EXPECT_EQ(Preferences(file).GetInt("wallet_coins", -1), 1300);
}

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
