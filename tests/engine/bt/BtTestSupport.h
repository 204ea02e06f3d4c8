#pragma once
// A scriptable owner for tree tests: conditions read flags the test sets, actions run for
// a given number of ticks or until the test decides, and every call is traced.
#include "engine/bt/Task.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/bt/Tree.h"
#include "engine/bt/TreeScript.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace BtTest {

using Engine::BT::Status;

enum class Mood { Calm, Angry };

class BotBase {
public:
    bool Grounded() const { return grounded; }
    bool grounded = true;
};

class Bot : public BotBase {
public:
    /// Condition: the flag `key` (false when unset).
    bool Cond(const std::string& key) {
        trace.push_back(key + "?");
        return flags[key];
    }
    /// Action: counts its ticks in the item slot; after `ticks` more ticks it ends with
    /// `succeed`. Traces "key+" on a starting tick, "key" on a resumed one.
    void Act(std::string_view key, int ticks, bool succeed) {
        Engine::BT::Task& task = Engine::BT::Task::Current();
        trace.push_back(std::string(key) + (task.IsStarting() ? "+" : ""));
        int* done = task.Item().Get<int>();
        if (!done) done = &task.Item().Emplace<int>(0);
        if (*done >= ticks) {
            if (succeed)
                task.Succeed();
            else
                task.Fail();
            return;
        }
        ++*done;
    }
    /// Action: runs until the test puts a result for `key` into `outcomes`.
    void Wait(const std::string& key) {
        Engine::BT::Task& task = Engine::BT::Task::Current();
        trace.push_back(key + (task.IsStarting() ? "+" : ""));
        auto it = outcomes.find(key);
        if (it == outcomes.end()) return;
        if (it->second == Status::Success) task.Succeed();
        if (it->second == Status::Failure) task.Fail();
    }
    void Typed(bool b, int i, float f, double d, const std::string& s, std::string_view v, Mood m) {
        typed.push_back({b, i, f, d, s, std::string(v), m});
        Engine::BT::Task::Current().Succeed();
    }
    bool Boom() { throw std::runtime_error("boom"); }
    /// Action: traces whether its item slot held something, then stores a Tracked item
    /// and keeps running.
    void Keep(const std::string& key) {
        Engine::BT::Task& task = Engine::BT::Task::Current();
        trace.push_back(key + (task.Item().HasValue() ? ":held" : ":empty"));
        if (!task.Item().HasValue()) task.Item().Emplace<Tracked>(itemsDestroyed);
    }
    /// Action: fails, then tries to succeed in the same call.
    void Both() {
        Engine::BT::Task::Current().Fail();
        Engine::BT::Task::Current().Succeed();
    }
    /// Condition: ticks `inner` and checks that the current task is this one again after.
    bool Nest() {
        Engine::BT::Task* outer = &Engine::BT::Task::Current();
        if (inner) inner->Tick();
        return &Engine::BT::Task::Current() == outer;
    }
    /// Action: writes a debug text when someone watches; ends when `outcomes` says so.
    void Report(int value) {
        Engine::BT::Task& task = Engine::BT::Task::Current();
        if (Engine::BT::Task::IsInspected()) task.DebugFormat("{:.2f}", value / 4.0);
        if (outcomes.count("report")) task.Succeed();
    }

    struct Tracked {
        explicit Tracked(int& counter) : destroyed(counter) {}
        ~Tracked() { ++destroyed; }
        Tracked(const Tracked&) = delete;
        Tracked& operator=(const Tracked&) = delete;
        int& destroyed;
    };
    int itemsDestroyed = 0;
    Engine::BT::Tree* inner = nullptr;
    bool Alive() const { return true; }

    struct TypedCall {
        bool b;
        int i;
        float f;
        double d;
        std::string s;
        std::string v;
        Mood m;
    };

    std::map<std::string, bool> flags;
    std::map<std::string, Status> outcomes;
    std::vector<std::string> trace;
    std::vector<TypedCall> typed;
};

inline const Engine::BT::TaskRegistry<Bot>& Tasks() {
    static const auto* registry = [] {
        auto* r = new Engine::BT::TaskRegistry<Bot>();
        r->Enum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}})
            .Bool("Cond", {"key"}, &Bot::Cond)
            .Bool("Alive", &Bot::Alive)
            .Bool("Grounded", &Bot::Grounded)
            .Bool<const std::string&>("Flag", {"key"}, &Bot::Cond)
            .Bool("Boom", &Bot::Boom)
            .Void("Act", {"key", "ticks", "succeed"}, &Bot::Act)
            .Void("Wait", {"key"}, &Bot::Wait)
            .Void("Typed", {"b", "i", "f", "d", "s", "v", "m"}, &Bot::Typed)
            .Void("Keep", {"key"}, &Bot::Keep)
            .Void("Both", &Bot::Both)
            .Bool("Nest", &Bot::Nest)
            .Void("Report", {"value"}, &Bot::Report);
        return r;
    }();
    return *registry;
}

/// Captures every log line written while it exists.
class LogCapture {
public:
    LogCapture() {
        previous_ = Engine::Log::SetSink([this](Engine::LogLevel level, Engine::LogCategory, std::string_view text) {
            if (level == Engine::LogLevel::Error) errors.push_back(std::string(text));
        });
    }
    ~LogCapture() { Engine::Log::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors;

private:
    Engine::Log::Sink previous_;
};

/// Wraps tree content (the inside of one BehaviorTree) into a whole script.
inline std::string Script(std::string_view body) {
    return "<root main_tree_to_execute=\"Main\">\n<BehaviorTree ID=\"Main\">\n" + std::string(body) +
           "\n</BehaviorTree>\n</root>\n";
}

/// A bot and the tree made for it from `xml`; fails the test when the script is refused.
class TreeTest : public ::testing::Test {
protected:
    void Make(const std::string& xml) {
        auto loaded = Engine::BT::TreeScript::Parse(xml, "test.xml", Tasks());
        ASSERT_TRUE(loaded.Ok()) << loaded.Describe();
        tree = Engine::BT::Tree::Create(loaded.script, bot);
        ASSERT_TRUE(tree);
    }
    void MakeBody(std::string_view body) { Make(Script(body)); }
    /// Ticks once and returns the trace of that tick.
    std::vector<std::string> TickTrace() {
        bot.trace.clear();
        last = tree->Tick();
        return bot.trace;
    }

    LogCapture log;
    Bot bot;
    std::unique_ptr<Engine::BT::Tree> tree;
    Status last = Status::Idle;
};

using Trace = std::vector<std::string>;

} // namespace BtTest
