// A process killed at any moment loses no write that had returned, and never leaves a
// file that reads as damaged.
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PrefsTestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <random>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Engine::Preferences;
using TestSupport::LogCapture;
using TestSupport::TempDir;

// Write number n decides what is written, so the parent can tell what a reported write
// stored: three kinds of fresh keys, and every fourth write overwrites one shared key.
bool IsCounterWrite(long n) { return n % 4 == 3; }
std::string KeyOf(long n) { return IsCounterWrite(n) ? "counter" : fmt::format("value.{}", n); }
std::string TextOf(long n) { return fmt::format("text {} {}", n, std::string(static_cast<size_t>(n % 300), 'x')); }

void Write(Preferences& store, long n) {
    switch (n % 4) {
    case 0:
        store.SetInt(KeyOf(n), static_cast<int>(n));
        break;
    case 1:
        store.SetFloat(KeyOf(n), static_cast<float>(n) + 0.25f);
        break;
    case 2:
        store.SetString(KeyOf(n), TextOf(n));
        break;
    default:
        store.SetInt("counter", static_cast<int>(n));
        break;
    }
}

// Child: writes until killed, reporting the number of each write once it has returned.
[[noreturn]] void WriteUntilKilled(const fs::path& file, long first, int reportFd) {
    Preferences store(file);
    int code = store.IsPersistent() ? 0 : 2;
    for (long n = first; code == 0 && n < first + 1'000'000; ++n) {
        try {
            Write(store, n);
        } catch (const std::exception&) {
            code = 3;
            break;
        }
        if (::write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) code = 4;
    }
    _exit(code);
}

TEST(PreferencesCrash, EveryReturnedWriteSurvivesAKillAtARandomMoment) {
    TempDir dir;
    const fs::path file = Preferences::FileIn(dir.Path());
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(fmt::format("seed {}", seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 80'000);

    std::vector<long> reported;
    std::optional<long> lastCounter;
    constexpr int kRounds = 10;
    for (int r = 0; r < kRounds; ++r) {
        SCOPED_TRACE(fmt::format("round {}", r));
        // Round 0 kills at once, while the writer may still be creating the file.
        const auto delay = std::chrono::microseconds(r == 0 ? 0 : delayUs(random));
        const long first = static_cast<long>(r) * 10'000'000;
        TestSupport::KilledChild round =
            TestSupport::KillChildAfter([&](int reportFd) { WriteUntilKilled(file, first, reportFd); }, delay);
        ASSERT_FALSE(round.reported.empty()) << "the writer never reported a write";
        ASSERT_TRUE(WIFSIGNALED(round.status) && WTERMSIG(round.status) == SIGKILL)
            << "the writer stopped on its own, status " << round.status;
        for (long n : round.reported) {
            if (IsCounterWrite(n)) lastCounter = n;
        }
        reported.insert(reported.end(), round.reported.begin(), round.reported.end());
        // The write in progress at the kill may have committed without being reported.
        const long inFlight = round.reported.back() + 1;

        LogCapture log;
        Preferences store(file);
        ASSERT_TRUE(store.MovedAsideFile().empty()) << "the file read as damaged after a kill";
        ASSERT_TRUE(store.IsPersistent());
        ASSERT_TRUE(log.Errors().empty()) << log.Errors().front().text;
        for (long n : reported) {
            if (IsCounterWrite(n)) continue;
            SCOPED_TRACE(KeyOf(n));
            switch (n % 4) {
            case 0:
                ASSERT_EQ(store.GetInt(KeyOf(n), -1), static_cast<int>(n));
                break;
            case 1:
                ASSERT_EQ(store.GetFloat(KeyOf(n), -1.0f), static_cast<float>(n) + 0.25f);
                break;
            default:
                ASSERT_EQ(store.GetString(KeyOf(n)), TextOf(n));
                break;
            }
        }
        const long counter = store.GetInt("counter", -1);
        EXPECT_TRUE(counter == lastCounter.value_or(-1) || (IsCounterWrite(inFlight) && counter == inFlight))
            << "counter " << counter << ", last reported " << lastCounter.value_or(-1);
        // An unreported write that committed is what later rounds must find.
        if (counter != -1) lastCounter = counter;
    }
    RecordProperty("reportedWrites", static_cast<int>(reported.size()));
}

} // namespace
