// The typed wrappers that bind one preferences key to an in-memory copy.
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "foundation/persistence/PlayerFlag.h"
#include "foundation/persistence/PlayerInt.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

using Engine::Preferences;
using Kestrelworks::Internal::Persistence::PlayerFlag;
using Kestrelworks::Internal::Persistence::PlayerInt;
using TestSupport::TempDir;

// The current-store pointer must never outlive `store`: the constructor body runs once `dir` and
// `store` exist, and the destructor body puts the previous store back before either is destroyed.
class PlayerIntTest : public ::testing::Test {
protected:
    PlayerIntTest() { previous = Preferences::SetCurrent(&store); }
    ~PlayerIntTest() override { Preferences::SetCurrent(previous); }

    TempDir dir;
    Preferences store{Preferences::FileIn(dir.Path())};
    Preferences* previous = nullptr;
};

TEST_F(PlayerIntTest, ReadsTheStoreOnceAndWritesThroughAtOnce) {
    store.SetInt("coins", 12);
    PlayerInt coins("coins", 0);
    EXPECT_EQ(static_cast<int>(coins), 12);
    // The second argument counts only when the key is missing, so "coins" gave the stored 12 above
    // rather than its default 0.
    EXPECT_EQ(PlayerInt("absent", 7).Value(), 7);

    // The copy was taken at construction; only the wrapper's own writes change it.
    store.SetInt("coins", 99);
    EXPECT_EQ(coins.Value(), 12);
    coins.Set(-40);
    EXPECT_EQ(coins.Value(), -40);
    EXPECT_EQ(store.GetInt("coins", 0), -40);
    EXPECT_EQ(coins.ToString(), "-40");
}

TEST_F(PlayerIntTest, WrappersAreEqualAndHashAlikeByKeyWhateverTheirValues) {
    PlayerInt a("current_world", 1);
    PlayerInt b("current_world", 2);
    PlayerInt c("current_level", 1);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    EXPECT_NE(a.Value(), b.Value());
    EXPECT_EQ(std::hash<PlayerInt>{}(a), std::hash<PlayerInt>{}(b));

    // The set relies on equality and hash agreeing: `a` and `b` share a key and collapse into one
    // element although their values are 1 and 2, leaving two elements.
    std::unordered_set<PlayerInt> keys;
    keys.insert(a);
    keys.insert(b);
    keys.insert(c);
    EXPECT_EQ(keys.size(), 2u);
}

TEST_F(PlayerIntTest, AFlagReadsAnyValueAboveZeroAsTrueAndStoresOneOrZero) {
    const std::pair<int, bool> stored[] = {{5, true}, {1, true}, {0, false}, {-3, false}};
    for (const auto& [value, expected] : stored) {
        store.SetInt("flag", value);
        // The default is the opposite of the expected result, so a flag that fell back to it
        // instead of reading the store would fail in each row.
        EXPECT_EQ(static_cast<bool>(PlayerFlag("flag", !expected)), expected) << value;
    }
    PlayerFlag absent("absent flag", true);
    EXPECT_TRUE(absent.IsSet());
    EXPECT_EQ(absent.Value(), 1);

    PlayerFlag flag("flag", false);
    flag.Set(true);
    // The fallback of -1 is neither 0 nor 1, so a missing key cannot pass for a stored flag.
    EXPECT_EQ(store.GetInt("flag", -1), 1);
    EXPECT_EQ(flag.ToString(), "1");
    flag.Set(false);
    EXPECT_EQ(store.GetInt("flag", -1), 0);
}

} // namespace
