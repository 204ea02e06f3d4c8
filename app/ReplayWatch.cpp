#include "app/ReplayWatch.h"

#include "app/GameStart.h"
#include "app/PageButtons.h"
#include "app/ReplayStart.h"
#include "app/Report.h"
#include "content/DrawingSystems.h"
#include "content/GameRuntime.h"
#include "content/ReplayViewerBuilder.h"
#include "content/headless/HeadlessSession.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/haptics/HapticsBackend.h"
#include "engine/platform/WebPage.h"
#include "engine/prefs/Preferences.h"
#include "foundation/lifecycle/GameEvents.h"
#include "ui/screens/ReplayViewer.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

namespace App {

namespace {

// Everything a watch holds, on the heap: in the browser its frames outlive the call.
struct Watch {
    Options options;
    Content::Replay replay;
    WatchEnd end = WatchEnd::Quit;
    std::optional<TemporaryFolder> folder;
    std::unique_ptr<Engine::Preferences> preferences;
    std::unique_ptr<Engine::AudioSystem> audio;
    std::unique_ptr<Content::GameRuntime> runtime;
    std::unique_ptr<Content::DrawingSystems> drawing;
    std::unique_ptr<Content::HeadlessSession> session;
    Engine::RecordingHapticsBackend haptics; // the pulses are counted, as when it was recorded
    Engine::HapticsBackend* previousHaptics = nullptr;
    Tumbledome::UI::ReplayViewer* viewer = nullptr;
    std::chrono::steady_clock::time_point wallStart;
    std::uint64_t lastFrame = 0;
    double owed = 0.0;
    int matchesOver = 0; ///< of the run, up to the watched match (the last)
    int status = 0;

    ~Watch() {
        // The drawing systems hold GL objects and go first; the store goes last.
        if (previousHaptics) Engine::Haptics::SetCurrent(previousHaptics);
        session.reset();
        drawing.reset();
        runtime.reset();
        Engine::AudioSystem::SetCurrent(nullptr);
        audio.reset();
        Engine::Preferences::SetCurrent(nullptr);
    }
};

// Sets the watch up; an exit status when it cannot be.
std::optional<int> Start(Watch& watch, const std::filesystem::path& executableDir, const std::string& file) {
    const std::optional<Content::Replay> replay = LoadReplay(file);
    if (!replay) return kContentErrorStatus;
    watch.replay = *replay;
    watch.options.replay = file;
    watch.options = ReplayRunOptions(watch.options, watch.replay);
    PrepareDataDirectory(watch.options);
    auto runtimeOptions = RuntimeOptionsFor(watch.options, executableDir);
    if (!runtimeOptions) return kContentErrorStatus;
    runtimeOptions->tester = false;
    if (!ReplayMatchesFiles(watch.replay, *runtimeOptions, file)) return kContentErrorStatus;
    // The player's save is never touched: the replay starts from the save it recorded.
    if (auto folder = TemporaryFolder::Make()) watch.folder.emplace(std::move(*folder));
    if (!watch.folder) return 2;
    watch.preferences = std::make_unique<Engine::Preferences>(Engine::Preferences::FileIn(watch.folder->Path()));
    Engine::Preferences::SetCurrent(watch.preferences.get());
    watch.audio = std::make_unique<Engine::AudioSystem>();
    Engine::AudioSystem::SetCurrent(watch.audio.get());
    PrepareRun(watch.options, watch.folder->Path());
    if (!StoreReplaySave(watch.replay, file)) return kContentErrorStatus;
    watch.runtime = CreateRuntime(*runtimeOptions);
    if (!watch.runtime) return kContentErrorStatus;
    watch.audio->OpenDevice();
    watch.previousHaptics = Engine::Haptics::SetCurrent(&watch.haptics);
    // Before the game boots, as the recorder was: it is part of every frame from the first.
    watch.viewer = &Content::BuildReplayViewer(watch.runtime->World());
    Content::SessionReplays replays;
    replays.playback = &watch.replay;
    watch.session = std::make_unique<Content::HeadlessSession>(*watch.runtime, std::move(replays));
    watch.session->WantMatches(watch.replay.matchNumber);
    Tumbledome::Events::GameEvents::GameOver.Add(Engine::HandlerKey::Tagged(&watch),
                                                 [&watch](bool) { ++watch.matchesOver; });
    watch.lastFrame = static_cast<std::uint64_t>(watch.replay.frames) + 600; // as headless: the menu is back by then
    watch.wallStart = std::chrono::steady_clock::now();
    return std::nullopt;
}

void Disconnect(Engine::Window& window) {
    window.pointers = nullptr;
    window.onDirections = nullptr;
    window.onBack = nullptr;
    window.onConfirm = nullptr;
    window.onMove = nullptr;
    window.onTab = nullptr;
    window.onFocusLost = nullptr;
    window.onFocusGained = nullptr;
    window.onKeyPressed = nullptr;
    window.onFileDropped = nullptr;
}

// Only the viewer hears the window: whatever a game before it connected (its runtime is
// gone) is let go.
void Connect(Engine::Window& window, Watch& watch) {
    Disconnect(window);
    Tumbledome::UI::ReplayViewer& viewer = *watch.viewer;
    // Taps reach the viewer's controls alone once it is drawn (Skipping): its clear panel
    // covers the replayed screens.
    window.onBack = [&viewer] { viewer.Back(); };
    window.onConfirm = [&viewer] { viewer.TogglePause(); };
    window.onKeyPressed = [&viewer](char key) {
        switch (key) {
        case ' ':
            viewer.TogglePause();
            break;
        case '1':
            viewer.HalfSpeed();
            break;
        case '2':
            viewer.NormalSpeed();
            break;
        case '3':
            viewer.DoubleSpeed();
            break;
        case '4':
            viewer.QuadrupleSpeed();
            break;
        default:
            break;
        }
    };
}

// The report of a replay played out (--replay with --report).
void Finish(Watch& watch) {
    if (!watch.options.report || !watch.session->MatchesDone()) return;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - watch.wallStart).count();
    const std::string text = BuildReport(watch.runtime->World(), RunFacts{watch.options.seed, wall}, *watch.session);
    if (std::string problem = WriteReport(*watch.options.report, text); !problem.empty()) {
        std::cerr << "tumbledome: " << problem << "\n";
        watch.status = 2;
    }
}

// The run's matches before the watched one (a replay stands for its run from the start)
// play undrawn, as fast as a shown frame's time allows, and the drawing begins with the
// watched one's. Drawing is no part of the match, so it may come in late.
bool Skipping(Engine::Window& window, Watch& watch) {
    if (watch.drawing) return false;
    Engine::World& world = watch.runtime->World();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(30);
    while (watch.matchesOver + 1 < watch.replay.matchNumber && std::chrono::steady_clock::now() < until &&
           world.GetClock().frameCount < watch.lastFrame)
        world.Frame(watch.replay.frameSeconds);
    if (watch.matchesOver + 1 < watch.replay.matchNumber && world.GetClock().frameCount < watch.lastFrame) return true;
    watch.drawing = std::make_unique<Content::DrawingSystems>(*watch.runtime);
    window.pointers = &watch.drawing->Pointers();
    return false;
}

// One shown frame: the recorded frames its length owes at the chosen speed. Returns
// false once the watch is over.
bool Frame(Engine::Window& window, Watch& watch, float seconds) {
    Engine::World& world = watch.runtime->World();
    if (watch.viewer->BackChosen() || watch.session->MatchesDone() || world.GetClock().frameCount >= watch.lastFrame)
        return false;
    if (Skipping(window, watch)) return true;
    if (watch.viewer->Paused()) {
        // No frame runs, yet the viewer's controls still take taps.
        watch.drawing->Pointers().DispatchQueued();
        return true;
    }
    watch.owed += watch.viewer->CurrentSpeed() * seconds / watch.replay.frameSeconds;
    // A slow machine shows fewer frames, not a burst of them.
    watch.owed = std::min(watch.owed, 2.0 * watch.viewer->CurrentSpeed() + 1.0);
    const int frames = static_cast<int>(watch.owed);
    watch.owed -= frames;
    Engine::WindowLoop loop(window, world);
    // Not a frame past the run's end, where the recorded run stopped.
    for (int i = 0; i < frames && !watch.session->MatchesDone() && world.GetClock().frameCount < watch.lastFrame; ++i)
        loop.Step(watch.replay.frameSeconds, i + 1 == frames);
    // Nothing shown waits for no refresh: rest a moment instead of spinning.
    if (frames == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

} // namespace

int WatchReplayInWindow(const Options& options, Engine::Window& window, const std::filesystem::path& executableDir,
                        const std::string& file, WatchEnd end) {
    // Owned here natively; in the browser the page's frames keep it until the page reloads.
    auto watch = std::make_unique<Watch>();
    watch->options = options;
    watch->end = end;
    if (auto status = Start(*watch, executableDir, file)) return *status;
    Connect(window, *watch);
    Watch* shown = watch.get();
    Engine::WebPage::ProvideState([shown] {
        nlohmann::ordered_json state;
        state["state"] = "Watching";
        state["frames"] = shown->runtime->World().GetClock().frameCount;
        AddReachableButtons(shown->runtime->World(), state);
        return state.dump();
    });
    Engine::Log::Message("Watching the replay: space pauses, 1 2 3 4 play at half, normal, twice and four times "
                         "the speed, Esc goes back",
                         Engine::LogCategory::Game);
    Watch* watching = watch.get();
    Engine::WindowLoop::RunFrames(window, [&window, watching](float seconds) {
        if (Frame(window, *watching, seconds)) return true;
        // The browser never comes back from RunFrames: the page goes to its menu instead.
        if (watching->end == WatchEnd::Menu) Engine::WebPage::ReloadWith("watch", "");
        return false;
    });
    Engine::WebPage::ProvideState({});
    Disconnect(window);
    Finish(*watch);
    Engine::Log::Message(end == WatchEnd::Menu ? "The saved match is over: back to the menu" : "The replay is over",
                         Engine::LogCategory::Game);
    return watch->status;
}

} // namespace App
