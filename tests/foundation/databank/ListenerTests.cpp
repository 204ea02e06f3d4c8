/*
 * Runs listener components in a world and checks what they pass on from data and event assets to
 * the callbacks bound to them. Spawn fills in the asset and the callbacks while the object is
 * inactive, so the listener subscribes with its fields already set. From then on a write or raise
 * travels through the asset's channel to the listener and on to its callback lists, within the
 * same call. Disabling or destroying a listener ends its subscription, but destruction only takes
 * effect once a frame has run. Tests that check order across several callbacks let them all append
 * to one shared list.
 */
#include "DataBankFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "foundation/databank/CharacterEventListener.h"
#include "foundation/databank/DataListeners.h"
#include "foundation/databank/EventListener.h"
#include "foundation/databank/EventListeners.h"
#include "foundation/databank/InvokeEvent.h"
#include "foundation/databank/RawDataListener.h"
#include "foundation/databank/RawEventListener.h"
#include "foundation/databank/SetTextFromTeamData.h"
#include "foundation/databank/TeamEventListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Kestrelworks::Internal::DataBank;
using namespace Kestrelworks::Internal::DataBank::BasicTypes;
using DataBankTest::Counter;
using DataBankTest::DataBankWorldTest;
using DataBankTest::MakeAsset;
using DataBankTest::Probe;
using Calls = std::vector<std::string>;

using ListenerTest = DataBankWorldTest;

TEST_F(ListenerTest, ADataListenerForwardsChangesOnlyWhileEnabledAndNeverReplays) {
    auto& seconds = MakeAsset<IntData>("seconds", [](IntData& d) { d.m_editorValue = 30; });
    // The baseline is taken before the listener exists, because the asset already holds a handler
    // of its own and a comparison with zero would fail.
    const std::size_t ownHandlers = seconds.OnValueChange().Count(); // the asset's own mirror
    Probe<int> probe;
    auto& listener = Spawn<IntDataListener>([&](IntDataListener& l) {
        l.m_data = &seconds;
        l.OnChanged.AddListener(&probe, &Probe<int>::On);
    });
    EXPECT_TRUE(probe.seen.empty()) << "enabling does not replay the current value";

    // Of the writes 29, 28, 27 and 26, the second falls while the listener is disabled and the
    // last after its destruction. Enabling it again does not deliver the missed 28, so 29 and 27
    // remain.
    seconds.Value(29);
    listener.Enabled(false);
    seconds.Value(28);
    listener.Enabled(true);
    seconds.Value(27);
    world.Destroy(&listener.gameObject());
    // The listener reference dangles once this frame has run, so the lines below only touch the
    // asset and the probe.
    world.RunFrames(1); // destruction happens at the end of a frame
    seconds.Value(26);

    EXPECT_EQ(probe.seen, (std::vector<int>{29, 27}));
    EXPECT_EQ(seconds.OnValueChange().Count(), ownHandlers) << "destroyed listeners leave nothing behind";
}

TEST_F(ListenerTest, ListenersWithoutAnAssetStayQuietButAnEventListenerWithoutItsEventIsAnError) {
    Spawn<IntDataListener>([](IntDataListener&) {});
    Spawn<BoolEventListener>([](BoolEventListener&) {});
    Spawn<RawDataListener>([](RawDataListener&) {});
    Spawn<RawEventListener>([](RawEventListener&) {});
    // A frame is run as well, so that an error logged on update rather than on enabling would also
    // be caught.
    Step();
    EXPECT_TRUE(errors.empty());

    // The error is logged while Spawn activates the object, with no frame needed. The object gets
    // a telling name because the message must let a reader find the listener that lacks its event.
    Spawn<EventListener>([](EventListener&) {}, "orphan");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("orphan"), std::string::npos) << errors[0];
}

// The value starts as false, so the first write is a change and yields two calls, the general
// callback before the branch. The repeated true yields none, and the return to false yields two
// more.
TEST_F(ListenerTest, ABoolDataListenerCallsOnChangedThenTheBranchOfTheNewValue) {
    auto& canCharge = MakeAsset<BoolData>("playerCanCharge");
    Calls& log = calls;
    Spawn<BoolDataListener>([&](BoolDataListener& l) {
        l.m_data = &canCharge;
        l.OnChanged.AddListener([&](bool v) { log.push_back(v ? "changed true" : "changed false"); });
        l.OnTrue.AddListener([&] { log.push_back("true"); });
        l.OnFalse.AddListener([&] { log.push_back("false"); });
    });

    canCharge.Value(true);
    canCharge.Value(true); // not a change
    canCharge.Value(false);

    EXPECT_EQ(log, (Calls{"changed true", "true", "changed false", "false"}));
}

TEST_F(ListenerTest, VectorListenersHandOnTheWholeValueThenEachAxis) {
    auto& where = MakeAsset<Vector3Data>("where");
    auto& flat = MakeAsset<Vector2Event>("flat");
    auto& moved = MakeAsset<Vector3Event>("moved");
    Calls& log = calls;
    // The returned callback outlives this call, so it holds its own copy of name; a reference to
    // the parameter would dangle. The log is captured by reference so that all callbacks write to
    // the same list.
    auto axis = [&](std::string name) {
        return [&log, name](float v) { log.push_back(name + "=" + UntypedValue(v).ToString()); };
    };
    Spawn<Vector3DataListener>([&](Vector3DataListener& l) {
        l.m_data = &where;
        l.OnChanged.AddListener([&](Engine::Vec3) { log.push_back("data"); });
        l.OnXChanged.AddListener(axis("x"));
        l.OnYChanged.AddListener(axis("y"));
        l.OnZChanged.AddListener(axis("z"));
    });
    Spawn<Vector2EventListener>([&](Vector2EventListener& l) {
        l.m_event = &flat;
        l.OnInvoked.AddListener([&](Engine::Vec2) { log.push_back("flat"); });
        l.OnInvokedWithX.AddListener(axis("x"));
        l.OnInvokedWithY.AddListener(axis("y"));
    });
    Spawn<Vector3EventListener>([&](Vector3EventListener& l) {
        l.m_event = &moved;
        l.OnInvoked.AddListener([&](Engine::Vec3) { log.push_back("moved"); });
        // Only z is bound here. The x and y lists have no callbacks, so their zeros leave no trace
        // in the log.
        l.OnInvokedWithZ.AddListener(axis("z"));
    });

    where.Value({1.0f, 2.0f, 3.0f});
    flat.Invoke({4.0f, 5.0f});
    moved.Invoke({0.0f, 0.0f, 6.0f});

    EXPECT_EQ(log, (Calls{"data", "x=1", "y=2", "z=3", "flat", "x=4", "y=5", "moved", "z=6"}));
}

TEST_F(ListenerTest, ARawEventListenerHearsEveryPayloadButNeverAParameterlessEvent) {
    auto& plain = MakeAsset<Event>("timerOver");
    auto& count = MakeAsset<IntEvent>("count");
    Probe<UntypedValue> onPlain;
    Probe<UntypedValue> onCount;
    Spawn<RawEventListener>([&](RawEventListener& l) {
        l.m_event = &plain;
        l.OnInvoked.AddListener(&onPlain, &Probe<UntypedValue>::On);
    });
    Spawn<RawEventListener>([&](RawEventListener& l) {
        l.m_event = &count;
        l.OnInvoked.AddListener(&onCount, &Probe<UntypedValue>::On);
    });

    plain.Invoke();
    count.Invoke(1);
    count.Invoke(1); // events are not deduplicated
    // Leaving out the argument does not make this a parameterless raise: a typed event then sends
    // its authored payload, which is 0 here because none was set.
    count.Invoke();

    EXPECT_TRUE(onPlain.seen.empty());
    EXPECT_EQ(onCount.seen, (std::vector<UntypedValue>{UntypedValue(1), UntypedValue(1), UntypedValue(0)}));
}

// A change is judged against the value held just before, not against the authored one. Going from
// "a" to "b" counts, the second "b" does not, and the return to "a" counts again.
TEST_F(ListenerTest, ARawDataListenerHearsEachChangeOfAnyValueUntyped) {
    auto& label = MakeAsset<StringData>("label", [](StringData& d) { d.m_editorValue = "a"; });
    Probe<UntypedValue> probe;
    Spawn<RawDataListener>([&](RawDataListener& l) {
        l.m_data = &label;
        l.m_event.AddListener(&probe, &Probe<UntypedValue>::On);
    });

    label.Value("b");
    label.Value("b");
    label.Value("a");

    EXPECT_EQ(probe.seen, (std::vector<UntypedValue>{UntypedValue("b"), UntypedValue("a")}));
}

TEST_F(ListenerTest, AListenerWhoseAssetIsReassignedWhileEnabledStillLeavesNothingBehind) {
    auto& first = MakeAsset<Event>("first");
    auto& second = MakeAsset<Event>("second");
    auto& listener = Spawn<EventListener>([&](EventListener& l) { l.m_event = &first; });
    ASSERT_EQ(first.OnInvoked().Count(), 1u);

    // The field is swapped while the subscription to the first asset is still live. Unsubscribing
    // must therefore go to the asset that was subscribed to, not to the one the field names now;
    // otherwise the first event would keep a handler for a destroyed component.
    listener.m_event = &second;
    world.Destroy(&listener.gameObject());

    world.RunFrames(1); // destruction happens at the end of a frame
    EXPECT_EQ(first.OnInvoked().Count(), 0u);
    EXPECT_EQ(second.OnInvoked().Count(), 0u);
}

TEST_F(ListenerTest, ABoundChainTurnsAValueChangeIntoAnEventAndThatIntoACall) {
    // BoolData -> BoolDataListener.OnChanged -> InvokeBoolEvent.Invoke -> BoolEvent ->
    // BoolEventListener.OnInvoked, the way a scene binds them.
    auto& source = MakeAsset<BoolData>("source");
    auto& relay = MakeAsset<BoolEvent>("relay");
    // The invoker is spawned before the data listener because the listener's callback binds to
    // this very instance.
    auto& invoker = Spawn<Tumbledome::InvokeBoolEvent>([&](Tumbledome::InvokeBoolEvent& i) { i.ev = &relay; });
    Spawn<BoolDataListener>([&](BoolDataListener& l) {
        l.m_data = &source;
        l.OnChanged.AddListener(&invoker, &Tumbledome::InvokeBoolEvent::Invoke);
    });
    Probe<bool> probe;
    Spawn<BoolEventListener>([&](BoolEventListener& l) {
        l.m_event = &relay;
        l.OnInvoked.AddListener(&probe, &Probe<bool>::On);
    });
    auto& unassigned = Spawn<Tumbledome::InvokeBoolEvent>([](Tumbledome::InvokeBoolEvent&) {});

    // This single write runs the whole chain before it returns, so no frame has to pass before the
    // probe is checked.
    source.Value(true);
    unassigned.Invoke(false); // no event assigned: nothing

    EXPECT_EQ(probe.seen, (std::vector<bool>{true}));
}

TEST_F(ListenerTest, ATeamEventShowsTheTeamNameThroughSetTextFromTeamData) {
    auto& teamScored = MakeAsset<Tumbledome::Data::TeamEvent>("teamScored");
    // The placeholder differs from both team names, so a label that was never updated would fail
    // the first check.
    auto& label = Spawn<Engine::TextLabel>([](Engine::TextLabel& t) { t.Text("-"); });
    auto& setter = Spawn<Tumbledome::SetTextFromTeamData>([&](Tumbledome::SetTextFromTeamData& s) { s.text = label; });
    Spawn<Tumbledome::Data::TeamEventListener>([&](Tumbledome::Data::TeamEventListener& l) {
        l.m_event = &teamScored;
        l.onInvoked.AddListener(&setter, &Tumbledome::SetTextFromTeamData::Set);
    });

    teamScored.Invoke(Tumbledome::Team::Team2);
    EXPECT_EQ(label.Text(), "Team2");
    teamScored.Invoke(Tumbledome::Team::Team1);
    EXPECT_EQ(label.Text(), "Team1");

    // A setter without a label has nowhere to write and must accept the call without throwing.
    auto& unbound = Spawn<Tumbledome::SetTextFromTeamData>([](Tumbledome::SetTextFromTeamData&) {});
    EXPECT_NO_THROW(unbound.Set(Tumbledome::Team::Team2));
}

TEST_F(ListenerTest, ACharacterEventListenerHandsOnTheCharacterItWasRaisedWith) {
    // The character class belongs to a higher layer; here only its address travels, so
    // a stand-in address that is never dereferenced is enough.
    alignas(16) static unsigned char standIn[16];
    // The address must not be null: reading an object payload back as the wrong type also gives
    // null, so a null character could not show that the pointer survived the trip.
    auto* character = reinterpret_cast<Tumbledome::Character*>(standIn);
    auto& leaderChanged = MakeAsset<Tumbledome::Data::CharacterEvent>("onLeaderChanged");
    Probe<Tumbledome::Character*> probe;
    Probe<UntypedValue> untyped;
    Spawn<Tumbledome::Data::CharacterEventListener>([&](Tumbledome::Data::CharacterEventListener& l) {
        l.m_event = &leaderChanged;
        l.onInvoked.AddListener(&probe, &Probe<Tumbledome::Character*>::On);
    });
    leaderChanged.OnRawInvoked().Add(&untyped, &Probe<UntypedValue>::On);

    leaderChanged.Invoke(character);

    EXPECT_EQ(probe.seen, (std::vector<Tumbledome::Character*>{character}));
    ASSERT_EQ(untyped.seen.size(), 1u);
    // The untyped channel carries the pointer along with its type, so it has to be asked for as
    // the same type to come back.
    EXPECT_EQ(untyped.seen[0].Object<Tumbledome::Character>(), character);
}

} // namespace
