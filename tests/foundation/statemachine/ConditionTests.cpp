/*
 * Exercises the typed conditions that compare a watched data asset with a constant or with a
 * second asset. `Compare` reduces the two sides to -1, 0 or 1, and `Value` applies the configured
 * comparison to that sign. `Initialize` takes the current truth as the starting point and begins
 * watching the assets, so the sides and the comparison are set before it is called. After that a
 * change to either asset re-evaluates the condition, and `onValueChangeEvent` passes on the new
 * truth only if it differs from the previous one.
 */
#include "../databank/DataBankFixture.h"
#include "foundation/databank/DataTypes.h"
#include "foundation/statemachine/Conditions.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using namespace Kestrelworks::Internal::DataBank::BasicTypes;
using namespace Kestrelworks::Internal::GameState::Conditions;
using Comparison = ConditionData::Comparison;
using DataBankTest::MakeAsset;
using DataBankTest::Probe;

IntData& Int(int value) {
    return MakeAsset<IntData>("int", [value](IntData& d) { d.m_editorValue = value; });
}

TEST(ConditionData, ComparesTheLeftValueWithTheConstantOrTheSecondValueAsConfigured) {
    struct Case {
        const char* what;
        bool hasData;
        int data;
        bool compareLocal;
        int local;
        bool hasCompared;
        int compared;
        int expectedCompare;
    };
    // With `m_compareLocal` set the constant wins even if a second asset is present: 7 against 5
    // gives 1, while the same 7 against the second value 9 gives -1. If the left side is missing,
    // or there is nothing to compare with, the result is -1 whatever the numbers are, as with the
    // 100 in the last row.
    const Case cases[] = {
        {"no left side", false, 0, true, 5, true, 5, -1},
        {"constant, second value present", true, 7, true, 5, true, 9, 1},
        {"second value", true, 7, false, 5, true, 9, -1},
        {"second value, equal", true, 9, false, 5, true, 9, 0},
        {"constant only", true, 5, true, 5, false, 0, 0},
        {"neither constant nor second value", true, 100, false, 0, false, 0, -1},
    };
    for (const Case& c : cases) {
        IntConditionData condition;
        condition.m_Data = c.hasData ? &Int(c.data) : nullptr;
        condition.m_compareLocal = c.compareLocal;
        condition.m_ComparedLocal = c.local;
        condition.m_ComparedData = c.hasCompared ? &Int(c.compared) : nullptr;
        EXPECT_EQ(condition.Compare(), c.expectedCompare) << c.what;

        // The array index is the numeric value of the comparison: 0 greater, 1 less, 2 equal, 3
        // not equal. A sign of -1 therefore expects false, true, false, true, and reordering the
        // enumerators would break this.
        const bool expected[] = {c.expectedCompare > 0, c.expectedCompare < 0, c.expectedCompare == 0,
                                 c.expectedCompare != 0};
        for (int op = 0; op < 4; ++op) {
            condition.m_comparison = static_cast<Comparison>(op);
            EXPECT_EQ(condition.Value(), expected[op]) << c.what << ", comparison " << op;
        }
        condition.m_comparison = static_cast<Comparison>(17);
        EXPECT_FALSE(condition.Value()) << c.what << ": an unknown comparison never holds";
    }
}

TEST(ConditionData, EachTypeUsesItsNaturalOrdering) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct FloatCase {
        float left, right;
        int sign;
    };
    // Not-a-number is given a fixed place so that sorting stays total: below every number, even
    // -1e30, and equal to itself. The plain float operators would call all such pairs unordered.
    for (const FloatCase& c : {FloatCase{1.5f, 1.5f, 0}, FloatCase{-1.0f, 0.5f, -1}, FloatCase{nan, -1e30f, -1},
                               FloatCase{2.0f, nan, 1}, FloatCase{nan, nan, 0}}) {
        FloatConditionData condition;
        condition.m_Data = &MakeAsset<FloatData>("f", [&](FloatData& d) { d.m_editorValue = c.left; });
        condition.m_compareLocal = true;
        condition.m_ComparedLocal = c.right;
        EXPECT_EQ(condition.Compare(), c.sign) << c.left << " vs " << c.right;
    }

    BoolConditionData flag;
    flag.m_Data = &MakeAsset<BoolData>("b");
    flag.m_compareLocal = true;
    flag.m_ComparedLocal = true;
    EXPECT_EQ(flag.Compare(), -1) << "false sorts before true";

    StringConditionData text;
    text.m_Data = &MakeAsset<StringData>("s", [](StringData& d) { d.m_editorValue = "apple"; });
    // `m_compareLocal` stays at its default here, and the second asset is what gets compared.
    text.m_ComparedData = &MakeAsset<StringData>("s", [](StringData& d) { d.m_editorValue = "banana"; });
    EXPECT_EQ(text.Compare(), -1);
    // `Compare` reads both assets anew on each call, so the changed right side counts at once,
    // without `Initialize`.
    text.m_ComparedData->Value("apple");
    EXPECT_EQ(text.Compare(), 0);
}

TEST(ConditionData, TellsOnlyWhenItsTruthFlips) {
    auto& round = Int(0);
    IntConditionData condition;
    condition.m_Data = &round;
    condition.m_compareLocal = true;
    condition.m_ComparedLocal = 2;
    condition.m_comparison = Comparison::Greater;
    // 0 > 2 is false, so the condition starts from false and the first report can only be a change
    // to true.
    condition.Initialize();
    Probe<bool> probe;
    condition.onValueChangeEvent.Add(&probe, &Probe<bool>::On);

    round.Value(3); // 0 -> 3: false -> true
    round.Value(4); // still true: nothing
    round.Value(1); // back to false
    round.Value(0);

    // Four changes lead to two reports: 3 makes it true and 1 makes it false, while 4 and 0 leave
    // the truth as it was.
    EXPECT_EQ(probe.seen, (std::vector<bool>{true, false}));
}

TEST(ConditionData, WatchesBothSidesAndStartsFromTheTruthAtInitialisation) {
    auto& left = Int(5);
    auto& right = Int(3);
    IntConditionData condition;
    condition.m_Data = &left;
    condition.m_ComparedData = &right;
    condition.m_comparison = Comparison::Greater;
    // 5 > 3 already holds and is recorded as the starting truth without a report, so the first
    // thing the probe sees is the change to false.
    condition.Initialize(); // already true
    Probe<bool> probe;
    condition.onValueChangeEvent.Add(&probe, &Probe<bool>::On);

    left.Value(6);   // still true: nothing
    right.Value(10); // the right side changes: now false
    right.Value(1);  // true again

    // The left side is 6 by then, so 6 > 10 reports false and 6 > 1 reports true, both caused by
    // the right side alone.
    EXPECT_EQ(probe.seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(condition.m_previousState);
}

} // namespace
