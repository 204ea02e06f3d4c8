#pragma once
// Test support for the data bank and the state machine built on it: a world on the
// stack that runs frames, a log capture, unique asset names and recording receivers.
//
// Data assets live in a process-wide registry that is never emptied, and events share
// channels by name, so every asset a test makes gets a name no other test uses. Tests
// may leave receivers on their stack subscribed to such assets: nothing raises a
// test's assets once it is over (no test calls AssetRegistry::ReloadAll).
#include "engine/core/DataAsset.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace DataBankTest {

/// "<test name>.<stem>#<n>": unique across the whole run.
inline std::string UniqueName(std::string_view stem) {
    static int counter = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info ? info->name() : "none") + "." + std::string(stem) + "#" + std::to_string(++counter);
}

/// Creates and enables an asset under a unique name; `configure` sets authored fields.
template <class T, class F>
T& MakeAsset(std::string_view stem, F&& configure) {
    return Engine::AssetRegistry::Create<T>(UniqueName(stem), std::forward<F>(configure));
}
template <class T>
T& MakeAsset(std::string_view stem) {
    return MakeAsset<T>(stem, [](T&) {});
}

/// A receiver whose one operation records what it is called with.
template <class T>
struct Probe {
    std::vector<T> seen;
    void On(T value) { seen.push_back(std::move(value)); }
};

/// A receiver for parameterless channels.
struct Counter {
    int count = 0;
    void On() { ++count; }
};

class DataBankWorldTest : public ::testing::Test {
protected:
    DataBankWorldTest() {
        previousSink_ =
            Engine::Log::SetSink([this](Engine::LogLevel level, Engine::LogCategory, std::string_view text) {
                if (level == Engine::LogLevel::Error) errors.push_back(std::string(text));
            });
    }
    ~DataBankWorldTest() override { Engine::Log::SetSink(previousSink_); }

    void Step(int frames = 1) { world.RunFrames(frames); }

    /// Adds a component to a new object with its authored fields set by `configure`
    /// before it wakes and enables, as a scene built from authored data would.
    template <class C, class F>
    C& Spawn(F&& configure, std::string name = "object") {
        auto& object = world.CreateObject(std::move(name));
        object.SetActive(false);
        C& component = object.AddComponent<C>();
        configure(component);
        object.SetActive(true);
        return component;
    }

    std::vector<std::string> errors; ///< error lines logged during the test
    std::vector<std::string> calls;  ///< order of calls, for tests that record it
    Engine::World world;             ///< declared after what its teardown may still touch

private:
    Engine::Log::Sink previousSink_;
};

} // namespace DataBankTest
