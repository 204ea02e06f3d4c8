#include "content/ProgressionBuilder.h"

#include "content/GameScene.h"
#include "content/ResultScreensBuilder.h"
#include "content/ScreenWidgets.h"
#include "ui/screens/WalletCounter.h"
#include "results/LevelIndicator.h"
#include "results/ProgressionTimeline.h"
#include "ui/screens/MenuProgression.h"

namespace Content {

using namespace Widgets;
namespace Progression = Kestrelworks::Internal::Progression;

namespace {

constexpr Engine::Rgba kReached{1.0f, 0.78f, 0.18f, 1.0f};
constexpr Engine::Rgba kNotReached{0.30f, 0.32f, 0.40f, 0.9f};

void BuildWorldMarker(SceneObject& root) {
    auto& widget = root.AddComponent<Engine::Widget>();
    widget.SizeDelta({80, 80});
    auto& indicator = root.AddComponent<Progression::WorldIndicator>();
    indicator.backdrop = &Panel(root, kWhite, false, Engine::kSpriteCircle);
    indicator.worldImage = &Panel(WidgetObject(root, "Picture", Inset(14)), kWhite, false);
}

void BuildLevelMarker(SceneObject& root) {
    auto& widget = root.AddComponent<Engine::Widget>();
    widget.SizeDelta({56, 80});
    auto& indicator = root.AddComponent<Progression::LevelIndicator>();
    SceneObject& highlight = WidgetObject(root, "Current", At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {62, 62}));
    Panel(highlight, kWhite, false, Engine::kSpriteRing);
    indicator.currentLevelIndicator = Engine::Ref<SceneObject>(highlight);
    SceneObject& inner = WidgetObject(root, "Marker", At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {46, 46}));
    indicator.reachedFill = &Panel(inner, kNotReached, false, Engine::kSpriteCircle);
    indicator.pingPongTransform = Engine::Ref<SceneObject>(inner);
    indicator.minScale = Vec3{0.9f};
    indicator.maxScale = Vec3{1.12f};
    indicator.reachedColor = kReached;
    indicator.nonReachedColor = kNotReached;
    indicator.icon = &Panel(WidgetObject(inner, "Icon", Inset(9)), kWhite, false);
    indicator.bossIcon = std::string(Engine::kSpriteCup);
    indicator.bonusLevelIcon = std::string(Engine::kSpriteStar);
    indicator.UpdateIcon();
}

} // namespace

void BuildMenuProgression(SceneObject& menuContent, const GameContent& content, const GameAssets& assets) {
    // Between the tournament header and the play control, which leave about 150 units in
    // a landscape window: the wallet, then the strip with the world's name under it.
    SceneObject& root = WidgetObject(menuContent, kProgressionName, TopCentre(326, {620, 150}));
    auto& progression = root.AddComponent<UI::MenuProgression>();
    progression.worlds = content.worlds;
    progression.wallet = &BuildWallet(root, {0.5f, 1}, {0.5f, 1}, {0, 0});
    SceneObject& strip = WidgetObject(root, "Strip", At({0.5f, 1}, {0.5f, 1}, {0, -58}, {620, 80}));
    auto& timeline = strip.AddComponent<Progression::ProgressionTimeline>();
    timeline.root = Engine::Ref<SceneObject>(strip);
    timeline.worldIndicatorTemplate = {"WorldMarker", BuildWorldMarker};
    timeline.levelIndicatorTemplate = {"LevelMarker", BuildLevelMarker};
    timeline.spacing = 14.0f;
    progression.timeline = &timeline;
    progression.worldName = &Label(root, "WorldName", At({0.5f, 0}, {0.5f, 0}, {0, -4}, {360, 30}), {}, kWhite);
    // On the menu screen's own object, which stays active while its content is hidden,
    // so the entry that shows the menu reaches it.
    SceneObject& host = menuContent.transform().Parent() ? menuContent.transform().Parent()->gameObject() : root;
    OnEvent(host, assets.menuEnter, &progression, &UI::MenuProgression::Refresh);
}

} // namespace Content
