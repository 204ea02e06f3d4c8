/*
 * Checks how events keep and call their handlers. The typed tests run the same steps on three
 * kinds of event: a handler is known by its receiver and operation, and a raise works on the list
 * as it was when the raise began. The receivers write into one shared log, so the order of calls
 * can be compared as well as their number. The last two tests cover exceptions, which are either
 * logged and passed over or handed to the raiser, depending on how the event is raised.
 */
#include "engine/core/Event.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Holds a pointer to a log owned by the test. It has to stay an aggregate, because the tests and
// Derived initialise it with braces.
struct Receiver {
    std::vector<std::string>* log;
    std::string name;
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
    void Other(int v) { log->push_back(name + "other" + std::to_string(v)); }
};

template <class E>
class EventKinds : public ::testing::Test {};
using Kinds = ::testing::Types<Engine::Event<int>, Engine::AtomicEvent<int>, Engine::CallbackList<int>>;
// Each typed test is built once for every type in Kinds, so a type added there must offer the same
// Add, Remove, Contains and Invoke.
TYPED_TEST_SUITE(EventKinds, Kinds);

// Adding the same pair twice leaves one handler, so a single Remove is enough to drop it. The same
// receiver with another operation, or the same operation on another receiver, is a separate
// handler and stays.
TYPED_TEST(EventKinds, HandlerIdentityIsReceiverAndOperation) {
    std::vector<std::string> log;
    Receiver a{&log, "a"};
    Receiver b{&log, "b"};
    TypeParam event;
    event.Add(&a, &Receiver::OnValue);
    event.Add(&a, &Receiver::OnValue);
    event.Add(&a, &Receiver::Other);
    event.Add(&b, &Receiver::OnValue);
    event.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "aother1", "b1"}));
    log.clear();
    event.Remove(&a, &Receiver::OnValue);
    event.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"aother2", "b2"}));
}

// A member handler is called through its key: the receiver given as the derived object
// must reach the operation's own base, wherever that base sits in the object.
struct Padding {
    virtual ~Padding() = default;
    double pad[3] = {};
};
// Padding has data and a virtual table and comes first, so the Receiver part does not start at the
// address of the whole object.
struct Derived : Padding, Receiver {
    Derived(std::vector<std::string>* into, std::string called) : Receiver{into, std::move(called)} {}
};

TYPED_TEST(EventKinds, AnOperationOfASecondBaseReachesThatBase) {
    std::vector<std::string> log;
    Derived d(&log, "d");
    TypeParam event;
    event.Add(&d, &Receiver::OnValue);
    event.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"d3"}));
    // The key is built anew from the derived pointer and still has to equal the stored one, or
    // Contains and Remove would miss the handler.
    EXPECT_TRUE(event.Contains(Engine::HandlerKey::Member(&d, &Receiver::OnValue)));
    event.Remove(&d, &Receiver::OnValue);
    event.Invoke(4);
    EXPECT_EQ(log, (std::vector<std::string>{"d3"}));
}

TYPED_TEST(EventKinds, RaisingWalksASnapshotTakenAtTheStart) {
    TypeParam event;
    std::vector<std::string> log;
    Receiver late{&log, "late"};
    Receiver removed{&log, "removed"};
    // The first handler changes the list while it is being walked. In the first raise "removed" is
    // still called and "late" is not yet. In the second, the removal finds nothing and the
    // repeated Add changes nothing.
    event.Add(Engine::HandlerKey::Tagged(&event), [&](int v) {
        log.push_back("first" + std::to_string(v));
        event.Remove(&removed, &Receiver::OnValue);
        event.Add(&late, &Receiver::OnValue);
    });
    event.Add(&removed, &Receiver::OnValue);
    event.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "removed1"}));
    log.clear();
    event.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first2", "late2"}));
}

// What the engine raises into game code goes on past a throwing handler, the error in the
// log; a code event raised by game code stops there and the raiser sees the exception.
TEST(Event, EngineRaisesLogAThrowingHandlerAndGoOnToTheNext) {
    std::vector<std::string> errors;
    // The old sink is kept so that it can be put back; the new one refers to the local errors
    // vector.
    const Engine::Log::Sink previous =
        Engine::Log::SetSink([&](Engine::LogLevel level, Engine::LogCategory, std::string_view text) {
            if (level == Engine::LogLevel::Error) errors.emplace_back(text);
        });
    int reached = 0;
    Engine::CallbackList<int> callbacks;
    callbacks.AddListener([](int) { throw std::runtime_error("first"); });
    callbacks.AddListener([&](int v) { reached += v; });
    EXPECT_NO_THROW(callbacks.Invoke(2));
    EXPECT_NO_THROW(callbacks(3));
    Engine::Event<int> engineEvent;
    // Throws an int, so the guard must also catch what is not a std::exception. The two tags share
    // their first part and differ in the second, which keeps the handlers distinct.
    engineEvent.Add(Engine::HandlerKey::Tagged(&reached, nullptr), [](int) { throw 7; });
    engineEvent.Add(Engine::HandlerKey::Tagged(&reached, &errors), [&](int v) { reached += v; });
    EXPECT_NO_THROW(engineEvent.InvokeGuarded("Test.engineEvent", 10));
    // Restored before the ASSERT below, which leaves the test on failure and would otherwise leave
    // a sink pointing at a dead vector.
    Engine::Log::SetSink(previous);
    // The listeners behind the throwing ones add 2, 3 and 10. The three errors come in the same
    // order: Invoke, the call operator, InvokeGuarded.
    EXPECT_EQ(reached, 15);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("first"), std::string::npos);
    EXPECT_NE(errors[2].find("Test.engineEvent"), std::string::npos);
}

TEST(Event, AThrowingHandlerStopsTheWalkAndReachesTheCaller) {
    Engine::Event<> event;
    int reached = 0;
    event.Add(Engine::HandlerKey::Tagged(nullptr, &reached), [] { throw std::runtime_error("x"); });
    event.Add(Engine::HandlerKey::Tagged(&reached), [&] { ++reached; });
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    // The counting handler was added second, so zero shows that the walk ended at the exception.
    EXPECT_EQ(reached, 0);
    Engine::Event<> empty;
    EXPECT_NO_THROW(empty.Invoke());
}

} // namespace
