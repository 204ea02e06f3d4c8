#include "content/ScreensBuilder.h"

#include "characters/input/KeyboardStick.h"
#include "characters/input/UIJoystick.h"
#include "content/ConfiguratorBuilder.h"
#include "content/GameAssets.h"
#include "content/GameScene.h"
#include "content/LeaderBoardBuilder.h"
#include "content/PauseScreenBuilder.h"
#include "content/ProgressionBuilder.h"
#include "content/ReplaysScreenBuilder.h"
#include "content/ResultScreensBuilder.h"
#include "content/ScreenWidgets.h"
#include "content/TutorialBuilder.h"
#include "content/look/ArenaLook.h"
#include "content/look/BannerCue.h"
#include "content/look/KeepClear.h"
#include "content/look/ResultLook.h"
#include "content/look/Steering.h"
#include "content/look/StepAbovePlayer.h"
#include "content/look/Urgency.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipBindings.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Widget.h"
#include "engine/ui/draw/SpriteShapes.h"
#include "foundation/databank/DataListeners.h"
#include "foundation/databank/EventListener.h"
#include "foundation/i18n/Localization.h"
#include "ui/framework/FadeCover.h"
#include "ui/framework/LanguageRelabel.h"
#include "ui/framework/LevelTransition.h"
#include "ui/framework/UIBehaviour.h"
#include "ui/framework/UITransitionAlpha.h"
#include "ui/hud/FadeAway.h"
#include "ui/hud/GameInfo.h"
#include "ui/hud/RoundDisplay.h"
#include "ui/hud/StickPlacement.h"
#include "ui/hud/TimeLeft.h"
#include "ui/hud/TweenAnimationPlayer.h"
#include "ui/screens/FirstPlayTutorial.h"
#include "ui/screens/FocusNavigator.h"
#include "ui/screens/InGameScreen.h"
#include "ui/screens/KnockedOutMessage.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/PauseMenu.h"
#include "ui/screens/QuitQuestion.h"
#include "ui/screens/ReplaysScreen.h"
#include "ui/screens/ResultScreen.h"
#include "ui/screens/ScreenNavigation.h"
#include "ui/screens/SettingsScreen.h"
#include "ui/screens/TournamentInfo.h"
#include "ui/screens/VolumeControl.h"

namespace Content {

namespace {

using namespace Widgets;

// Both canvases use this resolution, so the sizes and offsets below are in units of a 1280 by 720
// screen, whatever the real one is.
constexpr Vec2 kReference{1280.0f, 720.0f};
// The screen canvas sets no sort order of its own; a new canvas that must stay under the cover has
// to remain below this value.
constexpr int kFadeCoverSortOrder = 100;
// Sets only the length of the play clip. The key times in AddStartSequence are written out
// separately, so a change here needs the keys moved as well.
constexpr float kStartSequenceSeconds = 3.0f;
// How long a knock-out message stays before it fades (real seconds).
constexpr float kMessageSeconds = 3.0f;
// Runs after kMessageSeconds, so a message that is not replaced has faded out about 3.4 seconds
// after it appeared.
constexpr float kMessageFadeSeconds = 0.4f;

// The clips are registered in the player under these names, and the in-game screen is given the
// same constants to ask for them, so both sides must keep using them.
const char* const kStartSequenceHidden = "StartSequenceHidden";
const char* const kStartSequencePlay = "StartSequencePlay";

// --- screens -------------------------------------------------------------------------

// "Quit the game?" over the whole menu: its backdrop takes every tap meant for the menu.
UI::QuitQuestion& BuildQuitQuestion(SceneObject& menuContent, const GameAssets& assets) {
    SceneObject& root = WidgetObject(menuContent, kQuitQuestionName, Stretched());
    Panel(root, {0.0f, 0.0f, 0.0f, 0.55f}, true);
    SceneObject& box = WidgetObject(root, "Box", At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {540, 280}));
    Panel(box, {kPanelColour.r, kPanelColour.g, kPanelColour.b, 0.95f}, false, Engine::kSpriteRounded);
    Label(box, "Question", TopCentre(30, {460, 90}), Tx("Quit the game?"));
    auto& question = root.AddComponent<UI::QuitQuestion>();
    auto& yes = MakeButton(box, kQuitYesButtonName, At({0.5f, 0}, {1, 0}, {-15, 30}, {220, 100}), Tx("YES"));
    yes.onClick.AddListener(&question, &UI::QuitQuestion::Yes);
    auto& no = MakeButton(box, kQuitNoButtonName, At({0.5f, 0}, {0, 0}, {15, 30}, {220, 100}), Tx("NO"));
    no.onClick.AddListener(&question, &UI::QuitQuestion::Close);
    question.yesButton = &yes;
    question.noButton = &no;
    // Leaving the menu (whatever started the match) never keeps the question for later.
    OnEvent(root, assets.menuExit, &question, &UI::QuitQuestion::Close);
    root.SetActive(false);
    return question;
}

// The sound volume: a speaker and a slider of ten steps with a knob.
void BuildVolume(SceneObject& menuContent) {
    // Takes the strip from 30 to 90 above the bottom edge; the play button starts at 120, so a
    // taller row would soon touch it.
    SceneObject& row = WidgetObject(menuContent, kVolumeName, BottomCentre(30, {420, 60}));
    Panel(WidgetObject(row, "Speaker", At({0, 0.5f}, {0, 0.5f}, {0, 0}, {60, 60})), kWhite, false,
          Engine::kSpriteSpeaker);
    // The offset of 36 makes room for the speaker: in the 420 wide row the slider runs from 96 to
    // 396, while the speaker takes 0 to 60.
    BuildVolumeSlider(WidgetObject(row, kVolumeSliderName, At({0.5f, 0.5f}, {0.5f, 0.5f}, {36, 0}, {300, 60})));
}

struct MenuControls {
    UI::MainMenuScreen* screen = nullptr;
    Engine::Button* play = nullptr;
    UI::QuitQuestion* quitQuestion = nullptr;
    SceneObject* content = nullptr;
    Engine::Button* settings = nullptr;
    Engine::Button* replays = nullptr;
};

MenuControls BuildMainMenu(SceneObject& canvas, const GameContent& gameContent, const GameAssets& assets) {
    SceneObject* content = nullptr;
    auto& menu = MakeScreen<UI::MainMenuScreen>(canvas, "MainMenuScreen", assets.menuEnter, assets.menuExit, content);
    menu.stateMachine = assets.stateMachine;
    menu.gameState = assets.gameState;

    Label(*content, "Title", TopCentre(50, {600, 110}), "TUMBLEDOME", kGold);
    SceneObject& header = WidgetObject(*content, "TournamentInfo", TopCentre(190, {440, 130}));
    Panel(header, kPanelColour, false, Engine::kSpriteRounded);
    auto& info = header.AddComponent<UI::TournamentInfo>();
    info.tournamentText =
        &Label(header, "Tournament", {.anchorMin = {0, 0.5f}, .anchorMax = {1, 1}, .size = {-40, -16}});
    info.tournamentPositionText =
        &Label(header, "Position", {.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}, .size = {-40, -16}}, {}, kGold);
    menu.tournamentInfo = &info;
    // The header is refreshed on every menu entry, also before the screen's show ends.
    OnEvent(header, assets.menuEnter, &info, &UI::TournamentInfo::OnMenuEnter);

    auto& play = MakeButton(*content, kMenuPlayButtonName, BottomCentre(102, {360, 110}), Tx("PLAY"));
    play.onClick.AddListener(&menu, &UI::MainMenuScreen::GoToGame);
    BuildMenuProgression(*content, gameContent, assets);
    BuildVolume(*content);
    Engine::Button& settings = MakeMenuSettingsButton(*content);
    Engine::Button& replays = MakeMenuReplaysButton(*content);
    // Last, so that it is drawn over the menu and hit first.
    UI::QuitQuestion& question = BuildQuitQuestion(*content, assets);
    return {&menu, &play, &question, content, &settings, &replays};
}

// The round-start countdown: "3", "2", "1", "GO!" over three seconds of real time.
void AddStartSequence(UI::InGameScreen& screen, SceneObject& content) {
    SceneObject& sequence = WidgetObject(content, "StartSequence", CountPlace());
    sequence.AddComponent<StepAbovePlayer>().piece = sequence.GetComponent<Engine::Widget>();
    auto& group = sequence.AddComponent<Engine::CanvasGroup>();
    auto& countdown = Label(sequence, "Countdown", Stretched());

    auto& player = screen.gameObject().AddComponent<Engine::ClipPlayer>();
    player.useUnscaledTime = true; // drawn at the pace of the real-time wait it stands for
    Engine::AnimationClip hidden(kStartSequenceHidden, 0.0f);
    hidden.AddFloatTrack(Engine::ClipBind::Alpha(group), {{0.0f, 0.0f}});
    hidden.AddTextTrack(Engine::ClipBind::Text(countdown), {{0.0f, ""}});
    player.AddClip(std::move(hidden));

    Engine::AnimationClip play(kStartSequencePlay, kStartSequenceSeconds);
    play.AddFloatTrack(Engine::ClipBind::Alpha(group), {{0.0f, 1.0f}, {2.75f, 1.0f}, {3.0f, 0.0f}});
    // The numbers are the same in every language; the cheer is written in the language of
    // the moment. The track is sampled every frame of the countdown, so each step (a key
    // the clip keeps, known by its address) is looked up once per language.
    auto shown = [set = Engine::ClipBind::Text(countdown), step = static_cast<const std::string*>(nullptr),
                  language = static_cast<const Tumbledome::I18n::LanguageInfo*>(nullptr),
                  text = std::string()](const std::string& key) mutable {
        using Tumbledome::I18n::Localization;
        if (&key != step || &Localization::Current() != language) {
            step = &key;
            language = &Localization::Current();
            text = Localization::Text(key);
        }
        set(text);
    };
    play.AddTextTrack(shown, {{0.0f, "3"}, {1.0f, "2"}, {2.0f, "1"}, {2.6f, std::string(Tx("GO!").text)}});
    play.AddVec3Track(Engine::ClipBind::LocalScale(sequence), {{0.0f, Vec3{1.4f}},
                                                               {0.25f, Vec3{1.0f}},
                                                               {1.0f, Vec3{1.4f}},
                                                               {1.25f, Vec3{1.0f}},
                                                               {2.0f, Vec3{1.4f}},
                                                               {2.25f, Vec3{1.0f}}});
    player.AddClip(std::move(play));

    screen.startSequenceAnimation = &player;
    screen.startSequenceHidden = kStartSequenceHidden;
    screen.startSequencePlay = kStartSequencePlay;
}

// Passed to KnockedOutMessage as a function and not called here. It adds the widget to the given
// root itself, as WidgetObject would create another object, and stretches it over the parent, so
// the size of a message is set by the message container.
void BuildMessageTemplate(SceneObject& root) {
    auto& widget = root.AddComponent<Engine::Widget>();
    widget.Anchors({0, 0}, {1, 1});
    widget.SizeDelta({0, 0});
    widget.AnchoredPosition({0, 0});
    Panel(root, kPanelColour, false, Engine::kSpriteRounded);
    Label(root, "Text", Inset(10));
    // The message itself stays until the next one replaces it; only its look fades.
    auto& fade = root.AddComponent<UI::FadeAway>();
    fade.delay = kMessageSeconds;
    fade.duration = kMessageFadeSeconds;
}

// The stick's area is returned so that BuildScreens can keep it out of focus navigation; the
// content object is passed on to the pause screen's builder.
struct InGameControls {
    UI::InGameScreen* screen = nullptr;
    SceneObject* content = nullptr;
    SceneObject* stick = nullptr;
};

InGameControls BuildInGame(SceneObject& canvas, const GameAssets& assets) {
    SceneObject* content = nullptr;
    auto& screen = MakeScreen<UI::InGameScreen>(canvas, "InGameScreen", assets.gameEnter, assets.gameExit, content);
    AddStartSequence(screen, *content);

    // The first-play tutorial: it drives the tutorial manager's hints while active.
    SceneObject& tutorial = WidgetObject(*content, "Tutorial", Stretched());
    tutorial.AddComponent<UI::FirstPlayTutorial>().joystickAxis = assets.joystickAxis;
    screen.tutorial = Engine::Ref<SceneObject>(tutorial);

    // The stick: anywhere in the lower part of the screen, under the finger that presses.
    SceneObject& stickArea = WidgetObject(
        *content, "Joystick", {.anchorMin = {0, 0}, .anchorMax = {1, 0.45f}, .pivot = {0.5f, 0.5f}, .size = {0, 0}});
    Panel(stickArea, {1, 1, 1, 0}, true);
    stickArea.AddComponent<UI::StickPlacement>().area = stickArea.GetComponent<Engine::Widget>();
    SceneObject& base = WidgetObject(stickArea, "Background", At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {220, 220}));
    screen.joyStick = &Panel(base, {1, 1, 1, 0.22f}, false, Engine::kSpriteCircle);
    SceneObject& knob = WidgetObject(stickArea, "Handle", At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}));
    screen.joyStickHandle = &Panel(knob, {1, 1, 1, 0.75f}, false, Engine::kSpriteCircle);
    auto& stick = stickArea.AddComponent<Kestrelworks::Internal::VirtualInput::Components::UIJoystick>();
    stick.handle = Engine::Ref<SceneObject>(knob);
    stick.background = Engine::Ref<SceneObject>(base);
    stick.radius = 90.0f;
    stick.dynamic = true;
    stick.axis = assets.joystickAxis;
    stick.releaseButton = assets.joystickHeld;
    // Drawn only while a finger holds it, wherever that finger pressed.
    auto& stickLook = stickArea.AddComponent<StickLook>();
    stickLook.stick = &stick;
    stickLook.background = screen.joyStick;
    stickLook.handle = screen.joyStickHandle;
    // Keys and a gamepad write the same axis; on the canvas, so they work whatever screen shows.
    auto& keys = canvas.AddComponent<Kestrelworks::Internal::VirtualInput::Components::KeyboardStick>();
    keys.axis = assets.joystickAxis;
    keys.joystick = &stick;

    SceneObject& knockOutArea = ClearArea(*content, "KnockOutArea");
    SceneObject& knockOuts = WidgetObject(knockOutArea, "KnockOutMessages", TopCentre(200, {620, 70}));
    KeepClearOf(knockOutArea, knockOuts);
    auto& message = knockOuts.AddComponent<UI::KnockedOutMessage>();
    message.messageTemplate = {"KnockedOutMessage", BuildMessageTemplate};
    message.contentRoot = Engine::Ref<SceneObject>(knockOuts);
    screen.knockedOutMessage = &message;
    return {&screen, content, &stickArea};
}

// The HUD is no screen: its widgets show and hide themselves with the play lifecycle.
void BuildHud(SceneObject& canvas, const GameAssets& assets, Tumbledome::GameManager& manager,
              Tumbledome::Level& level) {
    SceneObject& hud = WidgetObject(canvas, "HUD", Stretched());

    SceneObject& clockArea = ClearArea(hud, "TimeLeftArea");
    SceneObject& clock = WidgetObject(clockArea, "TimeLeft", At({0, 1}, {0, 1}, {24, -24}, {220, 90}));
    KeepClearOf(clockArea, clock, false);
    auto& timeLeft = clock.AddComponent<UI::TimeLeft>();
    timeLeft.label =
        &Label(clock, "Caption", {.anchorMin = {0, 0.6f}, .anchorMax = {1, 1}, .size = {0, 0}}, Tx("TIME"));
    // Under the time left, shown in the last seconds: a dark plate, so the alarm stands
    // out by brightness and shape as well as by its red.
    SceneObject& plate =
        WidgetObject(clock, "AlarmPlate", {.anchorMin = {0.08f, 0}, .anchorMax = {0.92f, 0.62f}, .size = {0, 0}});
    auto& plateImage = Panel(plate, ClockAlarm::kPlate, false, Engine::kSpriteRounded);
    plateImage.Enabled(false);
    timeLeft.text = &Label(clock, "Value", {.anchorMin = {0, 0}, .anchorMax = {1, 0.6f}, .size = {0, 0}}, "00:00");
    OnIntChanged(hud, assets.remainingSeconds, &timeLeft, &UI::TimeLeft::OnSecondsLeftChanged);
    auto& alarm = clock.AddComponent<ClockAlarm>();
    alarm.value = timeLeft.text;
    alarm.plate = &plateImage;
    alarm.beat = Engine::Ref<SceneObject>(clock);

    SceneObject& roundArea = ClearArea(hud, "RoundDisplayArea");
    SceneObject& round = WidgetObject(roundArea, "RoundDisplay", At({1, 1}, {1, 1}, {-24, -24}, {220, 60}));
    KeepClearOf(roundArea, round, false);
    auto& roundDisplay = round.AddComponent<UI::RoundDisplay>();
    roundDisplay.text = &Label(round, "Text", Stretched());
    OnIntChanged(hud, assets.currentRound, &roundDisplay, &UI::RoundDisplay::OnCurrentRoundChanged);

    SceneObject& bannerArea = ClearArea(hud, "GameInfoArea");
    SceneObject& banner = WidgetObject(bannerArea, "GameInfo", TopCentre(130, {420, 60}));
    KeepClearOf(bannerArea, banner);
    auto& info = banner.AddComponent<UI::GameInfo>();
    info.background = &Panel(banner, BannerCue::kCalm, false, Engine::kSpriteRounded);
    info.text = &Label(banner, "Text", Inset(8), Tx("PASS THE BOMB!"));
    info.animManager = &banner.AddComponent<UI::TweenAnimationPlayer>();
    auto& cue = banner.AddComponent<BannerCue>();
    cue.group = &banner.AddComponent<Engine::CanvasGroup>();
    cue.text = info.text;
    cue.background = info.background;
    BuildLeaderBoard(hud, assets, manager, level);
}

// The cover on its own canvas above every screen; it starts covering the scene and the
// menu's level load fades it away.
UI::FadeCover& BuildFadeCover(Engine::World& world, const GameContent& content) {
    SceneObject& root = world.CreateObject("LevelTransition");
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.referenceResolution = kReference;
    canvas.sortOrder = kFadeCoverSortOrder;
    SceneObject& cover = WidgetObject(root, "Cover", Stretched());
    // In the ground's green, not black: the game opens (and changes scenes) from its own
    // colours, so the first moments of the menu are not a black screen.
    Panel(cover, kGroundColour, true);
    auto& group = cover.AddComponent<Engine::CanvasGroup>();
    auto& animator = cover.AddComponent<Engine::Animator>();
    animator.UpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
    if (content.fadeCoverController) {
        animator.Controller(content.fadeCoverController);
    } else {
        Engine::Log::Warning("No fade cover controller: the screen fades are skipped", Engine::LogCategory::Content);
    }
    auto& view = cover.AddComponent<UI::FadeCover>();
    view.animator = &animator;
    view.group = &group;
    UI::LevelTransition::AddTo(root).animator = &animator;
    return view;
}

/// The child named `name` of `parent`.
Engine::Ref<SceneObject> Named(SceneObject& parent, const char* name) {
    // Looks at direct children only and takes the first match, so a deeper object is not found and
    // siblings looked up this way need distinct names.
    for (Engine::Transform* child : parent.transform().Children()) {
        if (child->gameObject().Name() == name) return Engine::Ref<SceneObject>(child->gameObject());
    }
    // No match gives an empty reference and no message; the callers below put the result into the
    // focus layers as it is.
    return {};
}

} // namespace

void BuildScreens(Engine::World& world, const GameContent& content, const GameAssets& assets,
                  Tumbledome::GameManager& manager, Tumbledome::Level& level) {
    SceneObject& root = world.CreateObject(kScreenCanvasName);
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.referenceResolution = kReference;
    canvas.matchWidthOrHeight = 0.5f;
    root.AddComponent<UI::LanguageRelabel>();

    BuildHud(root, assets, manager, level);
    const MenuControls menu = BuildMainMenu(root, content, assets);
    const InGameControls inGame = BuildInGame(root, assets);
    auto& navigation = root.AddComponent<UI::ScreenNavigation>();
    navigation.results.push_back(BuildVictoryScreen(root, assets));
    navigation.results.push_back(BuildLoseScreen(root, assets));
    navigation.menu = menu.screen;
    navigation.playButton = menu.play;
    navigation.quitQuestion = menu.quitQuestion;
    navigation.cover = &BuildFadeCover(world, content);
    BuildTutorialHints(root, content);
    // Pause and settings over every state screen.
    UI::PauseMenu& pause = BuildPauseScreen(root, *inGame.content, *inGame.screen, BuildSettingsScreen(root), assets);
    navigation.pause = &pause;
    navigation.settings = pause.settings;
    menu.settings->onClick.AddListener(pause.settings.Get(), &UI::SettingsScreen::Show);
    UI::ReplaysScreen& replays = BuildReplaysScreen(root);
    menu.replays->onClick.AddListener(&replays, &UI::ReplaysScreen::Show);
    navigation.replays = &replays;
    auto& focus = root.AddComponent<UI::FocusNavigator>();
    focus.layers = {Named(root, kReplaysScreenName), Named(root, kSettingsScreenName), Named(root, kPauseScreenName),
                    Named(*menu.content, kQuitQuestionName), Engine::Ref<SceneObject>(root)};
    // The tester's panel, when there is one, is in front of everything while open.
    if (SceneObject* tuning = world.Find(kConfiguratorName))
        focus.layers.insert(focus.layers.begin(), Named(*tuning, "Panel"));
    focus.excluded = {Engine::Ref<SceneObject>(*inGame.stick)};
    focus.defaultAnswers = {Engine::Ref<Engine::Selectable>(menu.quitQuestion->yesButton.Get()),
                            Engine::Ref<Engine::Selectable>(pause.leaveYesButton.Get())};
    navigation.focus = &focus;
}

} // namespace Content
