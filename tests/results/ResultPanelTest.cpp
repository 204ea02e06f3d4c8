// The victory screen's result panel and its player in the real game scene: coin icons
// per row, the reveal, the coin multiplier, the collection to the wallet, and the
// counters of the rows.
#include "../characters/GameFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Widget.h"
#include "foundation/tween/Tween.h"
#include "results/CounterResultRow.h"
#include "results/CustomLevelResultPanelPlayer.h"
#include "results/CustomizedCounterResultRow.h"
#include "ui/screens/VictoryScreen.h"
#include "ui/screens/WalletCounter.h"

#include <gtest/gtest.h>

#include <climits>
#include <iostream>
#include <string>
#include <vector>

namespace {

using GameTest::GameFixture;
using Kestrelworks::Internal::Progression::CounterResultRow;
using Kestrelworks::Internal::Progression::LevelResultRow;
namespace UI = Tumbledome::UI;

// Runs `routine` as a child and raises `done` when it has ended.
Engine::Routine Awaiting(Engine::Routine routine, bool* done) {
    co_await routine;
    *done = true;
}

class ResultPanelTest : public GameFixture {
protected:
    ResultPanelTest() {
        // The argument lets the search find switched-off objects, which the screen's are outside
        // the win state.
        screen = World().FindObjectOfType<UI::VictoryScreen>(true);
        // The screen's objects are switched off outside the win state; the panel is used
        // here on its own, so its whole branch is switched on.
        for (Engine::Transform* t = &screen->transform(); t; t = t->Parent()) t->gameObject().SetActive(true);
        // The loop above reaches the screen and its ancestors, so the direct children are switched
        // on separately; anything deeper keeps its own state.
        for (Engine::Transform* child : screen->transform().Children()) child->gameObject().SetActive(true);
        player = screen->resultPanelPlayer.Get();
        // Each test starts with no rows, whatever the scene had put there, and after a second of
        // settling.
        player->Clear();
        Step(60);
    }
    /// Runs `routine` on the player until it ends; returns the seconds it took.
    float Run(Engine::Routine routine, float limit = 10.0f) {
        bool done = false;
        const double start = Engine::Time::TimeSinceStart();
        player->StartRoutine(Awaiting(std::move(routine), &done));
        // A limit of 10 s gives 600 steps. A timeout is recorded as a failure without stopping the
        // test, and the time passed so far is still returned.
        for (int i = 0; i < static_cast<int>(limit * 60) && !done; ++i) Step(1);
        EXPECT_TRUE(done) << "did not end within " << limit << " s";
        return static_cast<float>(Engine::Time::TimeSinceStart() - start);
    }
    Engine::Widget* Wallet() { return screen->wallet->coinIcon.Get(); }

    UI::VictoryScreen* screen = nullptr;
    UI::CustomLevelResultPanelPlayer* player = nullptr;
};

TEST_F(ResultPanelTest, EachRowFliesOneIconPerCoinValueAndAtLeastOne) {
    struct Case {
        int coinValue;
        int coins;
        int icons;
    };
    // The count is the whole-number quotient, raised to 1 when it is lower: 45 / 10 gives 4, 5 /
    // 10 gives 0 and so 1, -20 / 10 gives -2 and so 1. A coin value of 0 also yields 1, without a
    // division. With both numbers negative the quotient is positive, so -3 / -1 gives 3.
    for (const Case c : {Case{10, 45, 4}, Case{10, 5, 1}, Case{10, 0, 1}, Case{10, -20, 1}, Case{10, 100, 10},
                         Case{0, 45, 1}, Case{1, 7, 7}, Case{-1, 30, 1}, Case{-1, -3, 3}}) {
        player->CoinValue(c.coinValue);
        EXPECT_EQ(player->AddRow("x", "", c.coins)->NumberOfCoins(), c.icons)
            << c.coins << " coins at " << c.coinValue << " a coin";
    }
    player->Clear();
    player->CoinValue(10);
    for (int coins : {45, 10, 25}) player->AddRow("x", "", coins);
    // The rows have 4, 1 and 2 icons; 7 icons at 0.125 s each make 0.875 s. The total is a sum
    // over the rows, not the length of the longest.
    EXPECT_FLOAT_EQ(player->GetTotalLevelResultCoinAnimationDuration(), 0.875f);
}

TEST_F(ResultPanelTest, PlayRevealsEveryRowThenCountsItsCoinsAndItsCounter) {
    // The cast gives access to CounterChanged and counter. It is unchecked, so it relies on
    // AddCounterRow creating a CounterResultRow.
    auto* counted = static_cast<CounterResultRow*>(player->AddCounterRow("Bomb passed", "icon_give_bomb", 30, 3, 0.5f));
    auto* timed = player->AddRow<UI::CustomizedCounterResultRow>(screen->counterResultRowTemplate, "", "", 14);
    // Count and duration are set after the row is added but before Play, which runs the counter.
    timed->Count(7.5f);
    timed->CounterAnimationDuration(0.5f);
    std::vector<int> shown;
    counted->CounterChanged.Add(Engine::HandlerKey::Tagged(this), [&](int v) { shown.push_back(v); });
    // The total covers amounts already counted up, so the 30 and 14 passed in above do not show
    // yet.
    EXPECT_EQ(player->panel->GetTotalCoinsAmount(), 0) << "nothing settled before the count-up";
    EXPECT_FALSE(timed->description->gameObject().ActiveSelf()) << "an empty description is not shown";

    bool over = false;
    player->PlayOver.Add(Engine::HandlerKey::Tagged(this), [&] { over = true; });
    const float seconds = Run(player->Play());
    EXPECT_TRUE(over);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3})) << "x0 first, then each value once";
    EXPECT_EQ(counted->counter->Text(), "x3");
    EXPECT_EQ(timed->counter->Text(), "7.5 s");
    EXPECT_EQ(counted->coins->Text(), "+30");
    EXPECT_EQ(timed->coins->Text(), "+14");
    EXPECT_EQ(player->panel->GetTotalCoinsAmount(), 44);
    // Show (0.3) + description (0.25) + counter (0.5) + coin clip (0.2) + count-up (0.5).
    EXPECT_NEAR(seconds, 1.75f, 0.15f);
}

TEST_F(ResultPanelTest, MultiplyingCountsEveryRowAtOnceAndRoundsHalvesToEven) {
    auto* a = player->AddRow("a", "", 5);
    auto* b = player->AddRow("b", "", 8);
    Run(player->Play());
    int over = 0;
    player->panel->MultiplyCoinsAmountOver.Add(Engine::HandlerKey::Tagged(this), [&] { ++over; });
    Run(player->panel->MultiplyCoinAmount(2.0f));
    // The event is raised once for the whole panel, not once per row.
    EXPECT_EQ(over, 1);
    EXPECT_EQ(a->coins->Text(), "+10");
    EXPECT_EQ(b->coins->Text(), "+16");
    // The icon count itself is multiplied: 5 coins had one icon, and 1 × 2 = 2. Working it out
    // again from 10 coins at 10 a coin would give 1.
    EXPECT_EQ(a->NumberOfCoins(), 2);
    EXPECT_EQ(player->panel->GetTotalCoinsAmount(), 26);

    player->Clear();
    auto* five = player->AddRow("5", "", 5);
    auto* three = player->AddRow("3", "", 3);
    Run(player->Play());
    // Both products are exact halves. Rounding halves up would turn 4.5 into 5, so the row of 3 is
    // the one that tells the two rules apart.
    Run(player->panel->MultiplyCoinAmount(1.5f));
    EXPECT_EQ(five->CoinsAmount(), 8) << "7.5 rounds to 8";
    EXPECT_EQ(three->CoinsAmount(), 4) << "4.5 rounds to 4";

    player->Clear();
    // The counter still holds the calls made above, so it is reset before the empty panel is
    // tried.
    over = 0;
    Run(player->panel->MultiplyCoinAmount(2.0f));
    EXPECT_EQ(over, 0) << "no rows: nothing to multiply, no event";
}

TEST_F(ResultPanelTest, TheCollectionEndsWhenTheLastIconOfTheLongestRowHasLanded) {
    player->AddRow("one", "", 10);
    // 100 coins make ten icons against one in the other row, so this row decides when the
    // collection ends.
    player->AddRow("ten", "", 100);
    Run(player->Play());
    // Flying coins are added as children of the player, so this number is the baseline for seeing
    // them appear and vanish.
    const int before = static_cast<int>(player->transform().Children().size());
    bool over = false;
    player->CollectOver.Add(Engine::HandlerKey::Tagged(this), [&] { over = true; });
    bool done = false;
    const double start = Engine::Time::TimeSinceStart();
    // Started by hand instead of through Run, because the test has to look at the player while
    // coins are still in the air.
    player->StartRoutine(Awaiting(player->SendCoinsTo(Wallet()), &done));
    Step(2);
    EXPECT_GT(static_cast<int>(player->transform().Children().size()), before) << "coins in flight";
    for (int i = 0; i < 600 && !done; ++i) Step(1);
    const auto seconds = static_cast<float>(Engine::Time::TimeSinceStart() - start);
    EXPECT_TRUE(over);
    // Nine launches 0.125 s apart, then 0.25 s of flight (each wait ends on a whole frame).
    EXPECT_NEAR(seconds, 9 * 0.125f + 0.25f, 0.15f);
    // Destruction takes effect at the end of a frame, so one more step is needed before counting.
    Step(1);
    EXPECT_EQ(static_cast<int>(player->transform().Children().size()), before) << "every coin destroyed on landing";
}

TEST_F(ResultPanelTest, ARowLeftWithoutIconsReportsItsCoinsAtOnceSoTheCollectionEnds) {
    player->AddRow("half", "", 10); // one icon; halved below, none
    Run(player->Play());
    // 1 × 0.5 leaves no icon: the minimum of one applies when a row is added, not after a
    // multiplication.
    Run(player->panel->MultiplyCoinAmount(0.5f));
    ASSERT_EQ(player->panel->Rows().front()->NumberOfCoins(), 0);
    bool over = false;
    player->CollectOver.Add(Engine::HandlerKey::Tagged(this), [&] { over = true; });
    // With no icon to land, a collection waiting for a landing would never finish, so the row has
    // to report by itself.
    EXPECT_LT(Run(player->SendCoinsTo(Wallet()), 1.0f), 0.1f);
    EXPECT_TRUE(over);
}

TEST_F(ResultPanelTest, AHugeAmountFliesAtMostTheCapOfIconsAndStillCountsUpExactly) {
    auto* row = player->AddCounterRow("Bomb passed", "icon_give_bomb", 10000 * 12, 12, 0.5f);
    // Without the cap, 120,000 coins at 10 each would be 12,000 icons, or 1,500 s of launches.
    EXPECT_EQ(row->NumberOfCoins(), player->maxCoinIconsPerRow);
    Run(player->Play());
    EXPECT_EQ(row->coins->Text(), "+120,000");
    // A multiplier past the cap flies no more either.
    Run(player->panel->MultiplyCoinAmount(2.0f));
    const float seconds = Run(player->SendCoinsTo(Wallet()));
    // The extra 0.5 s covers the 0.25 s flight of the last icon and the rounding of waits to
    // frames.
    EXPECT_LT(seconds, static_cast<float>(player->maxCoinIconsPerRow) * 0.125f + 0.5f);
    EXPECT_EQ(row->coins->Text(), "+240,000");
}

TEST_F(ResultPanelTest, EveryIconLaunchedAtLeastATenthOfASecondAfterTheLastSoundIsHeard) {
    Engine::AudioSystem& audio = Engine::AudioSystem::Current();
    struct Case {
        int coins;
        float launchDelay;
        // Sounds expected from one row. For 160 coins, sixteen icons leave on frames 0 to 15 and
        // those on frames 0, 6 and 12 are heard, giving 3.
        int sounds;
    };
    // Launches 0.125 s apart are each heard; launches a frame apart (1/60 s) at most
    // every 0.1 s; each row keeps its own timer.
    for (const Case c : {Case{100, 0.125f, 10}, Case{10, 0.125f, 1}, Case{160, 1.0f / 60.0f, 3}}) {
        player->Clear();
        player->delayBetweenCollectedCoins = c.launchDelay;
        player->AddRow("a", "", c.coins);
        player->AddRow("b", "", c.coins);
        Run(player->Play());
        // Cleared after the reveal, so that its sounds are not counted as part of the collection.
        audio.Silent().Clear();
        Run(player->SendCoinsTo(Wallet()));
        EXPECT_EQ(audio.Silent().Count(Engine::SoundClips::kCollect), 2 * c.sounds)
            << c.coins << " coins, launches " << c.launchDelay << " s apart";
    }
}

TEST_F(ResultPanelTest, EveryCountUpEndsOnTheExactAmountAndNeverPassesIt) {
    struct Case {
        int amount;
        const char* text; // in the default language, digits grouped by thousands
    };
    // 16,777,217 is 2^24 + 1, the first whole number a float cannot hold, so counting up in floats
    // would end one short. INT_MAX would round up to 2^31, which no int can hold. The plus sign is
    // put in front of negative amounts too, hence "+-".
    for (const Case c :
         {Case{0, "+0"}, Case{7, "+7"}, Case{16777217, "+16,777,217"}, Case{123456789, "+123,456,789"},
          Case{INT_MAX, "+2,147,483,647"}, Case{-16777217, "+-16,777,217"}, Case{INT_MIN, "+-2,147,483,648"}}) {
        player->Clear();
        auto* row = player->AddRow("x", "", c.amount);
        Run(player->Play());
        EXPECT_EQ(row->coins->Text(), c.text);
        EXPECT_EQ(row->CoinsAmount(), c.amount);
    }
    // From one end of the ints to the other and back: every value between the two, in order.
    for (const auto& [from, to] : {std::pair{INT_MIN, INT_MAX}, std::pair{INT_MAX, INT_MIN}, std::pair{0, 16777217}}) {
        std::vector<int> values;
        // The distance from INT_MIN to INT_MAX is 4,294,967,295, twice what an int can hold, so
        // the steps between need a wider type.
        player->StartRoutine(Kestrelworks::Internal::Utilities::Tween::IntTween(
            from, to, 0.5f, [&](int v) { values.push_back(v); }, {}));
        // One second of steps, twice the length of the tween, so it has finished before the values
        // are read.
        Step(60);
        // At least one value besides the two ends is required; otherwise a tween that jumped
        // straight to its end would pass.
        ASSERT_GE(values.size(), 3u);
        EXPECT_EQ(values.front(), from);
        EXPECT_EQ(values.back(), to);
        for (std::size_t i = 1; i < values.size(); ++i) {
            if (from < to)
                EXPECT_LE(values[i - 1], values[i]) << "frame " << i;
            else
                EXPECT_GE(values[i - 1], values[i]) << "frame " << i;
        }
    }
}

TEST(CustomizedCounterFormat, ThePictureSetsTheDigitsShown) {
    struct Case {
        float value;
        const char* picture;
        const char* text;
    };
    // Zeros after the point set the decimals and zeros before it the least number of digits, so 5
    // as "00" becomes "05". 7.25 is exact in binary and therefore a true tie, which goes up to 7.3
    // where rounding to even would give 7.2.
    for (const Case c :
         {Case{2.5f, "0.0", "2.5"}, Case{0.0f, "0.0", "0.0"}, Case{7.25f, "0.0", "7.3"}, Case{12.0f, "0.0", "12.0"},
          Case{3.14159f, "0.00", "3.14"}, Case{5.0f, "00", "05"}, Case{0.4f, "0", "0"}, Case{-1.5f, "0.0", "-1.5"}}) {
        EXPECT_EQ(UI::CustomizedCounterResultRow::FormatNumber(c.value, c.picture), c.text)
            << c.value << " as " << c.picture;
    }
}

} // namespace
