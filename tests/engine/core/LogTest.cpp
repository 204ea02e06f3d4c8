// The log file of a run that is killed holds what was logged: warnings at once, every
// other line within a second.
#include "engine/core/Log.h"

#include "engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using TestSupport::KillChildAfter;
using TestSupport::ReadBytes;
using TestSupport::TempDir;

// A child opens the log file, writes `line` at `level`, reports, then idles until killed.
std::string LogThenKill(Engine::LogLevel level, std::chrono::microseconds delay) {
    TempDir dir;
    const auto file = dir / "tumbledome.log";
    const auto child = KillChildAfter(
        [&](int reportFd) {
            Engine::Log::SetSink({});
            Engine::Log::AddFile(file.string());
            Engine::Log::Write(level, Engine::LogCategory::Game, "the line before the kill");
            const long done = 1;
            if (::write(reportFd, &done, sizeof done) != static_cast<ssize_t>(sizeof done)) _exit(4);
            for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
        },
        delay);
    EXPECT_EQ(child.reported.size(), 1u);
    return ReadBytes(file);
}

TEST(Log, AWarningIsInTheFileAtOnceAndAnyLineWithinASecond) {
    EXPECT_NE(LogThenKill(Engine::LogLevel::Warning, std::chrono::microseconds(0)).find("the line before the kill"),
              std::string::npos);
    EXPECT_NE(LogThenKill(Engine::LogLevel::Message, std::chrono::milliseconds(1500)).find("the line before the kill"),
              std::string::npos);
}

} // namespace
