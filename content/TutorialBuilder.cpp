#include "content/TutorialBuilder.h"

#include "content/GameScene.h"
#include "content/ScreenWidgets.h"
#include "content/look/KeepClear.h"
#include "engine/animation/Animator.h"
#include "services/tutorial/GestureFinger.h"
#include "services/tutorial/SlidingMessage.h"
#include "services/tutorial/TutorialManager.h"
#include "ui/hud/StickPlacement.h"

namespace Content {

namespace {

using namespace Widgets;
namespace TM = Kestrelworks::Internal::TutorialManager;

constexpr Engine::Rgba kSkin{1.0f, 0.87f, 0.76f, 1.0f};
constexpr Engine::Rgba kOutline{0.1f, 0.1f, 0.16f, 0.9f};
constexpr float kOutlineWidth = 3.0f;

/// One rounded piece of the hand with a dark rim under it.
void HandPart(SceneObject& finger, const char* name, Vec2 position, Vec2 size, Engine::Rgba colour = kSkin) {
    Panel(WidgetObject(finger, "Rim",
                       At({0.5f, 1}, {0.5f, 1}, position + Vec2{0, kOutlineWidth}, size + Vec2{2 * kOutlineWidth})),
          kOutline, false, Engine::kSpriteRounded);
    Panel(WidgetObject(finger, name, At({0.5f, 1}, {0.5f, 1}, position, size)), colour, false, Engine::kSpriteRounded);
}

/// A pointing hand whose pivot is its fingertip.
SceneObject& DrawnFinger(SceneObject& parent) {
    // The pivot at the top centre puts the fingertip on the anchor, and the parts hang below it
    // with negative y. They are added back to front: palm, knuckles, digit, nail.
    SceneObject& finger = WidgetObject(parent, "Finger", At({0.5f, 0.5f}, {0.5f, 1}, {0, 0}, {120, 190}));
    HandPart(finger, "Palm", {14, -82}, {96, 100});
    // Gives x 34, 54, 74 and y -72, -76, -80, so each knuckle sits further right and a little
    // lower.
    for (int i = 0; i < 3; ++i) // the folded fingers along the palm's top
        HandPart(finger, "Knuckle", {34.0f + 20.0f * static_cast<float>(i), -72.0f - 4.0f * static_cast<float>(i)},
                 {26, 44});
    HandPart(finger, "Digit", {0, 0}, {34, 112});
    HandPart(finger, "Nail", {0, -6}, {20, 24}, {1.0f, 0.95f, 0.9f, 1.0f});
    return finger;
}

void BuildGesture(SceneObject& hints, const GameContent& content, TM::TutorialManager& manager) {
    SceneObject& gesture = WidgetObject(hints, "Gesture", Stretched());
    manager.gesturesCanvasGroup = &gesture.AddComponent<Engine::CanvasGroup>();
    // Over the part of the screen where the stick takes the finger.
    SceneObject& area =
        WidgetObject(gesture, "GestureArea", {.anchorMin = {0, 0}, .anchorMax = {1, 0.45f}, .size = {0, 0}});
    // The same part as the stick's, also when the settings keep it to one half.
    auto& placement = area.AddComponent<UI::StickPlacement>();
    placement.anywhereFrom = 0.5f;
    placement.area = area.GetComponent<Engine::Widget>();
    placement.Refresh();
    auto& ring = Panel(WidgetObject(area, "TouchRing", At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 90})), kWhite, false,
                       Engine::kSpriteRing);
    SceneObject& finger = DrawnFinger(area);
    // Just over the fingertip, across the stick's part, which leaves the player's bubble
    // in the middle of the screen free; hidden should the bubble come there all the same.
    SceneObject& captionArea = ClearArea(area, "CaptionArea");
    SceneObject& caption = WidgetObject(
        captionArea, "Caption",
        {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .pivot = {0.5f, 0}, .position = {0, 60}, .size = {-80, 64}});
    KeepClearOf(captionArea, caption, false);
    manager.gesturesText = &Label(caption, "Text", Stretched(), {}, kGold);

    auto& animator = gesture.AddComponent<Engine::Animator>();
    if (content.tutorialGesturesController) animator.Controller(content.tutorialGesturesController);
    manager.gesturesAnimator = &animator;
    auto& motion = gesture.AddComponent<TM::GestureFinger>();
    motion.animator = &animator;
    motion.finger = &finger;
    motion.ring = &ring;
}

void BuildMessage(SceneObject& hints, const GameContent& content, TM::TutorialManager& manager) {
    // Shared by the layout and, negated, by the slide's resting y, so that the two cannot drift
    // apart.
    constexpr float kRestFromTop = 280.0f; // under the banner and the knock-out messages
    // Hidden while it would cover the player or the bomb holder (KeepClear).
    SceneObject& messageArea = ClearArea(hints, "MessageArea");
    SceneObject& message = WidgetObject(messageArea, "Message", TopCentre(kRestFromTop, {620, 80}));
    KeepClearOf(messageArea, message);
    Panel(message, {0.16f, 0.42f, 0.92f, 0.95f}, false, Engine::kSpriteRounded);
    manager.messageText = &Label(message, "Text", Inset(12));
    manager.customMessageParentBG = &message;

    auto& animator = hints.AddComponent<Engine::Animator>();
    if (content.tutorialMessageController) animator.Controller(content.tutorialMessageController);
    manager.customMessageAnimator = &animator;
    auto& slide = hints.AddComponent<TM::SlidingMessage>();
    slide.animator = &animator;
    slide.background = &message;
    slide.restY = -kRestFromTop;
}

} // namespace

TM::TutorialManager& BuildTutorialHints(SceneObject& canvas, const GameContent& content) {
    SceneObject& hints = WidgetObject(canvas, kTutorialHintsName, Stretched());
    auto& manager = TM::TutorialManager::AddTo(hints);
    BuildGesture(hints, content, manager);
    BuildMessage(hints, content, manager);
    return manager;
}

} // namespace Content
