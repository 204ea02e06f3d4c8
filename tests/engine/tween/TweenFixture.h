#pragma once
// A world on the stack with a tween system, a log capture and a host component whose
// Update runs a test's code inside a frame.
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace TweenTesting {

/// Runs `onUpdate` in its Update (once, when `once` is set) and holds a value that a
/// tween can drive, so that a test can see writes into a destroyed component.
class Host : public Engine::Component {
public:
    std::function<void()> onUpdate;
    bool once = true;
    float value = 0.0f;
    void Update() override {
        if (!onUpdate) return;
        auto fn = onUpdate;
        if (once) onUpdate = nullptr;
        fn();
    }
};

class TweenTest : public ::testing::Test {
protected:
    TweenTest() {
        Engine::Log::ResetCounters();
        previousSink_ =
            Engine::Log::SetSink([this](Engine::LogLevel level, Engine::LogCategory, std::string_view text) {
                if (level == Engine::LogLevel::Error) errors.push_back(std::string(text));
                if (level == Engine::LogLevel::Warning) warnings.push_back(std::string(text));
            });
    }
    ~TweenTest() override { Engine::Log::SetSink(previousSink_); }

    void Step(int frames = 1, float seconds = 0.1f) { world.RunFrames(frames, seconds); }

    /// A host on a new object, woken and started by one frame.
    Host& MakeHost(const std::string& name = "host") {
        Host& host = world.CreateObject(name).AddComponent<Host>();
        return host;
    }

    /// Runs `fn` inside the Update of the next frame (lasting `seconds`).
    void DuringUpdate(std::function<void()> fn, float seconds = 0.1f) {
        Host& host = MakeHost("updater");
        Step(1, seconds); // host starts
        host.onUpdate = std::move(fn);
        Step(1, seconds);
    }

    // Declared before the world: the world's teardown may still log.
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    Engine::World world;
    /// Declared after the world, so it is destroyed first.
    Engine::TweenSystem tweens{world};

private:
    Engine::Log::Sink previousSink_;
};

} // namespace TweenTesting
