/*
 * Subscribes to event assets directly and checks who a raise reaches, in what order, and what a
 * removal leaves behind. Receivers on the test's stack record their calls, and the test compares
 * those records after raising. Subscriptions are filed by event name and payload type, so assets
 * that share a name also share subscribers. A raise with a payload calls the typed subscribers
 * first and then the untyped ones, while a parameterless raise stays on its own channel. Only the
 * object event test at the end needs a world, because it looks up components on scene objects.
 */
#include "DataBankFixture.h"
#include "engine/core/SceneObject.h"
#include "foundation/databank/EventProvider.h"
#include "foundation/databank/EventTypes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Kestrelworks::Internal::DataBank;
using namespace Kestrelworks::Internal::DataBank::BasicTypes;
using DataBankTest::Counter;
using DataBankTest::DataBankWorldTest;
using DataBankTest::MakeAsset;
using DataBankTest::Probe;

// A receiver together with its member function identifies a handler, so the second Add of the same
// pair changes nothing. If duplicates were kept, the counter would end at 3: two calls from the
// first raise and one from the copy that survived the single Remove.
TEST(DataBankEvent, ASubscriberAddedTwiceIsCalledOnceAndOneRemovalTakesItOut) {
    auto& plain = MakeAsset<Event>("plain");
    auto& typed = MakeAsset<IntEvent>("typed");
    Counter counter;
    Probe<int> probe;
    plain.OnInvoked().Add(&counter, &Counter::On);
    plain.OnInvoked().Add(&counter, &Counter::On);
    typed.OnInvoked().Add(&probe, &Probe<int>::On);
    typed.OnInvoked().Add(&probe, &Probe<int>::On);

    plain.Invoke();
    typed.Invoke(1);
    plain.OnInvoked().Remove(&counter, &Counter::On);
    typed.OnInvoked().Remove(&probe, &Probe<int>::On);
    plain.Invoke();
    typed.Invoke(2);

    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(probe.seen, (std::vector<int>{1}));
    EXPECT_TRUE(EventProvider::HasSet(plain.Name())) << "an emptied set stays filed";
    EXPECT_EQ(plain.OnInvoked().Count(), 0u);
}

TEST(DataBankEvent, RemovalsDuringARaiseDoNotKeepTheOthersOfThatRaiseFromBeingCalled) {
    auto& ev = MakeAsset<Event>("round over");
    Counter self;
    Counter other;
    Counter late;
    std::vector<std::string> order;
    // The first subscriber removes itself and the second, and adds a third.
    int tag = 0;
    // A lambda has no member function to be recognised by, so the pair of addresses &self and &tag
    // serves as its identity, and the same pair builds the key that removes it. The raise calls
    // the handlers that were present when it began, so edits made in here only count from the next
    // raise.
    ev.OnInvoked().Add(Handler<>::Tagged(&self, &tag, [&] {
        order.push_back("self");
        ev.OnInvoked().Remove(Engine::HandlerKey::Tagged(&self, &tag));
        ev.OnInvoked().Remove(&other, &Counter::On);
        ev.OnInvoked().Add(&late, &Counter::On);
    }));
    ev.OnInvoked().Add(&other, &Counter::On);

    ev.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"self"}));
    EXPECT_EQ(other.count, 1) << "removed during the raise, still reached by it";
    EXPECT_EQ(late.count, 0) << "added during the raise, not reached by it";

    // By now only the late subscriber is left, so this raise moves late from 0 to 1 and leaves the
    // other two records as they were.
    ev.Invoke();
    EXPECT_EQ(order.size(), 1u);
    EXPECT_EQ(other.count, 1);
    EXPECT_EQ(late.count, 1);
}

TEST(DataBankEvent, EventsWithTheSameNameShareOneChannelPerPayloadTypeAndOneUntypedChannel) {
    // The name is made once and reused so that all four assets collide on purpose; MakeAsset would
    // give each its own.
    const std::string name = DataBankTest::UniqueName("shared");
    auto& first = Engine::AssetRegistry::Create<Event>(name);
    auto& second = Engine::AssetRegistry::Create<Event>(name);
    auto& count = Engine::AssetRegistry::Create<IntEvent>(name);
    auto& label = Engine::AssetRegistry::Create<StringEvent>(name);
    Counter onFirst;
    Counter onSecond;
    Probe<int> onCount;
    Probe<UntypedValue> untyped;
    first.OnInvoked().Add(&onFirst, &Counter::On);
    second.OnInvoked().Add(&onSecond, &Counter::On);
    count.OnInvoked().Add(&onCount, &Probe<int>::On);
    // This subscription goes through a parameterless event, yet it hears the string and int raises
    // of the other assets, because the untyped channel is found by name alone.
    first.OnRawInvoked().Add(&untyped, &Probe<UntypedValue>::On);

    second.Invoke();
    label.Invoke("text");
    count.Invoke(3);

    EXPECT_EQ(onFirst.count, 1);
    EXPECT_EQ(onSecond.count, 1);
    EXPECT_EQ(onCount.seen, (std::vector<int>{3})) << "a string raise does not reach int subscribers";
    EXPECT_EQ(untyped.seen, (std::vector<UntypedValue>{UntypedValue("text"), UntypedValue(3)}))
        << "parameterless raises never reach the untyped channel";
}

TEST(DataBankEvent, ATypedRaiseReachesTypedSubscribersBeforeUntypedOnes) {
    auto& ev = MakeAsset<FloatEvent>("speed", [](FloatEvent& e) { e.m_eventValue = 1.5f; });
    std::vector<std::string> order;
    int typedTag = 0;
    int untypedTag = 0;
    // The untyped handler is added first, so the expected order cannot be a side effect of
    // subscription order.
    ev.OnRawInvoked().Add(Handler<UntypedValue>::Tagged(
        &untypedTag, nullptr, [&](UntypedValue v) { order.push_back("untyped " + v.ToString()); }));
    ev.OnInvoked().Add(Handler<float>::Tagged(
        &typedTag, nullptr, [&](float v) { order.push_back("typed " + UntypedValue(v).ToString()); }));

    ev.Invoke(); // the authored payload
    ev.Invoke(-2.0f);

    EXPECT_EQ(order, (std::vector<std::string>{"typed 1.5", "untyped 1.5", "typed -2", "untyped -2"}));
}

TEST(DataBankEvent, AThrowingTypedSubscriberStopsTheRaiseBeforeTheUntypedChannel) {
    auto& ev = MakeAsset<IntEvent>("fragile");
    int tag = 0;
    // The raise does not catch the exception: it unwinds through Invoke to the caller, and the
    // step that would hand the value to the untyped channel is never reached.
    ev.OnInvoked().Add(Handler<int>::Tagged(&tag, nullptr, [](int) { throw std::runtime_error("boom"); }));
    Probe<UntypedValue> untyped;
    ev.OnRawInvoked().Add(&untyped, &Probe<UntypedValue>::On);

    EXPECT_THROW(ev.Invoke(1), std::runtime_error);
    EXPECT_TRUE(untyped.seen.empty());
}

TEST(DataBankEvent, RaisingWithoutSubscribersAndRemovingAnUnknownHandlerDoNothing) {
    const std::string name = DataBankTest::UniqueName("nobody");
    Counter counter;
    EXPECT_NO_THROW(EventProvider::Invoke(name));
    EXPECT_NO_THROW(EventProviderT<int>::Invoke(name, 1));
    EXPECT_NO_THROW(EventProvider::UnregisterEvent(name, Engine::HandlerKey::Member(&counter, &Counter::On)));
    EXPECT_FALSE(EventProvider::HasSet(name)) << "removing creates no set";
}

// A component type standing in for an object payload such as the character.
class Marker : public Engine::Component {};
class Other : public Engine::Component {};
class MarkerEvent : public EventT<Marker*> {};

using ObjectEventTest = DataBankWorldTest;

// The casts to Object* select the overload that checks the type at run time, since a plain &marker
// would match the typed raise. A null object raises nothing at all, rather than raising with a
// null payload. Two calls remain: one finds the Marker on its scene object, the other is given the
// component itself.
TEST_F(ObjectEventTest, AnObjectEventRaisedFromASceneObjectUsesItsComponentOfThePayloadType) {
    auto& ev = MakeAsset<MarkerEvent>("marker");
    Probe<Marker*> probe;
    ev.OnInvoked().Add(&probe, &Probe<Marker*>::On);
    auto& bare = world.CreateObject("bare");
    Other& other = bare.AddComponent<Other>();
    auto& marked = world.CreateObject("marked");
    Marker& marker = marked.AddComponent<Marker>();

    ev.Invoke(bare);                                 // no Marker on it: nothing
    ev.Invoke(static_cast<Engine::Object*>(&other)); // not a Marker: nothing
    ev.Invoke(static_cast<Engine::Object*>(nullptr));
    ev.Invoke(marked);
    ev.Invoke(static_cast<Engine::Object*>(&marker));

    EXPECT_EQ(probe.seen, (std::vector<Marker*>{&marker, &marker}));
}

} // namespace
