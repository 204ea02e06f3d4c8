/*
 * Checks how data assets store a value, announce its changes and show it as text. A write is
 * compared with the stored value; if it differs, it is stored first and then announced to typed
 * subscribers, and a handler of the asset's own mirrors it to the untyped channel. Creating an
 * asset through the registry enables it, which loads the authored value. Values are filed by the
 * asset's identity, unlike events, which are filed by name. The closing tests cover the untyped
 * wrapper, whose equality and text form the other tests rely on.
 */
#include "DataBankFixture.h"
#include "foundation/databank/DataProvider.h"
#include "foundation/databank/DataTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

using namespace Kestrelworks::Internal::DataBank;
using namespace Kestrelworks::Internal::DataBank::BasicTypes;
using DataBankTest::MakeAsset;
using DataBankTest::Probe;

// Two different values per observable type.
template <class D>
struct Samples;
// The general template is declared without a body, so a type added to the list below without its
// own samples fails to compile.
template <>
struct Samples<BoolData> {
    static bool A() { return false; }
    static bool B() { return true; }
};
template <>
struct Samples<IntData> {
    static int A() { return 3; }
    static int B() { return -7; }
};
template <>
struct Samples<FloatData> {
    static float A() { return 0.5f; }
    // NaN is not equal to itself under ==. With a plain comparison, writing it twice would count
    // as two changes and the test would see three announcements instead of two.
    static float B() { return std::numeric_limits<float>::quiet_NaN(); }
};
template <>
struct Samples<StringData> {
    static std::string A() { return "alpha"; }
    static std::string B() { return "beta"; }
};
template <>
struct Samples<Vector2Data> {
    static Engine::Vec2 A() { return {1.0f, 2.0f}; }
    static Engine::Vec2 B() { return {1.0f, -2.0f}; }
};
template <>
struct Samples<Vector3Data> {
    // The two vectors differ only in their last component, so a comparison that stopped early
    // would miss the change.
    static Engine::Vec3 A() { return {1.0f, 2.0f, 3.0f}; }
    static Engine::Vec3 B() { return {1.0f, 2.0f, 3.5f}; }
};
template <>
struct Samples<QuaternionData> {
    static Engine::Quat A() { return Engine::kIdentity; }
    static Engine::Quat B() { return Engine::EulerDegrees({0.0f, 90.0f, 0.0f}); }
};

template <class D>
class ObservableValueKinds : public ::testing::Test {};
using Kinds = ::testing::Types<BoolData, IntData, FloatData, StringData, Vector2Data, Vector3Data, QuaternionData>;
TYPED_TEST_SUITE(ObservableValueKinds, Kinds);

// For the int samples the value starts at 3 and is written as 3, -7, -7 and 3. The first and third
// writes match what is stored, so subscribers hear -7 and then 3.
TYPED_TEST(ObservableValueKinds, OnlyRealChangesAreAnnouncedOnTheTypedAndTheUntypedChannel) {
    using T = typename TypeParam::ValueType;
    using S = Samples<TypeParam>;
    auto& data = MakeAsset<TypeParam>("value", [](TypeParam& d) { d.m_editorValue = S::A(); });
    Probe<T> typed;
    Probe<UntypedValue> untyped;
    data.OnValueChange().Add(&typed, &Probe<T>::On);
    data.OnRawValueChange().Add(&untyped, &Probe<UntypedValue>::On);

    data.Value(S::A()); // the authored value again: no change
    data.Value(S::B());
    data.Value(S::B()); // same value twice (NaN included for floats): one announcement
    data.Value(S::A());

    ASSERT_EQ(typed.seen.size(), 2u);
    // SameValue is used because the float sample is NaN, which a plain equality check would
    // reject. The untyped list below can be compared directly, since the wrapper treats equal NaN
    // contents as equal.
    EXPECT_TRUE(SameValue(typed.seen[0], S::B()));
    EXPECT_TRUE(SameValue(typed.seen[1], S::A()));
    EXPECT_EQ(untyped.seen, (std::vector<UntypedValue>{UntypedValue(S::B()), UntypedValue(S::A())}));
    EXPECT_TRUE(SameValue(data.Value(), S::A()));
}

TEST(ObservableValue, StartsFromTheAuthoredValueAndReEnablingRestoresIt) {
    auto& data = MakeAsset<IntData>("round", [](IntData& d) { d.m_editorValue = 5; });
    EXPECT_EQ(data.Value(), 5);
    Probe<int> typed;
    Probe<UntypedValue> untyped;
    data.OnValueChange().Add(&typed, &Probe<int>::On);
    data.OnRawValueChange().Add(&untyped, &Probe<UntypedValue>::On);

    data.Value(9);
    data.OnDisableAsset();
    data.OnEnableAsset(); // a later load: back to the authored value, announced
    data.OnEnableAsset(); // already authored: nothing, and the mirror is not doubled
    // This write shows whether enabling twice added a second mirror: if it had, the untyped probe
    // would record 6 twice.
    data.Value(6);

    EXPECT_EQ(typed.seen, (std::vector<int>{9, 5, 6}));
    EXPECT_EQ(untyped.seen, (std::vector<UntypedValue>{UntypedValue(9), UntypedValue(5), UntypedValue(6)}));
}

// If values were filed by name, both assets would use one entry, and writing 10 through the first
// would also change what the second reads.
TEST(ObservableValue, ValuesAreKeyedByIdentitySoTwoOfTheSameNameStayIndependent) {
    const std::string name = DataBankTest::UniqueName("shared");
    auto& first = Engine::AssetRegistry::Create<IntData>(name, [](IntData& d) { d.m_editorValue = 1; });
    auto& second = Engine::AssetRegistry::Create<IntData>(name, [](IntData& d) { d.m_editorValue = 2; });
    Probe<int> firstProbe;
    Probe<int> secondProbe;
    first.OnValueChange().Add(&firstProbe, &Probe<int>::On);
    second.OnValueChange().Add(&secondProbe, &Probe<int>::On);

    first.Value(10);

    EXPECT_EQ(first.Value(), 10);
    EXPECT_EQ(second.Value(), 2);
    EXPECT_EQ(firstProbe.seen, (std::vector<int>{10}));
    EXPECT_TRUE(secondProbe.seen.empty());
}

TEST(ObservableValue, ReadingAValueThatWasNeverStoredIsAMissingKeyErrorNamingTheAsset) {
    IntData neverEnabled; // not created through the registry, so never enabled
    neverEnabled.NameInternal("neverEnabledRound");

    // The starting value 77 shows that a failed lookup leaves the caller's variable untouched
    // instead of clearing it.
    int out = 77;
    EXPECT_FALSE(DataProvider<int>::TryGetValue(&neverEnabled, out));
    EXPECT_EQ(out, 77);
    // The error is caught by hand because its message has to be inspected, not just its type.
    try {
        (void)neverEnabled.Value();
        FAIL() << "expected a missing-key error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("neverEnabledRound"), std::string::npos) << e.what();
    }
    EXPECT_THROW((void)neverEnabled.RawValue(), MissingKeyError);
}

// The value is stored before anyone is told, and a throwing subscriber does not roll it back. The
// writer gets the exception although 4 is already in place, so writing 4 again would count as no
// change and the later subscriber would still not hear of it.
TEST(ObservableValue, AThrowingSubscriberStopsTheRaiseAndReachesTheWriterAfterTheValueIsStored) {
    auto& data = MakeAsset<IntData>("value");
    int receiver = 0;
    data.OnValueChange().Add(Handler<int>::Tagged(&receiver, nullptr, [](int) { throw std::runtime_error("boom"); }));
    Probe<int> later;
    data.OnValueChange().Add(&later, &Probe<int>::On);

    EXPECT_THROW(data.Value(4), std::runtime_error);

    EXPECT_EQ(data.Value(), 4);
    EXPECT_TRUE(later.seen.empty());
}

TEST(ObservableValue, ShowsItsNameAndItsValueAsText) {
    auto& count = MakeAsset<IntData>("count", [](IntData& d) { d.m_editorValue = 42; });
    auto& flag = MakeAsset<BoolData>("flag", [](BoolData& d) { d.m_editorValue = true; });
    auto& where = MakeAsset<Vector3Data>("where", [](Vector3Data& d) { d.m_editorValue = {1.0f, -2.5f, 0.0f}; });

    EXPECT_EQ(count.DisplayName(), count.Name());
    EXPECT_EQ(count.RawValue(), UntypedValue(42));
    // Reading through the base type shows that code which does not know the value type still gets
    // the right text.
    const DataBank& untypedView = count;
    EXPECT_EQ(untypedView.ToString(), "42");
    EXPECT_EQ(flag.ToString(), "True");
    EXPECT_EQ(where.ToString(), "(1, -2.5, 0)");
}

TEST(ObservableValue, StringDataShowsAnyValueAsText) {
    struct Case {
        UntypedValue value;
        const char* text;
    };
    // Each text differs from the one before it, starting from "start", so every conversion is a
    // real change. The announcement count at the end depends on this: two neighbouring cases with
    // the same text would lower it. In the quaternion case the first constructor argument is
    // printed last.
    const Case cases[] = {
        {UntypedValue(true), "True"},
        {UntypedValue(false), "False"},
        {UntypedValue(-12), "-12"},
        {UntypedValue(2.5f), "2.5"},
        {UntypedValue(3.0f), "3"},
        {UntypedValue("plain"), "plain"},
        {UntypedValue(Engine::Vec2{1.0f, 2.0f}), "(1, 2)"},
        {UntypedValue(Engine::Quat{1.0f, 0.0f, 0.0f, 0.0f}), "(0, 0, 0, 1)"},
        {UntypedValue(Tumbledome::Team::Team2), "Team2"},
        {UntypedValue(), ""},
    };
    auto& text = MakeAsset<StringData>("label", [](StringData& d) { d.m_editorValue = "start"; });
    Probe<std::string> probe;
    text.OnValueChange().Add(&probe, &Probe<std::string>::On);
    for (const Case& c : cases) {
        text.FromObject(c.value);
        EXPECT_EQ(text.Value(), c.text);
    }
    text.FromObject(17); // any value type converts on the way in
    EXPECT_EQ(text.Value(), "17");
    // Ten cases plus the final 17 make eleven announcements.
    EXPECT_EQ(probe.seen.size(), std::size(cases) + 1);
}

TEST(UntypedValue, EqualWhenSameKindAndSameContents) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(UntypedValue(1), UntypedValue(1));
    EXPECT_NE(UntypedValue(1), UntypedValue(1.0f)) << "different kinds never compare equal";
    EXPECT_NE(UntypedValue(1), UntypedValue(true));
    EXPECT_EQ(UntypedValue(nan), UntypedValue(nan));
    // NaN is tolerated inside a vector too, so components are not compared with plain ==.
    EXPECT_EQ(UntypedValue(Engine::Vec3{nan, 1.0f, 2.0f}), UntypedValue(Engine::Vec3{nan, 1.0f, 2.0f}));
    EXPECT_EQ(UntypedValue(std::string("x")), UntypedValue("x"));
    EXPECT_EQ(UntypedValue(), UntypedValue());
    // An absent value is a kind of its own and is not the same as zero.
    EXPECT_NE(UntypedValue(), UntypedValue(0));

    struct Thing {};
    Thing t;
    EXPECT_EQ(UntypedValue(&t), UntypedValue(&t));
    EXPECT_NE(UntypedValue(&t), UntypedValue(static_cast<Thing*>(nullptr)));
    EXPECT_EQ(UntypedValue(&t).Object<Thing>(), &t);
    // Asking for an unrelated type gives null rather than a reinterpreted pointer, so callers must
    // check the result.
    EXPECT_EQ(UntypedValue(&t).Object<Probe<int>>(), nullptr) << "an object payload reads back only as its type";
    EXPECT_EQ(UntypedValue(&t).ToString(), "");
}

// Two absent wrappers compare equal on their own, but an absent value in the store counts as
// different from whatever is written next. Of the four writes, both absent ones and the first 1
// are announced; the second 1 matches the stored value and is not.
TEST(UntypedValue, AnAbsentStoredValueEqualsNothingSoStoringAbsentAgainIsAnnounced) {
    auto& owner = MakeAsset<IntData>("owner");
    Probe<UntypedValue> probe;
    // The asset only serves as the key here. The registration and the writes below must name the
    // same owner, or the probe would hear nothing.
    EventProviderT<UntypedValue>::RegisterEvent(ProviderKey::Of(static_cast<const Engine::DataAsset*>(&owner)),
                                                Handler<UntypedValue>::Of(&probe, &Probe<UntypedValue>::On));
    DataProvider<UntypedValue>::SetValue(&owner, UntypedValue());
    DataProvider<UntypedValue>::SetValue(&owner, UntypedValue());
    DataProvider<UntypedValue>::SetValue(&owner, UntypedValue(1));
    DataProvider<UntypedValue>::SetValue(&owner, UntypedValue(1));
    EXPECT_EQ(probe.seen.size(), 3u);
}

} // namespace
