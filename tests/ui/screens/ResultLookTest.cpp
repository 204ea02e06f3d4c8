// A result screen over the arena: its continue waits a moment before a finger can reach
// it, sits above the stick's part of the screen, and the arena's floating labels and
// edge arrows are gone behind it.
#include "content/look/ResultLook.h"

#include "ScreensFixture.h"
#include "content/ScreensBuilder.h"
#include "engine/render/OffScreenIndicator.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"

namespace {

using Tumbledome::UI::ResultScreen;

class ResultLook : public ScreensTesting::ScreensTest {};

TEST_F(ResultLook, ContinueWaitsAMomentAboveTheStickAndThePlayLabelsAreGone) {
    struct Case {
        Engine::Vec2 size;
        bool win;
    };
    for (const Case c : {Case{{1280.0f, 720.0f}, true}, Case{{1080.0f, 2340.0f}, false}}) {
        SCOPED_TRACE(c.win ? "victory, landscape" : "defeat, upright");
        Engine::Screen::Size(c.size);
        PlayFirstRound();
        if (c.win)
            KnockOutEveryOpponent();
        else
            PlayerCharacter().Kill();
        const char* name = c.win ? "WinScreen" : "LoseScreen";
        for (int i = 0; i < 600 && !Result(name).IsVisible(); ++i) Step(1);
        ASSERT_TRUE(Result(name).IsVisible());
        ResultScreen& screen = Result(name);

        // A finger still on the stick when the screen comes lands on nothing.
        Tap(screen.gameObject(), Content::kResultContinueButtonName);
        EXPECT_FALSE(screen.IsContinuing());
        Engine::Canvas::LayoutAll(World(), c.size);
        const auto rect =
            Named(screen.gameObject(), Content::kResultContinueButtonName).GetComponent<Engine::Widget>()->ScreenRect();
        EXPECT_GT(rect.min.y, 0.45f * c.size.y) << "the button is clear of the stick's part of the screen";
        for (Tumbledome::Character* character : Characters()) {
            EXPECT_FALSE(character->target->Enabled()) << character->CharacterName();
            for (auto* canvas : character->gameObject().GetComponentsInChildren<Engine::Canvas>(true))
                EXPECT_FALSE(canvas->Enabled()) << character->CharacterName();
        }

        RunSeconds(Content::ContinueDelay::kDelaySeconds + Content::ContinueDelay::kFadeSeconds);
        Tap(screen.gameObject(), Content::kResultContinueButtonName);
        EXPECT_TRUE(screen.IsContinuing());
        RunSeconds(2.0f);
        ASSERT_EQ(State(), "Menu");
    }
    Engine::Screen::Size(Engine::Screen::kDefaultSize);
}

} // namespace
