#include "app/WindowRun.h"

#include "app/GameStart.h"
#include "app/MenuReplays.h"
#include "app/MomentRun.h"
#include "app/PageButtons.h"
#include "app/ReplayStart.h"
#include "app/ReplayWatch.h"
#include "app/Report.h"
#include "characters/input/KeyboardStick.h"
#include "content/DrawingSystems.h"
#include "content/GameReport.h"
#include "content/GameRuntime.h"
#include "content/headless/Autopilot.h"
#include "content/headless/HeadlessSession.h"
#include "content/headless/MatchEnder.h"
#include "content/headless/MenuDriver.h"
#include "content/headless/MomentWatch.h"
#include "content/replay/ReplayRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/haptics/HapticsBackend.h"
#include "engine/platform/RumbleHapticsBackend.h"
#include "engine/platform/WebPage.h"
#include "engine/platform/Window.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "foundation/lifecycle/PlayerChoices.h"
#include "foundation/persistence/PlayerSave.h"
#include "foundation/persistence/Wallet.h"
#include "services/configurator/UIConfigurator.h"
#include "ui/screens/PauseMenu.h"
#include "ui/screens/QuitQuestion.h"
#include "ui/screens/ReplaysScreen.h"
#include "ui/screens/ScreenNavigation.h"
#include "ui/screens/SettingsScreen.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <thread>

namespace App {

namespace {

using Kestrelworks::Internal::VirtualInput::Components::KeyboardStick;

// The whole game around the window: logs, preferences, the runtime and the drawing systems.
struct Game {
    std::unique_ptr<Engine::Preferences> preferences;
    std::unique_ptr<Engine::AudioSystem> audio;
    std::unique_ptr<Content::GameRuntime> runtime;
    std::unique_ptr<Content::DrawingSystems> drawing;
    Content::RuntimeOptions runtimeOptions; ///< what the runtime was made from (a replay's digests)
};

// Returns an exit status when the game cannot start.
std::optional<int> StartGame(const Options& options, const std::filesystem::path& executableDir, Game& game) {
    const std::filesystem::path dataDir = PrepareDataDirectory(options);
    const auto runtimeOptions = RuntimeOptionsFor(options, executableDir);
    if (!runtimeOptions) return kContentErrorStatus;
    game.preferences = std::make_unique<Engine::Preferences>(Engine::Preferences::FileIn(dataDir));
    Engine::Preferences::SetCurrent(game.preferences.get());
    // After the store: the volume is read from it.
    game.audio = std::make_unique<Engine::AudioSystem>();
    Engine::AudioSystem::SetCurrent(game.audio.get());
    PrepareRun(options, dataDir);
    game.runtimeOptions = *runtimeOptions;
    game.runtime = CreateRuntime(*runtimeOptions);
    if (!game.runtime) return kContentErrorStatus;
    game.drawing = std::make_unique<Content::DrawingSystems>(*game.runtime);
    return std::nullopt;
}

void StopGame(Game& game) {
    // The drawing systems hold GL objects: they go before the window's context.
    game.drawing.reset();
    game.runtime.reset();
    Engine::AudioSystem::SetCurrent(nullptr);
    game.audio.reset();
    Engine::Preferences::SetCurrent(nullptr);
    game.preferences.reset();
}

constexpr long long kShowLeadFrames = 30;

// Opens a view for a screenshot: the pause screen, the settings (over the pause screen
// during a round), the saved matches, the tester's configurator; the tutorial shows by itself.
void OpenView(const std::string& view, Engine::World& world) {
    auto* pause = world.FindObjectOfType<Tumbledome::UI::PauseMenu>();
    if ((view == "pause" || view == "settings") && pause) pause->Pause();
    if (view == "settings") {
        if (pause && pause->IsPaused())
            pause->OpenSettings();
        else if (auto* settings = world.FindObjectOfType<Tumbledome::UI::SettingsScreen>(true))
            settings->Open();
    }
    if (view == "replays") {
        if (auto* replays = world.FindObjectOfType<Tumbledome::UI::ReplaysScreen>(true)) replays->Show();
    }
    if (view == "configurator") {
        if (auto* configurator = Kestrelworks::Internal::ParametersEditor::UIConfigurator::Instance.Get())
            configurator->ShowConfigurations();
    }
}

int Screenshot(const Options& options, Engine::Window& window, Game& game) {
    if (options.show == "replay") return MomentScreenshot(options, window, *game.runtime, game.runtimeOptions);
    Engine::World& world = game.runtime->World();
    Content::HeadlessSession session(*game.runtime);
    if (options.result) session.EndFirstMatch(*options.result == "win", static_cast<float>(options.resultAfter));
    // The autopilot looks at the menu a while before it presses play, so that early
    // captures show the menu.
    auto* driver = world.FindObjectOfType<Content::MenuDriver>();
    if (driver) driver->Enabled(false);
    // A result screen asked for stays up, whatever moment is captured.
    if (driver && options.result) driver->pressContinue = false;
    // The tutorial's gesture waits for the player's first move: nobody steers.
    if (options.idle || (options.show && *options.show == "tutorial")) session.IdlePlayer();
    Engine::WindowLoop loop(window, world);
    // Fixed frames, as in headless runs, so a capture at a game time is repeatable.
    const auto frames = static_cast<long long>(std::ceil(options.at / Content::kHeadlessFrameSeconds));
    const auto menuFrames = static_cast<long long>(std::ceil(options.menuSeconds / Content::kHeadlessFrameSeconds));
    // At least two frames: an interface element is laid out on its first.
    long long total = std::max(frames, 2LL);
    // A moment: the capture waits for it after `at`, then lets its effects show a little.
    std::optional<Content::MomentWatch> watch;
    if (options.moment) watch.emplace(*Content::MomentNamed(*options.moment));
    constexpr long long kMomentFrames = 12;
    constexpr long long kMomentLimitFrames = 60LL * 60 * 10;
    for (long long frame = 1; frame <= total; ++frame) {
        window.PollEvents();
        if (driver && frame > menuFrames && !driver->Enabled()) driver->Enabled(true);
        // A view asked for opens half a second before the capture, so it is laid out and drawn.
        if (options.show && frame == std::max(1LL, total - kShowLeadFrames)) OpenView(*options.show, world);
        loop.Step(Content::kHeadlessFrameSeconds, false);
        if (watch && frame >= frames && watch->Reached()) {
            total = frame + kMomentFrames;
            watch.reset();
        } else if (watch && frame == total) {
            if (frame > frames + kMomentLimitFrames) {
                std::cerr << "tumbledome: no " << *options.moment << " came within ten minutes of play\n";
                return 5;
            }
            ++total;
        }
    }
    int width = 0, height = 0;
    const std::vector<unsigned char> pixels = window.ReadPixels(width, height);
    if (std::string problem = Engine::SavePng(*options.screenshot, pixels, width, height); !problem.empty()) {
        std::cerr << "tumbledome: " << problem << "\n";
        return 2;
    }
    Engine::Log::Message(fmt::format("Saved the frame at {:.2f} s ({}x{}) to {}", world.GetClock().time, width, height,
                                     *options.screenshot),
                         Engine::LogCategory::Engine);
    return 0;
}

// The game's state as the page's tests read it: the scene, the characters, the saved
// stage and wallet, whether a round is paused, and the matches the autopilot played.
std::string StateText(Engine::World& world, const Content::HeadlessSession* session) {
    nlohmann::ordered_json state;
    state["frames"] = world.GetClock().frameCount;
    Content::AddGameReport(world, state);
    const auto& save = Tumbledome::Data::PlayerSave::Instance();
    state["world"] = save.CurrentWorld();
    state["stage"] = save.CurrentLevel();
    state["wallet"] = Tumbledome::Data::Wallet::Coins();
    state["saving"] = Engine::Preferences::Current().IsPersistent();
    auto* pause = world.FindObjectOfType<Tumbledome::UI::PauseMenu>();
    state["paused"] = pause && pause->IsPaused();
    AddReachableButtons(world, state);
    if (session) session->AddToReport(state);
    return Content::ReportText(state);
}

int Play(const Options& options, Engine::Window& window, Game& game) {
    Engine::World& world = game.runtime->World();
    // Only a person playing hears the game; screenshots and headless runs stay silent.
    game.audio->OpenDevice();
    window.pointers = &game.drawing->Pointers();
    window.onDirections = [&world](const Engine::DirectionInput& input) {
        // The scene places the stick; look it up each time, as scenes come and go.
        if (auto* keys = world.OfType<KeyboardStick>().First()) {
            keys->SetKeys(input.up, input.down, input.left, input.right);
            keys->SetStick(input.stick);
        }
    };
    // The screens decide what back and confirm mean, in the next frame; the scene comes
    // and goes, so the navigation is looked up at each press.
    window.onBack = [&world] {
        if (auto* navigation = world.OfType<Tumbledome::UI::ScreenNavigation>().First()) navigation->QueueBack();
    };
    window.onConfirm = [&world] {
        if (auto* navigation = world.OfType<Tumbledome::UI::ScreenNavigation>().First()) navigation->QueueConfirm();
    };
    window.onMove = [&world](int dx, int dy) {
        if (auto* navigation = world.FindObjectOfType<Tumbledome::UI::ScreenNavigation>())
            navigation->QueueMove(dx, dy);
    };
    window.onTab = [&world](bool forward) {
        if (auto* navigation = world.FindObjectOfType<Tumbledome::UI::ScreenNavigation>())
            navigation->QueueTab(forward);
    };
    // At once, between frames: the next frame is already frozen.
    window.onFocusLost = [&world] {
        if (auto* pause = world.FindObjectOfType<Tumbledome::UI::PauseMenu>()) pause->OnFocusLost();
    };
    window.onFocusGained = [&world] {
        if (auto* pause = world.FindObjectOfType<Tumbledome::UI::PauseMenu>()) pause->OnFocusGained();
    };
    // A replay dropped onto the window joins the saved ones once it passes every check.
    window.onFileDropped = [&world, &options, &game](const std::string& path) {
        ImportReplayFile(world, path, options.dataDir.value_or("."), game.runtimeOptions);
    };
    HearReplaysScreen(world, options.dataDir.value_or("."), game.runtimeOptions);
    // A pad's rumble for the moments of play; without a pad the pulses go nowhere. What the
    // loop uses lives on the heap: in the browser the loop outlives this function's frame
    // (see WindowLoop::Run).
    auto rumble = std::make_unique<Engine::RumbleHapticsBackend>(window);
    Engine::HapticsBackend* previousHaptics = Engine::Haptics::SetCurrent(rumble.get());
    const Engine::HandlerKey quitKey = Engine::HandlerKey::Tagged(&window);
    Tumbledome::UI::QuitQuestion::QuitChosen.Add(quitKey, [&window] { window.Close(); });
    // The autopilot plays for demos and the browser tests: the headless session's pilot,
    // driving the real screens match after match.
    std::unique_ptr<Content::HeadlessSession> session;
    // Every match played here is recorded, whoever steers (not
    // one that --result ends, nor a tester's, whose configurator changes the tuning as it
    // plays: neither is the player's input alone).
    std::string lastReplay;
    const std::filesystem::path dataDir(options.dataDir.value_or("."));
    Content::SessionReplays replays;
    const bool recording = !options.result && !options.tester;
    if (recording) replays = RecordingReplays(options, game.runtimeOptions, dataDir, /*window=*/true, lastReplay);
    Content::ReplayRecorder* personRecorder = nullptr;
    // A recorded match's result screen offers its decisive moment again. Not in the browser
    // yet: there, going on from the result screen after a moment faults inside the window's
    // drawing a frame later; until that is found the page offers no moment.
    std::unique_ptr<MomentRun> moments;
    if (recording && !Engine::WebPage::InBrowser())
        moments = std::make_unique<MomentRun>(window, world, game.runtimeOptions);
    if (options.autopilot) {
        session = std::make_unique<Content::HeadlessSession>(*game.runtime, std::move(replays));
        auto* driver = world.FindObjectOfType<Content::MenuDriver>();
        if (driver) driver->matchesWanted = 1'000'000;
        if (options.result) {
            // A result asked for is the one match, and its screen stays up to be looked at.
            session->EndFirstMatch(*options.result == "win", static_cast<float>(options.resultAfter));
            if (driver) driver->pressContinue = false;
        }
    } else {
        if (options.result) {
            // As in screenshot and headless runs, with a person at the controls meanwhile.
            Engine::SceneObject& host = world.CreateObject("ResultEnder");
            world.DontDestroyOnLoad(host);
            Content::EndFirstMatch(host, *options.result == "win", static_cast<float>(options.resultAfter));
        } else if (recording) {
            // Made before the game boots, so it comes first in every frame, as the pilot
            // that plays its replays back does.
            Engine::SceneObject& host = world.CreateObject("ReplayRecorder");
            world.DontDestroyOnLoad(host);
            personRecorder = &host.AddComponent<Content::ReplayRecorder>();
            personRecorder->header = *replays.recordHeader;
            personRecorder->onMatchRecorded = replays.onMatchRecorded;
            personRecorder->RecordWindow();
            Tumbledome::Events::PlayerChoices::Defer(true);
        }
        game.runtime->Boot();
    }
    Engine::WebPage::KeepSavesInStorage();
    Engine::WebPage::ProvideState([&world, pilot = session.get()] { return StateText(world, pilot); });
    Engine::WindowLoop loop(window, world);
    if (options.frames) {
        // A bounded windowed run (smoke tests of the window, timing checks).
        for (int frame = 0; frame < *options.frames && window.PollEvents(); ++frame)
            loop.Step(Content::kHeadlessFrameSeconds);
    } else {
        // Until the window closes, or a saved match is chosen to be watched (natively: the
        // caller then plays it and builds the game afresh).
        Engine::WindowLoop::RunFrames(window, [&window, &world](float seconds) {
            Engine::WindowLoop(window, world).Step(seconds);
            return !WatchChosen();
        });
    }
    Engine::WebPage::ProvideState({});
    moments.reset(); // a moment still playing ends: the game's state is back for what follows
    window.onFileDropped = nullptr;
    // A match whose result screen was still up when the window closed is kept too.
    if (session) session->FinishRecording();
    if (personRecorder) personRecorder->FinishInterrupted();
    int status = 0;
    if (options.report && session) {
        const std::string text = BuildReport(world, RunFacts{options.seed, 0.0}, *session);
        if (std::string problem = WriteReport(*options.report, text); !problem.empty()) {
            std::cerr << "tumbledome: " << problem << "\n";
            status = 2;
        }
    }
    Tumbledome::UI::QuitQuestion::QuitChosen.Remove(quitKey);
    Engine::Haptics::SetCurrent(previousHaptics);
    return WriteRecordedReplay(options, lastReplay, status);
}

} // namespace

std::optional<int> RunWindowed(const Options& options, const std::filesystem::path& executableDir) {
    // SDL finds a video driver even with no screen to show on (offscreen rendering), so a
    // play window is only opened for a display or an explicitly chosen driver.
    // In the browser the page's canvas is the display.
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    const bool browser = Engine::WebPage::InBrowser();
    if (!browser && !options.screenshot && !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        std::cerr << "tumbledome: no display; running headless\n";
        return std::nullopt;
    }
    Engine::WindowSettings settings;
    if (options.font) settings.fontFile = *options.font;
    if (options.size) {
        settings.width = options.size->width;
        settings.height = options.size->height;
    }
    // Captures never need a screen's refresh to pace them.
    settings.vsync = !options.screenshot;
    std::string problem;
    auto window = Engine::Window::Create(settings, problem);
    if (!window) {
        if (options.screenshot) {
            std::cerr << "tumbledome: no window for the screenshot: " << problem << "\n";
            return kNoWindowStatus;
        }
        std::cerr << "tumbledome: " << problem << "; running headless\n";
        return std::nullopt;
    }
    if (options.replay) return WatchReplayInWindow(options, *window, executableDir, *options.replay, WatchEnd::Quit);
    // A saved match to watch first (the browser's page reloads with it), then the game;
    // a match chosen from the menu ends the game's runtime, plays, and a fresh game follows.
    std::optional<std::string> watch;
    if (options.watch) {
        const auto kept = KeptReplayNumbered(options.dataDir.value_or("."), *options.watch);
        if (kept)
            watch = kept->string();
        else
            std::cerr << "tumbledome: --watch " << *options.watch << ": no saved match has that number\n";
    }
    for (;;) {
        if (watch) WatchReplayInWindow(options, *window, executableDir, *watch, WatchEnd::Menu);
        if (!window->Open()) return 0;
        Game game;
        if (auto status = StartGame(options, executableDir, game)) {
            StopGame(game);
            return status;
        }
        const int status = options.screenshot ? Screenshot(options, *window, game) : Play(options, *window, game);
        StopGame(game);
        watch = TakeChosenWatch();
        if (!watch || !window->Open()) return status;
    }
}

} // namespace App
