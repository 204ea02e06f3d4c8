// The current-task handle as the owner's operations see it, and argument binding.
#include "BtTestSupport.h"
#include "engine/bt/ItemSlot.h"

#include <array>
#include <string>

namespace {

using namespace BtTest;

// The starting tick, traced as "x+", does not count towards ticks: with ticks="3" the task is
// Running on ticks 1, 2 and 3 and succeeds on the 4th. Each TickTrace() call returns the entries
// of that tick alone, and last holds its status.
TEST_F(TreeTest, AVoidTaskRunsUntilItSucceedsAndIsStartingOnlyOnItsFirstTick) {
    MakeBody(R"(<Act key="x" ticks="3" succeed="true"/>)");
    EXPECT_EQ(TickTrace(), (Trace{"x+"}));
    EXPECT_EQ(last, Status::Running);
    EXPECT_EQ(TickTrace(), (Trace{"x"}));
    EXPECT_EQ(TickTrace(), (Trace{"x"}));
    EXPECT_EQ(last, Status::Running);
    EXPECT_EQ(TickTrace(), (Trace{"x"}));
    EXPECT_EQ(last, Status::Success);
    EXPECT_EQ(TickTrace(), (Trace{"x+"})) << "the next run starts again";
}

// With ticks="1" the first tick only starts the task, so its result is not checked; the failure
// comes on the second.
TEST_F(TreeTest, AVoidTaskThatFailsEndsTheRunWithFailure) {
    MakeBody(R"(<Act key="x" ticks="1" succeed="false"/>)");
    tree->Tick();
    EXPECT_EQ(tree->Tick(), Status::Failure);
}

// Failure is expected on the very first tick, so a later call in the same run of the task may not
// replace the first verdict.
TEST_F(TreeTest, TheFirstSucceedOrFailOfACallDecides) {
    MakeBody(R"(<Both/>)");
    EXPECT_EQ(tree->Tick(), Status::Failure);
}

// The reactive sequence asks its condition again on each tick, so "go?" comes first in every
// trace. That makes it possible to halt the running Keep task from outside by turning the flag
// off.
TEST_F(TreeTest, TheItemSlotKeepsItsObjectWithinARunAndIsClearedOnRestartAndOnHalt) {
    MakeBody(R"(<ReactiveSequence><Cond key="go"/><Keep key="k"/></ReactiveSequence>)");
    bot.flags["go"] = true;
    EXPECT_EQ(TickTrace(), (Trace{"go?", "k:empty"}));
    // The item stored on the first tick is found again, because the run has not ended in between.
    EXPECT_EQ(TickTrace(), (Trace{"go?", "k:held"}));
    EXPECT_EQ(bot.itemsDestroyed, 0);
    bot.flags["go"] = false;
    // The condition now fails, so this tick halts Keep; it is made for that effect and its trace
    // is not needed.
    TickTrace();
    EXPECT_EQ(bot.itemsDestroyed, 1) << "halting the running task destroyed its item";
    bot.flags["go"] = true;
    // A new run begins with an empty slot and stores a second item, which is the one destroyed
    // with the tree below.
    EXPECT_EQ(TickTrace(), (Trace{"go?", "k:empty"}));
    tree.reset();
    EXPECT_EQ(bot.itemsDestroyed, 2) << "destroying the tree destroys the items left in its slots";
}

TEST_F(TreeTest, AFinishedTaskStartsItsNextRunWithAnEmptySlot) {
    MakeBody(R"(<Sequence><Act key="x" ticks="1" succeed="true"/><Act key="y" ticks="0" succeed="true"/></Sequence>)");
    EXPECT_EQ(TickTrace(), (Trace{"x+"}));
    // On the second tick x finishes, and y with ticks="0" starts and finishes in the same tick, so
    // the whole sequence succeeds.
    EXPECT_EQ(TickTrace(), (Trace{"x", "y+"}));
    EXPECT_EQ(last, Status::Success);
    // A counter left over from the last run would end this one at once.
    EXPECT_EQ(TickTrace(), (Trace{"x+"}));
    EXPECT_EQ(last, Status::Running);
}

// Moves one slot through a float, a large array and a string, so each new value has to replace one
// of another type and size.
TEST(ItemSlot, StoresSmallAndLargeObjectsReusingItsMemoryAndReportsTheStoredType) {
    Engine::BT::ItemSlot slot;
    EXPECT_FALSE(slot.HasValue());
    slot.Set(2.5f);
    EXPECT_TRUE(slot.Holds<float>());
    EXPECT_EQ(slot.Get<int>(), nullptr) << "another type reads as absent";
    ASSERT_NE(slot.Get<float>(), nullptr);
    EXPECT_EQ(*slot.Get<float>(), 2.5f);

    using Big = std::array<double, 32>;
    // Big takes 32 * 8 = 256 bytes, which puts it in a heap block rather than inside the slot.
    Big& first = slot.Emplace<Big>();
    first[31] = 7.0;
    // The address is kept for the comparison after Clear(); from then on the object behind first
    // is gone and the reference must not be used.
    const void* where = &first;
    EXPECT_EQ(slot.Get<Big>()->at(31), 7.0);
    slot.Clear();
    EXPECT_FALSE(slot.HasValue());
    EXPECT_EQ(static_cast<const void*>(&slot.Emplace<Big>()), where) << "the heap block is kept for the next run";
    // How a type name is spelled depends on the compiler, so only a part of it is looked for.
    EXPECT_NE(slot.TypeName().find("array"), std::string::npos);

    slot.Set(std::string("a string longer than the small-string buffer"));
    EXPECT_EQ(*slot.Get<std::string>(), "a string longer than the small-string buffer");
}

// Passes the same task through both spellings, <Typed> and <Action ID="Typed">. The second call
// uses the less usual forms: "0" for false, a leading plus, blanks around a number, an exponent,
// an empty text and XML escapes, which arrive decoded.
TEST_F(TreeTest, TypedArgumentsArriveAsWritten) {
    MakeBody(R"(<Sequence>
      <Typed b="true" i="-7" f="2.5" d="0.125" s="Player" v="two words" m="Angry"/>
      <Action ID="Typed" b="0" i="+3" f=" 5 " d="-1e3" s="" v="&lt;x&gt;" m="Calm"/>
    </Sequence>)");
    tree->Tick();
    // Both calls happen in one tick; the size must be certain before references into the vector
    // are taken.
    ASSERT_EQ(bot.typed.size(), 2u);
    const Bot::TypedCall& a = bot.typed[0];
    EXPECT_TRUE(a.b);
    EXPECT_EQ(a.i, -7);
    EXPECT_FLOAT_EQ(a.f, 2.5f);
    EXPECT_DOUBLE_EQ(a.d, 0.125);
    EXPECT_EQ(a.s, "Player");
    EXPECT_EQ(a.v, "two words");
    EXPECT_EQ(a.m, Mood::Angry);
    const Bot::TypedCall& b = bot.typed[1];
    EXPECT_FALSE(b.b);
    EXPECT_EQ(b.i, 3);
    EXPECT_FLOAT_EQ(b.f, 5.0f);
    EXPECT_DOUBLE_EQ(b.d, -1000.0);
    EXPECT_EQ(b.s, "");
    EXPECT_EQ(b.v, "<x>");
    EXPECT_EQ(b.m, Mood::Calm);
}

TEST_F(TreeTest, TasksMayBeConstMembersOrMembersOfABaseAndUseTheGenericForm) {
    MakeBody(R"(<Sequence><Condition ID="Alive"/><Grounded/><Condition ID="Flag" key="a"/></Sequence>)");
    bot.flags["a"] = true;
    EXPECT_EQ(tree->Tick(), Status::Success);
    // The sequence succeeded, so the next tick is a new run that asks all conditions again and now
    // fails at Grounded.
    bot.grounded = false;
    EXPECT_EQ(tree->Tick(), Status::Failure);
}

TEST_F(TreeTest, DebugTextIsWrittenWhenInspectedAndClearedWhenARunStarts) {
    MakeBody(R"(<Report value="5"/>)");
    // A static switch shared by all tasks, not a property of this tree, so it is turned off again
    // right after the tick.
    Engine::BT::Task::IsInspected(true);
    tree->Tick();
    Engine::BT::Task::IsInspected(false);
    EXPECT_EQ(tree->Root().DebugText(), "1.25");
    EXPECT_EQ(tree->Dump(), "Report [Running] 1.25\n");
    bot.outcomes["report"] = Status::Success;
    // Ends the run with inspection off. The text written on the first tick survives this; only the
    // start of the next run clears it.
    tree->Tick();
    EXPECT_EQ(tree->Root().DebugText(), "1.25") << "the text stays with the finished node";
    tree->Tick();
    EXPECT_EQ(tree->Root().DebugText(), "") << "nobody watches: the new run writes nothing";
}

// The outer task ticks a second tree from within its own call, so two calls are open at once. The
// flag x is not set for innerBot, so the inner condition fails, while the outer tree still reports
// its own Success.
TEST_F(TreeTest, TheCurrentTaskIsOnlySetDuringACallAndNestedTreesRestoreIt) {
    Bot innerBot;
    auto innerScript = Engine::BT::TreeScript::Parse(Script(R"(<Cond key="x"/>)"), "inner.xml", Tasks());
    ASSERT_TRUE(innerScript.Ok());
    auto inner = Engine::BT::Tree::Create(innerScript.script, innerBot);
    // A plain pointer that owns nothing: inner has to outlive the ticks of the outer tree.
    bot.inner = inner.get();
    MakeBody(R"(<Nest/>)");
    EXPECT_FALSE(Engine::BT::Task::HasCurrent());
    EXPECT_EQ(tree->Tick(), Status::Success);
    EXPECT_EQ(innerBot.trace, (Trace{"x?"}));
    EXPECT_FALSE(Engine::BT::Task::HasCurrent());
}

TEST_F(TreeTest, AnExceptionFromATaskIsLoggedWithItsLineAndTheTreeStartsOver) {
    MakeBody(R"(<Sequence><Act key="x" ticks="1" succeed="true"/>
<Boom/></Sequence>)");
    EXPECT_EQ(tree->Tick(), Status::Running);
    // On this tick x succeeds and Boom throws. Tick() turns the exception into Failure, and the
    // tree is reset at once, which is why LastStatus() is Idle and the next trace begins with
    // "x+".
    EXPECT_EQ(tree->Tick(), Status::Failure);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "test.xml: line 4: task \"Boom\" threw: boom; the tree starts over");
    EXPECT_FALSE(Engine::BT::Task::HasCurrent());
    EXPECT_EQ(tree->LastStatus(), Status::Idle);
    EXPECT_EQ(TickTrace(), (Trace{"x+"}));
}

} // namespace
