/*
 * Builds the screens shown when a match is won or lost, and the wallet counter. MakeScreen ties
 * each of the two screens to its enter and exit events and hands back the content object that the
 * other builders fill; both screens share the timeline, the position line and the continue and
 * replay buttons. The victory screen adds a scrolling result panel, whose rows and flying coins
 * are not made here but described as templates: a name and a function that fills a bare object.
 * Builders store pointers to their widgets in the components' fields, and the returned
 * ResultControls pairs a screen with its continue button.
 */
#include "content/ResultScreensBuilder.h"

#include "content/ScreenWidgets.h"
#include "content/ScreensBuilder.h"
#include "content/look/ResultLook.h"
#include "content/replay/MomentButton.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipBindings.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "foundation/helpers/TransformBehaviours.h"
#include "results/CounterResultRow.h"
#include "results/CustomLevelResultPanel.h"
#include "results/CustomLevelResultPanelPlayer.h"
#include "results/CustomizedCounterResultRow.h"
#include "ui/screens/LoseScreen.h"
#include "ui/screens/VictoryScreen.h"
#include "ui/screens/WalletCounter.h"
#include "ui/tournament/TournamentStep.h"
#include "ui/tournament/TournamentTimeline.h"

#include <array>

namespace Content {

using namespace Widgets;
namespace Progression = Kestrelworks::Internal::Progression;
namespace Clips = Engine::SoundClips;

namespace {

constexpr float kRowHeight = 64.0f;
constexpr float kPanelWidth = 560.0f;
constexpr float kStepWidth = 138.0f;
constexpr float kStepGap = 16.0f;
constexpr Engine::Rgba kRowColour{0.12f, 0.14f, 0.22f, 0.92f};
constexpr Engine::Rgba kCoinColour{1.0f, 0.78f, 0.18f, 1.0f};
constexpr Engine::Rgba kCoinMark{0.72f, 0.45f, 0.05f, 1.0f};
constexpr Engine::Rgba kDefeatColour{1.0f, 0.5f, 0.45f, 1.0f};
// Each name is used twice, once to register a clip with the player and once in the field that
// tells the owner which clip to ask for, so both uses share the constant.
const char* const kDescriptionAppear = "DescriptionAppear";
const char* const kCoinsAppear = "CoinsAppear";
const char* const kPanelShow = "PanelShow";
const char* const kPanelHide = "PanelHide";

// A gold disc with its darker mark: the coin of the rows, the wallet and the flight.
SceneObject& Coin(SceneObject& parent, const char* name, const Place& place) {
    SceneObject& coin = WidgetObject(parent, name, place);
    Panel(coin, kCoinColour, false, Engine::kSpriteCircle);
    Panel(WidgetObject(coin, "Mark", Stretched()), kCoinMark, false, Engine::kSpriteCoin);
    return coin;
}

// --- rows ------------------------------------------------------------------------------

// The parts every row has, on `root` (a row of the list: its width is the list's).
template <class Row>
Row& RowParts(SceneObject& root, SceneObject*& middle) {
    // A template's root arrives without a widget, so it is added here rather than by WidgetObject.
    // Anchors across the full top edge with a width delta of 0 give the row its parent's width, at
    // a fixed height of 64.
    auto& widget = root.AddComponent<Engine::Widget>();
    widget.Anchors({0, 1}, {1, 1});
    widget.Pivot({0.5f, 1});
    widget.SizeDelta({0, kRowHeight});
    Panel(root, kRowColour, false, Engine::kSpriteRounded);
    Row& row = root.AddComponent<Row>();

    SceneObject& left = WidgetObject(root, "Description", Stretched());
    // The fade track below dereferences this group, so it has to be added before the clip is made.
    left.AddComponent<Engine::CanvasGroup>();
    auto& icon = Panel(WidgetObject(left, "Icon", At({0, 0.5f}, {0, 0.5f}, {12, 0}, {44, 44})), kWhite, false);
    row.descriptionIcon = &icon;
    // In a 560 wide row the anchored part is 313.6 wide; less 76 and moved by 34, the text runs
    // from 72 to 309.6. That clears the icon, which ends at 56, and stops short of the counter's
    // part.
    row.description =
        &Label(left, "Text", {.anchorMin = {0, 0}, .anchorMax = {0.56f, 1}, .position = {34, 0}, .size = {-76, -14}});
    row.descriptionContainer = Engine::Ref<SceneObject>(left);
    // Handed back so that CounterPart can put its label under the description, where it fades and
    // slides in together with it.
    middle = &left;

    SceneObject& right = WidgetObject(root, "Coins", At({1, 0.5f}, {1, 0.5f}, {-12, 0}, {140, 48}));
    row.coins = &Label(right, "Amount", At({0, 0.5f}, {0, 0.5f}, {0, 0}, {92, 44}), {}, kGold);
    row.coinsIcon = Coin(right, "CoinIcon", At({1, 0.5f}, {1, 0.5f}, {0, 0}, {40, 40})).GetComponent<Engine::Image>();
    row.coinsContainer = Engine::Ref<SceneObject>(right);

    auto& source = root.AddComponent<Engine::AudioSource>();
    row.sound = &source;
    row.coinsSound = std::string(Clips::kCoinTick);

    auto& player = root.AddComponent<Engine::ClipPlayer>();
    // The first key switches the part on, in case it was hidden, and the other tracks fade it in
    // while it slides from 40 units left. The slide ends at 0 because the part is stretched and
    // rests at offset 0; another resting place would need another last key.
    Engine::AnimationClip description(kDescriptionAppear, 0.25f);
    description.AddBoolTrack(Engine::ClipBind::Active(left), {{0.0f, true}});
    description.AddFloatTrack(Engine::ClipBind::Alpha(*left.GetComponent<Engine::CanvasGroup>()),
                              {{0.0f, 0.0f}, {0.25f, 1.0f}});
    description.AddVec3Track(Engine::ClipBind::AnchoredPosition(*left.GetComponent<Engine::Widget>()),
                             {{0.0f, Vec3{-40, 0, 0}}, {0.25f, Vec3{0}}});
    player.AddClip(std::move(description));
    // The coins pop: from 0.4 they overshoot to 1.15 at 0.12 s and settle at 1. The last key
    // matches the clip's length of 0.2 s, so the part ends at its true size.
    Engine::AnimationClip coins(kCoinsAppear, 0.2f);
    coins.AddBoolTrack(Engine::ClipBind::Active(right), {{0.0f, true}});
    coins.AddFloatTrack(Engine::ClipBind::UniformScale(right), {{0.0f, 0.4f}, {0.12f, 1.15f}, {0.2f, 1.0f}});
    player.AddClip(std::move(coins));
    row.animation = &player;
    row.descriptionAppear = kDescriptionAppear;
    row.coinsAppear = kCoinsAppear;
    return row;
}

// The counter sits between the description and the coins.
template <class Row>
void CounterPart(Row& row, SceneObject& root, SceneObject& description) {
    // The offset of -75 with the width delta of -150 trims the right side only, which is left to
    // the coins. In a 560 wide row the counter runs from 313.6 to 410.
    row.counter = &Label(description, "Counter",
                         {.anchorMin = {0.56f, 0}, .anchorMax = {1, 1}, .position = {-75, 0}, .size = {-150, -14}});
    row.counterIncreaseSound = std::string(Clips::kCoinTick);
}

void BuildPlainRow(SceneObject& root) {
    SceneObject* description = nullptr;
    RowParts<Progression::LevelResultRow>(root, description);
}

void BuildCounterRow(SceneObject& root) {
    SceneObject* description = nullptr;
    auto& row = RowParts<Progression::CounterResultRow>(root, description);
    CounterPart(row, root, *description);
}

void BuildSecondsRow(SceneObject& root) {
    SceneObject* description = nullptr;
    auto& row = RowParts<UI::CustomizedCounterResultRow>(root, description);
    CounterPart(row, root, *description);
    // Seconds spent without the bomb: "12.5 s".
    row.CounterPrefix("");
    row.CounterSuffix(" s");
}

// Also a template's builder, so the root gets its widget here. At 34 units the coin has the size
// of the wallet's icon.
void BuildFlyingCoin(SceneObject& root) {
    auto& widget = root.AddComponent<Engine::Widget>();
    widget.SizeDelta({34, 34});
    Panel(root, kCoinColour, false, Engine::kSpriteCircle);
    Panel(WidgetObject(root, "Mark", Stretched()), kCoinMark, false, Engine::kSpriteCoin);
}

// --- the timeline ------------------------------------------------------------------------

UI::TournamentTimeline& BuildTimeline(SceneObject& parent, float fromTop) {
    // Four steps and three gaps: 4 * 138 + 3 * 16 = 600. The steps are placed by their centres, at
    // 69, 223, 377 and 531, so the last one ends exactly at the right edge.
    const float width = 4 * kStepWidth + 3 * kStepGap;
    SceneObject& root = WidgetObject(parent, kTimelineName, TopCentre(fromTop, {width, 100}));
    auto& timeline = root.AddComponent<UI::TournamentTimeline>();
    // Pointers to the timeline's named fields, so that the loop can fill them by index. The order
    // has to agree with the values of TournamentStep::Step, because the same index is cast to that
    // enum below.
    std::array<Engine::Ref<UI::TournamentStep>*, 4> slots{&timeline.firstTurn, &timeline.quarter, &timeline.semi,
                                                          &timeline.final};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Step" + std::to_string(i + 1);
        SceneObject& object = WidgetObject(
            root, name.c_str(),
            At({0, 0.5f}, {0.5f, 0.5f}, {kStepWidth * 0.5f + i * (kStepWidth + kStepGap), 0}, {kStepWidth, 96}));
        auto& step = object.AddComponent<UI::TournamentStep>();
        step.step = static_cast<UI::TournamentStep::Step>(i);
        step.background = &Panel(object, kPanelColour, false, Engine::kSpriteRounded);
        for (std::string* sprite :
             {&step.winBackground, &step.failBackground, &step.incompleteBackground, &step.finalBackground}) {
            *sprite = std::string(Engine::kSpriteRounded);
        }
        // Stars behind the crown of a won stage.
        SceneObject& stars = WidgetObject(object, "Particles", At({0.5f, 1}, {0.5f, 0.5f}, {0, -30}, {110, 50}));
        for (float x : {-44.0f, 44.0f}) {
            Panel(WidgetObject(stars, "Star", At({0.5f, 0.5f}, {0.5f, 0.5f}, {x, 4}, {22, 22})), kGold, false,
                  Engine::kSpriteStar);
        }
        auto& spin = stars.AddComponent<ScalePingPong>();
        spin.minScale = Vec3{0.85f};
        spin.maxScale = Vec3{1.15f};
        spin.speed = 2.0f;
        stars.SetActive(false);
        step.particles = Engine::Ref<SceneObject>(stars);
        // Shares its centre with the stars and is created after them, which puts it in front.
        step.crownImage = &Panel(WidgetObject(object, "Crown", At({0.5f, 1}, {0.5f, 0.5f}, {0, -30}, {44, 44})), kWhite,
                                 false, Engine::kSpriteCrown);
        step.crown = step.crownWhite = std::string(Engine::kSpriteCrown);
        step.cup = step.cupWhite = std::string(Engine::kSpriteCup);
        step.statusText = &Label(object, "Status",
                                 {.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}, .position = {0, 4}, .size = {-12, -4}});
        step.winTextSize = 1.1f;
        // Pulses the whole step, unlike the one above that moves just the stars. It starts
        // disabled and is handed to the step; left enabled, all four steps would begin by pulsing.
        auto& pulse = object.AddComponent<ScalePingPong>();
        pulse.minScale = Vec3{1.0f};
        pulse.maxScale = Vec3{1.08f};
        pulse.speed = 1.5f;
        pulse.Enabled(false);
        step.scalePingPong = &pulse;
        // Comes after the images, sprites, text and pulse are assigned, so that the step has its
        // parts when the status is set.
        step.SetStatus(UI::TournamentStep::Status::Incomplete);
        *slots[static_cast<std::size_t>(i)] = &step;
    }
    return timeline;
}

UI::TournamentPosition& BuildPosition(SceneObject& parent, float fromTop) {
    auto& position = WidgetObject(parent, "TournamentPosition", TopCentre(fromTop, {320, 40}))
                         .AddComponent<UI::TournamentPosition>();
    position.tournamentPositionText = &Label(position.gameObject(), "Text", Stretched(), {}, kGold);
    return position;
}

// --- the result panel --------------------------------------------------------------------

UI::CustomLevelResultPanelPlayer& BuildResultPanel(SceneObject& content, float fromTop, float fromBottom) {
    // Stretched in height and hung from the top: the offset gives the upper margin and the
    // negative height removes both margins. With 246 and 24 in a content 720 high, the panel is
    // 450 high and runs from 246 to 696. The width stays at 560.
    SceneObject& root = WidgetObject(content, kResultPanelName,
                                     {.anchorMin = {0.5f, 0},
                                      .anchorMax = {0.5f, 1},
                                      .pivot = {0.5f, 1},
                                      .position = {0, -fromTop},
                                      .size = {kPanelWidth, -(fromTop + fromBottom)}});
    auto& group = root.AddComponent<Engine::CanvasGroup>();
    auto& panel = root.AddComponent<UI::CustomLevelResultPanel>();
    SceneObject& viewport = WidgetObject(root, "Viewport", Stretched());
    // Keeps rows that are scrolled out of the viewport from being drawn over the timeline above.
    viewport.GetComponent<Engine::Widget>()->ClipChildren(true);
    SceneObject& rows =
        WidgetObject(viewport, "Rows", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 0}});
    // The rows object starts with no height and takes it from its children, which is what gives
    // the scroll view something to move over. Three rows, for example, need 3 * 64 + 2 * 8 = 208.
    auto& stack = rows.AddComponent<Engine::VerticalLayoutGroup>();
    stack.spacing = 8.0f;
    stack.fitHeightToContent = true;
    auto& scroll = viewport.AddComponent<Engine::ScrollView>();
    scroll.Content(rows.GetComponent<Engine::Widget>());
    panel.contentRoot = Engine::Ref<SceneObject>(rows);
    panel.scrollView = &scroll;
    panel.levelResultRow = {"ResultRow", BuildPlainRow};
    panel.counterResultRow = {"CounterResultRow", BuildCounterRow};

    auto& clips = root.AddComponent<Engine::ClipPlayer>();
    // Showing fades and grows the panel, hiding only fades it. The first keys of the show clip set
    // both alpha and scale, so it can run again after a hide has left the alpha at 0.
    Engine::AnimationClip show(kPanelShow, 0.3f);
    show.AddFloatTrack(Engine::ClipBind::Alpha(group), {{0.0f, 0.0f}, {0.3f, 1.0f}});
    show.AddFloatTrack(Engine::ClipBind::UniformScale(root), {{0.0f, 0.92f}, {0.3f, 1.0f}});
    clips.AddClip(std::move(show));
    Engine::AnimationClip hide(kPanelHide, 0.2f);
    hide.AddFloatTrack(Engine::ClipBind::Alpha(group), {{0.0f, 1.0f}, {0.2f, 0.0f}});
    clips.AddClip(std::move(hide));
    panel.animation = &clips;
    panel.showClip = kPanelShow;
    panel.hideClip = kPanelHide;

    // Over the panel, so the flying coins are drawn above the rows.
    SceneObject& flights = WidgetObject(content, "CoinFlights", Stretched());
    auto& player = flights.AddComponent<UI::CustomLevelResultPanelPlayer>();
    player.panel = &panel;
    player.coinCollectedTemplate = {"FlyingCoin", BuildFlyingCoin};
    // The coin swells to 1.35 halfway and is back at 1 at the end, so it arrives at the size of
    // the wallet's icon.
    player.collectCoinsScaleCurve = Engine::Curve({{0.0f, 1.0f}, {0.5f, 1.35f}, {1.0f, 1.0f}});
    player.sound = &flights.AddComponent<Engine::AudioSource>();
    player.collectCoinsSound = std::string(Clips::kCollect);
    return player;
}

// The arena's floating labels go behind a result screen (they belong to play).
void LabelsOff(UI::ResultScreen& screen, DB::Event* enter) {
    // Listens to the same enter event that shows the screen, so one firing does both.
    auto& labelsOff = screen.gameObject().AddComponent<PlayLabelsOff>();
    OnEvent(screen.gameObject(), enter, &labelsOff, &PlayLabelsOff::HideAll);
}

// In the top-right corner: far above the stick's part of the screen, where a finger still
// rolling when the match ends is.
UI::ScreenNavigation::ResultControls Continue(UI::ResultScreen& screen, SceneObject& content) {
    // Both buttons start switched off. CONTINUE takes 16 to 80 from the top and REPLAY starts at
    // 92, which leaves 12 between them.
    auto& proceed =
        MakeButton(content, kResultContinueButtonName, At({1, 1}, {1, 1}, {-16, -16}, {200, 64}), Tx("CONTINUE"));
    proceed.onClick.AddListener(&screen, &UI::ResultScreen::Continue);
    screen.continueButton = &proceed;
    proceed.gameObject().SetActive(false);
    // The match's decisive moment again, under continue, once continue is out.
    auto& replay = MakeButton(content, "ReplayButton", At({1, 1}, {1, 1}, {-16, -92}, {200, 64}), Tx("REPLAY"));
    // Lives on the content object, not on the replay button it controls, so it is not switched off
    // along with that button. It is given the continue button too, since the offer waits for it.
    auto& offer = content.AddComponent<MomentButton>();
    offer.control = Engine::Ref<SceneObject>(replay.gameObject());
    offer.continueButton = &proceed;
    replay.onClick.AddListener(&offer, &MomentButton::Watch);
    replay.gameObject().SetActive(false);
    return {&screen, &proceed};
}

} // namespace

UI::WalletCounter& BuildWallet(SceneObject& parent, Vec2 anchor, Vec2 pivot, Vec2 position) {
    SceneObject& root = WidgetObject(parent, kWalletName, At(anchor, pivot, position, {150, 44}));
    Panel(root, kPanelColour, false, Engine::kSpriteRounded);
    auto& wallet = root.AddComponent<UI::WalletCounter>();
    wallet.coinIcon = Coin(root, "CoinIcon", At({0, 0.5f}, {0, 0.5f}, {8, 0}, {34, 34})).GetComponent<Engine::Widget>();
    // The text fills the box beside the icon: in the 150 wide wallet it runs from 53 to 141, while
    // the icon ends at 42. A wider wallet gives all of its extra width to the number.
    wallet.text = &Label(
        root, "Coins", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {22, 0}, .size = {-62, -8}}, "0", kGold);
    return wallet;
}

UI::ScreenNavigation::ResultControls BuildVictoryScreen(SceneObject& canvas, const GameAssets& assets) {
    SceneObject* content = nullptr;
    // Sets content through the reference; until this call the pointer is null, so nothing can be
    // placed before it.
    auto& screen = MakeScreen<UI::VictoryScreen>(canvas, kVictoryScreenName, assets.winEnter, assets.winExit, content);
    screen.stateMachine = assets.stateMachine;
    screen.menuState = assets.menuState;
    // The wallet in the top-left corner: clear of the title in an upright phone too.
    screen.wallet = &BuildWallet(*content, {0, 1}, {0, 1}, {16, -16});
    // Shares its height with CONTINUE, hence the narrow box. Half the title is 105 and the button
    // with its margin 216, so the two stay apart in a content at least 642 wide.
    Label(*content, "Title", TopCentre(12, {210, 80}), Tx("VICTORY"), kGold);
    // The parts stack from the top: title to 92, position 92 to 132, timeline 134 to 234, panel
    // from 246. Moving one means moving those below it.
    screen.tournamentPosition = &BuildPosition(*content, 92);
    screen.timeline = &BuildTimeline(*content, 134);
    screen.resultPanelPlayer = &BuildResultPanel(*content, 246, 24);
    // This template belongs to the screen, not to the panel, which has its own two.
    screen.counterResultRowTemplate = {"SecondsResultRow", BuildSecondsRow};
    LabelsOff(screen, assets.winEnter);
    // Notes every match's happenings (on the canvas, which is always active).
    canvas.AddComponent<DecisiveMomentWatch>();
    return Continue(screen, *content);
}

// Has no wallet and no result panel, so the shared parts sit lower. It offers the same replay
// button but adds no DecisiveMomentWatch; BuildVictoryScreen puts one on the canvas it is given.
UI::ScreenNavigation::ResultControls BuildLoseScreen(SceneObject& canvas, const GameAssets& assets) {
    SceneObject* content = nullptr;
    auto& screen = MakeScreen<UI::LoseScreen>(canvas, kLoseScreenName, assets.loseEnter, assets.loseExit, content);
    screen.stateMachine = assets.stateMachine;
    screen.menuState = assets.menuState;
    Label(*content, "Title", TopCentre(60, {210, 110}), Tx("DEFEAT"), kDefeatColour);
    screen.tournamentPosition = &BuildPosition(*content, 180);
    screen.timeline = &BuildTimeline(*content, 236);
    // What ended the match is written at each show (LoseScreen::ReasonFor).
    screen.reason = &Label(*content, "Reason", TopCentre(360, {560, 52}), Tx("Knocked out!"));
    Label(*content, "Retry", TopCentre(414, {420, 44}), Tx("Try this stage again."));
    LabelsOff(screen, assets.loseEnter);
    return Continue(screen, *content);
}

} // namespace Content
