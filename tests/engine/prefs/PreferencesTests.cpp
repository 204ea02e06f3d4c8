// Values, types, write-through and the current store.
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>

namespace {

using Engine::Preferences;
using Engine::PreferencesError;
using TestSupport::LogCapture;
using TestSupport::TempDir;

// These tests fix the everyday contract of a store: what is written comes back with its type,
// other reads give the caller's default, and a write has reached the file when it returns. Each
// test gets its own directory and file path but opens the stores itself, often in an inner block
// so that the first is closed before a second one reads the file. Tests that touch the
// process-wide current store put the previous one back at the end.
class PreferencesTest : public ::testing::Test {
protected:
    TempDir dir;
    // Members are initialised in the order they are declared, so dir must stay above this line,
    // which reads its path.
    std::filesystem::path file = Preferences::FileIn(dir.Path());
};

TEST_F(PreferencesTest, ValuesOfEachTypeSurviveClosingAndReopening) {
    // The length is given because a plain literal would end at the zero byte after four
    // characters. It counts 4 + 1 + 6 + 1 bytes and two more for the ü in UTF-8, 14 in all.
    const std::string binary("zero\0inside ü", 14);
    {
        Preferences store(file);
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("int", 42);
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetFloat("float", 2.5f);
        // The smallest positive float would read as 0 if it were rounded on the way.
        store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.SetFloat("infinite", -std::numeric_limits<float>::infinity());
        store.SetString("text", "1.5|2|-3");
        store.SetString("binary", binary);
        // An empty text and an empty key are both valid, and must not be confused with a missing
        // value.
        store.SetString("empty", "");
        store.SetInt("", 7);
    }
    // A clean close checkpoints the log into the file and removes it: proof that every
    // statement was finalized before closing.
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-shm"));

    // Capturing starts only now, so the empty log at the end speaks for the reopening and the
    // reads.
    LogCapture log;
    Preferences store(file);
    EXPECT_EQ(store.GetInt("int", 0), 42);
    EXPECT_EQ(store.GetInt("min", 0), INT_MIN);
    EXPECT_EQ(store.GetInt("max", 0), INT_MAX);
    EXPECT_EQ(store.GetFloat("float", 0.0f), 2.5f);
    EXPECT_EQ(store.GetFloat("tiny", 0.0f), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.GetFloat("infinite", 0.0f), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetString("text", "?"), "1.5|2|-3");
    EXPECT_EQ(store.GetString("binary", "?"), binary);
    EXPECT_EQ(store.GetString("empty", "?"), "");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetInt("", 0), 7);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesTest, MissingKeysAndValuesOfAnotherTypeReadAsTheDefault) {
    Preferences store(file);
    store.SetInt("an int", 3);
    store.SetFloat("a float", 3.0f);
    store.SetString("a text", "3");

    // Says which typed read should find the value stored under the key; the other reads must give
    // their default.
    struct Case {
        const char* key;
        bool hasInt, hasFloat, hasString;
    };
    for (const Case& c : {Case{"an int", true, false, false}, Case{"a float", false, true, false},
                          Case{"a text", false, false, true}, Case{"absent", false, false, false}}) {
        SCOPED_TRACE(c.key);
        // All three stored values look like 3, so a read that converted between types would return
        // 3 where -1 is expected.
        EXPECT_EQ(store.GetInt(c.key, -1), c.hasInt ? 3 : -1);
        EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.hasFloat ? 3.0f : -1.0f);
        EXPECT_EQ(store.GetString(c.key, "default"), c.hasString ? "3" : "default");
        // HasKey does not look at the type: it is true as soon as the key holds a value of some
        // kind.
        EXPECT_EQ(store.HasKey(c.key), c.hasInt || c.hasFloat || c.hasString);
    }
}

TEST_F(PreferencesTest, AWriteReplacesTheValueWhateverItsType) {
    Preferences store(file);
    store.SetInt("key", 1);
    store.SetString("key", "now a text");
    // The old number must be gone and not merely hidden, so the integer read falls back to -1.
    EXPECT_EQ(store.GetInt("key", -1), -1);
    EXPECT_EQ(store.GetString("key"), "now a text");
    store.SetInt("key", 2);
    store.SetInt("key", 3);
    EXPECT_EQ(store.GetInt("key", -1), 3);
}

TEST_F(PreferencesTest, DeletedKeysStayDeletedAfterReopening) {
    {
        Preferences store(file);
        store.SetInt("kept", 1);
        store.SetInt("deleted", 2);
        store.DeleteKey("deleted");
        // Deleting a key that does not exist is no error.
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("deleted"));
        EXPECT_EQ(store.GetInt("deleted", -1), -1);
    }
    Preferences store(file);
    EXPECT_TRUE(store.HasKey("kept"));
    EXPECT_FALSE(store.HasKey("deleted"));
}

TEST_F(PreferencesTest, AReturnedWriteIsVisibleToAnotherConnectionAtOnce) {
    Preferences writer(file);
    // The reader is opened before the write, so it passes only if it looks at the file again on
    // each read and does not keep a copy from opening.
    Preferences reader(file);
    writer.SetInt("current_level", 2);
    EXPECT_EQ(reader.GetInt("current_level", 0), 2);
    writer.DeleteKey("current_level");
    EXPECT_FALSE(reader.HasKey("current_level"));
}

TEST_F(PreferencesTest, ANaNIsRefusedAndTheOldValueKept) {
    LogCapture log;
    Preferences store(file);
    store.SetFloat("speed", 1.0f);
    // SQLite stores a NaN as NULL, so it could not be read back as a number. The refusal must come
    // before the old value is replaced.
    EXPECT_THROW(store.SetFloat("speed", std::nanf("")), PreferencesError);
    EXPECT_EQ(store.GetFloat("speed", 0.0f), 1.0f);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(PreferencesTest, ABatchStoresItsWritesInOrderAndALaterWriteOfAKeyWins) {
    {
        Preferences store(file);
        store.SetInt("gone", 1);
        store.SetInt("wallet_coins", 10);
        Engine::PreferencesBatch batch;
        EXPECT_TRUE(batch.Empty());
        batch.SetInt("current_level", 3);
        batch.SetString("name", "Ada");
        batch.DeleteKey("gone");
        batch.SetFloat("volume", 0.5f);
        // Order decides both repeated keys: current_level is 3 and then 0, so 0 remains;
        // wallet_coins is deleted and then set, so 25 remains. Applied the other way round they
        // would end as 3 and as a missing key.
        batch.SetInt("current_level", 0);
        batch.DeleteKey("wallet_coins");
        batch.SetInt("wallet_coins", 25);
        EXPECT_FALSE(batch.Empty());
        store.Commit(batch);
    }
    Preferences store(file);
    EXPECT_EQ(store.GetInt("current_level", -1), 0);
    EXPECT_EQ(store.GetString("name"), "Ada");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetFloat("volume", -1.0f), 0.5f);
    EXPECT_EQ(store.GetInt("wallet_coins", -1), 25);
}

TEST_F(PreferencesTest, ABatchWithANaNStoresNothingOfIt) {
    LogCapture log;
    Preferences store(file);
    store.SetInt("current_level", 1);
    Engine::PreferencesBatch batch;
    batch.SetInt("current_level", 2);
    // The NaN stands between two good writes, so the test covers both what was applied before it
    // and what would follow.
    batch.SetFloat("speed", std::nanf(""));
    batch.SetInt("wallet_coins", 5);
    EXPECT_THROW(store.Commit(batch), PreferencesError);
    EXPECT_EQ(store.GetInt("current_level", -1), 1);
    EXPECT_FALSE(store.HasKey("speed"));
    EXPECT_FALSE(store.HasKey("wallet_coins"));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].text.find("\"speed\""), std::string::npos) << log.Errors()[0].text;
    // The store is usable afterwards: the refused batch left no transaction open.
    store.SetInt("current_level", 3);
    EXPECT_EQ(Preferences(file).GetInt("current_level", -1), 3);
}

TEST_F(PreferencesTest, AnEmptyBatchDoesNothingEvenWhereWritesAreRefused) {
    LogCapture log;
    // With no store installed, Current() still returns a usable object, one that refuses writes.
    // The earlier pointer is kept so that it can be put back for later tests.
    Preferences* previous = Preferences::SetCurrent(nullptr);
    EXPECT_NO_THROW(Preferences::Current().Commit(Engine::PreferencesBatch{}));
    Engine::PreferencesBatch one;
    one.SetInt("a", 1);
    EXPECT_THROW(Preferences::Current().Commit(one), PreferencesError);
    // Only the batch with a write in it is logged; the empty one leaves no error.
    EXPECT_EQ(log.Errors().size(), 1u);
    Preferences::SetCurrent(previous);
}

TEST_F(PreferencesTest, MissingDataDirectoriesAreCreated) {
    // None of the three directories exists yet, so the whole chain has to be created, not just the
    // last one.
    const auto nested = Preferences::FileIn(dir / "a" / "b" / "tumbledome");
    Preferences store(nested);
    EXPECT_TRUE(store.IsPersistent());
    store.SetInt("key", 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(nested));
}

TEST_F(PreferencesTest, TheCurrentStoreIsTheInstalledOneUntilItIsDestroyed) {
    Preferences* const before = Preferences::SetCurrent(nullptr);
    {
        // Held in this block so that the store is destroyed at its end while it is still the
        // current one.
        auto store = std::make_unique<Preferences>(file);
        // SetCurrent returns the store it replaces, which is null because the slot was emptied
        // above.
        EXPECT_EQ(Preferences::SetCurrent(store.get()), nullptr);
        Preferences::Current().SetInt("through current", 5);
        EXPECT_EQ(store->GetInt("through current", 0), 5);
        EXPECT_EQ(&Preferences::Current(), store.get());
    }
    // A destroyed store uninstalls itself; what remains has no file and refuses writes.
    LogCapture log;
    EXPECT_FALSE(Preferences::Current().IsPersistent());
    EXPECT_EQ(Preferences::Current().GetInt("through current", -1), -1);
    // Written out by hand because the message is checked too, and a write that returns must count
    // as a failure.
    try {
        Preferences::Current().SetInt("through current", 6);
        ADD_FAILURE() << "a write without a store returned";
    } catch (const PreferencesError& e) {
        EXPECT_STREQ(e.what(), "Could not store preference value");
    }
    EXPECT_EQ(log.Errors().size(), 1u);
    Preferences::SetCurrent(before);
}

} // namespace
