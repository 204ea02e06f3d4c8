#pragma once
// A world on the stack with its own clock, for tests that run real frames.
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace EngineTest {

class WorldTest : public ::testing::Test {
protected:
    WorldTest() {
        Engine::Log::ResetCounters();
        previousSink_ =
            Engine::Log::SetSink([this](Engine::LogLevel level, Engine::LogCategory, std::string_view text) {
                lines_.push_back(std::string(text));
                if (level == Engine::LogLevel::Error) errors_.push_back(std::string(text));
            });
    }
    ~WorldTest() override { Engine::Log::SetSink(previousSink_); }

    void Step(int frames = 1, float seconds = 1.0f / 60.0f) { world.RunFrames(frames, seconds); }

    /// Declared before the world so that callbacks during the world's teardown can
    /// still write to it.
    std::vector<std::string> calls;
    Engine::World world;
    std::vector<std::string> lines_;
    std::vector<std::string> errors_;

private:
    Engine::Log::Sink previousSink_;
};

} // namespace EngineTest
