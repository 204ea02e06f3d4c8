// A result screen over the arena: its continue waits a moment before a finger can reach
// it, sits above the stick's part of the screen, and the arena's floating labels and
// edge arrows are gone behind it; the victory's panel leaves the dancing winner in sight.
#include "content/look/ResultLook.h"

#include "ScreensFixture.h"
#include "content/ScreensBuilder.h"
#include "content/look/KeepClear.h"
#include "engine/render/OffScreenIndicator.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Widget.h"

#include <algorithm>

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

// What of `square` (screen pixels) the shown pieces of the victory screen cover, at most.
float CoveredShare(const Engine::SceneObject& node, const Engine::UiRect& square) {
    if (!node.ActiveInHierarchy() || Engine::CanvasGroup::EffectiveAlpha(node) <= 0.05f) return 0.0f;
    float share = 0.0f;
    const auto* widget = node.GetComponent<Engine::Widget>();
    const auto* image = node.GetComponent<Engine::Image>();
    const auto* label = node.GetComponent<Engine::TextLabel>();
    const bool shows =
        (image && image->Enabled() && image->Color().a > 0.1f) || (label && label->Enabled() && !label->Text().empty());
    if (widget && shows) {
        const Engine::UiRect r = widget->ScreenRect();
        const Engine::Vec2 lo = glm::max(r.min, square.min), hi = glm::min(r.Max(), square.Max());
        const float area = std::max(0.0f, hi.x - lo.x) * std::max(0.0f, hi.y - lo.y);
        share = area / (square.size.x * square.size.y);
    }
    for (const Engine::Transform* child : node.transform().Children())
        share = std::max(share, CoveredShare(child->gameObject(), square));
    return share;
}

TEST_F(ResultLook, TheVictoryPanelLeavesTheDancingWinnerInSight) {
    for (const Engine::Vec2 size :
         {Engine::Vec2{1280.0f, 720.0f}, Engine::Vec2{1080.0f, 2340.0f}, Engine::Vec2{540.0f, 1170.0f}}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        Engine::Screen::Size(size);
        PlayFirstRound();
        // A panel of many rows: passes, time without the bomb, knock-outs.
        KnockOutEveryOpponent();
        for (int i = 0; i < 600 && !Result("WinScreen").IsVisible(); ++i) Step(1);
        ASSERT_TRUE(Result("WinScreen").IsVisible());
        RunSeconds(4.0f); // the view has come round and the panel has counted up
        Engine::Canvas::LayoutAll(World(), size);
        const Content::OnScreenCircle winner = Content::BubbleOnScreen(PlayerCharacter());
        ASSERT_TRUE(winner.inFront);
        const Engine::UiRect square{winner.centre - Engine::Vec2{winner.radius}, Engine::Vec2{2.0f * winner.radius}};
        EXPECT_GE(square.min.x, 0.0f);
        EXPECT_LE(square.Max().x, size.x);
        EXPECT_GE(square.min.y, 0.0f);
        EXPECT_LE(square.Max().y, size.y);
        EXPECT_LT(CoveredShare(Result("WinScreen").gameObject(), square), 0.05f) << "the panel covers the winner";
        Tap(Result("WinScreen").gameObject(), Content::kResultContinueButtonName);
        RunSeconds(2.0f);
        ASSERT_EQ(State(), "Menu");
    }
    Engine::Screen::Size(Engine::Screen::kDefaultSize);
}

} // namespace
