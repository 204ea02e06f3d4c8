#include "content/ProgressionBuilder.h"

#include "content/GameScene.h"
#include "content/ResultScreensBuilder.h"
#include "content/ScreenWidgets.h"
#include "results/LevelIndicator.h"
#include "results/ProgressionTimeline.h"
#include "ui/screens/MenuProgression.h"
#include "ui/screens/WalletCounter.h"

namespace Content {

using namespace Widgets;
namespace Progression = Kestrelworks::Internal::Progression;

namespace {

constexpr float kStripHeight = 50.0f;
constexpr Engine::Rgba kReached{1.0f, 0.78f, 0.18f, 1.0f};
constexpr Engine::Rgba kNotReached{0.30f, 0.32f, 0.40f, 0.9f};

void BuildWorldMarker(SceneObject& root) {
    auto& widget = root.AddComponent<Engine::Widget>();
    widget.SizeDelta({kStripHeight, kStripHeight});
    auto& indicator = root.AddComponent<Progression::WorldIndicator>();
    indicator.backdrop = &Panel(root, kWhite, false, Engine::kSpriteCircle);
    indicator.worldImage = &Panel(WidgetObject(root, "Picture", Inset(9)), kWhite, false);
}

void BuildLevelMarker(SceneObject& root) {
    auto& widget = root.AddComponent<Engine::Widget>();
    widget.SizeDelta({44, kStripHeight});
    auto& indicator = root.AddComponent<Progression::LevelIndicator>();
    SceneObject& highlight = WidgetObject(root, "Current", At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {46, 46}));
    Panel(highlight, kWhite, false, Engine::kSpriteRing);
    indicator.currentLevelIndicator = Engine::Ref<SceneObject>(highlight);
    SceneObject& inner = WidgetObject(root, "Marker", At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {34, 34}));
    indicator.reachedFill = &Panel(inner, kNotReached, false, Engine::kSpriteCircle);
    indicator.pingPongTransform = Engine::Ref<SceneObject>(inner);
    indicator.minScale = Vec3{0.9f};
    indicator.maxScale = Vec3{1.12f};
    indicator.reachedColor = kReached;
    indicator.nonReachedColor = kNotReached;
    indicator.icon = &Panel(WidgetObject(inner, "Icon", Inset(6)), kWhite, false);
    indicator.bossIcon = std::string(Engine::kSpriteCup);
    indicator.bonusLevelIcon = std::string(Engine::kSpriteStar);
    indicator.UpdateIcon();
}

} // namespace

void BuildMenuProgression(SceneObject& menuContent, const GameContent& content, const GameAssets& assets) {
    // The strip between the tournament header and the settings control, which leave
    // about 56 units in a landscape window; the wallet in the top-left corner, above the
    // title's reach in an upright phone.
    SceneObject& root = WidgetObject(menuContent, kProgressionName, TopCentre(323, {380, kStripHeight + 4}));
    Panel(root, kPanelColour, false, Engine::kSpriteRounded); // the strip reads against the arena
    auto& progression = root.AddComponent<UI::MenuProgression>();
    progression.worlds = content.worlds;
    progression.wallet = &BuildWallet(menuContent, {0, 1}, {0, 1}, {12, -4});
    SceneObject& strip = WidgetObject(root, "Strip", Stretched());
    auto& timeline = strip.AddComponent<Progression::ProgressionTimeline>();
    timeline.root = Engine::Ref<SceneObject>(strip);
    timeline.worldIndicatorTemplate = {"WorldMarker", BuildWorldMarker};
    timeline.levelIndicatorTemplate = {"LevelMarker", BuildLevelMarker};
    timeline.spacing = 12.0f;
    progression.timeline = &timeline;
    // On the menu screen's own object, which stays active while its content is hidden,
    // so the entry that shows the menu reaches it.
    SceneObject& host = menuContent.transform().Parent() ? menuContent.transform().Parent()->gameObject() : root;
    OnEvent(host, assets.menuEnter, &progression, &UI::MenuProgression::Refresh);
}

} // namespace Content
