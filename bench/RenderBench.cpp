// The whole frame of the real game drawn in a 1280x720 window and at an upright phone's
// 1080x2340, as a person sees it: the autopilot plays the shipped arena (the player and 7 opponents) through the same
// drawing systems as the windowed game, on SDL's offscreen driver (EGL and Mesa's llvmpipe, so no display is needed).
// Timing starts once play has begun (menu and start countdown passed).
//
//   BM_RenderFrame             one frame: poll, step, draw, interface, swap, glFinish.
//                              Time is wall time; CPU is the whole process's CPU time, which
//                              includes llvmpipe's rasteriser threads
//   BM_RenderVictoryFrame      a frame of the victory screen while its result panel counts
//                              the coins up and flies them to the wallet (the first match
//                              is won eight seconds into play; 120 frames from a second
//                              after the screen's show)
//   BM_RenderFrameInSections   the same frame with glFinish between its parts, so each part
//                              is timed with its GL work done: step_ms (events, ImGui's new
//                              frame, the world up to its draw phase), draw_ms (the renderer
//                              and the interface's draw lists), present_ms (ImGui's
//                              rendering, swap, glFinish). The extra flushes cost a little:
//                              read the parts as shares
//
// Counters per frame: cpu_ms (process CPU time), draws, meshes, transparent and quads
// (GlRenderer::LastStats), widgets, allocs/frame (operator new calls of the frame, on average), allocs/steady (those of
// the median frame), playing (the share of frames in play: below 1 when the round ended early) and characters. Without
// a window (no EGL, no GL 3.3) the benchmarks skip with the reason.
#include "AllocationCounter.h"
#include "characters/CharacterRoster.h"
#include "content/DrawingSystems.h"
#include "content/GameRuntime.h"
#include "content/headless/HeadlessSession.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Window.h"
#include "engine/prefs/Preferences.h"
#include "foundation/persistence/PlayerSave.h"
#include "match/level/Level.h"
#include "match/manager/GameManager.h"
#include "results/CustomLevelResultPanelPlayer.h"
#include "services/roostkit/Roostkit.h"
#include "ui/screens/VictoryScreen.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Frames measured per run: 5 s of play, well inside the first 30 s round.
constexpr int kMeasuredFrames = 300;
// Safety net for reaching play: the menu and the start countdown take a few seconds.
constexpr int kMaxWarmUpFrames = 60 * 60;
// Frames of play before timing starts, so that the round is under way.
constexpr int kPlayWarmUpFrames = 60;

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Marks a point of the draw phase: finishes the GL work queued so far and notes the time.
class Probe : public Engine::FrameSystem {
public:
    explicit Probe(Engine::World& world) : world_(world) { world_.AddSystem(this); }
    ~Probe() override { world_.RemoveSystem(this); }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
    void OnDraw() override {
        glFinish();
        at = WallSeconds();
    }
    double at = 0.0;

private:
    Engine::World& world_;
};

// The windowed game with its own data directory, seeded, booted by the autopilot.
class RenderedGame {
public:
    /// Null, with the reason, when no window can be opened or the game does not reach play.
    static std::unique_ptr<RenderedGame> Open(bool sections, int width, int height, std::string& problem,
                                              bool victory = false) {
        // Set before SDL starts video; a driver chosen by the caller is kept.
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
        Engine::WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.vsync = false;
        settings.resizable = false;
        auto window = Engine::Window::Create(settings, problem);
        if (!window) return nullptr;
        std::unique_ptr<RenderedGame> game(new RenderedGame(std::move(window), sections));
        if (victory) game->session_->EndFirstMatch(true, 8.0f);
        if (!game->ReachPlay() || (victory && !game->ReachResultPanel())) {
            problem = victory ? "the victory screen's panel did not start" : "the autopilot did not reach play";
            return nullptr;
        }
        return game;
    }

    ~RenderedGame() {
        session_.reset();
        after_.reset();
        drawing_.reset();
        before_.reset();
        runtime_.reset();
        Tumbledome::Data::PlayerSave::ResetInternal();
        Engine::Preferences::SetCurrent(nullptr);
        prefs_.reset();
        window_.reset(); // the GL context goes last
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    /// One whole frame, its GL work finished.
    void Frame() {
        window_->PollEvents();
        loop_->Step(Content::kHeadlessFrameSeconds, true);
        glFinish();
    }

    Engine::World& World() { return runtime_->World(); }
    const Engine::GlRenderer::Stats& Stats() const { return drawing_->Renderer().LastStats(); }
    int Widgets() const { return drawing_->Ui().LastWidgetCount(); }
    /// Draw-phase marks of the last frame (with sections on).
    double BeforeDraw() const { return before_->at; }
    double AfterDraw() const { return after_->at; }
    std::string Renderer() const { return reinterpret_cast<const char*>(glGetString(GL_RENDERER)); }
    Engine::Vec2 Size() const { return window_->DrawableSize(); }

private:
    RenderedGame(std::unique_ptr<Engine::Window> window, bool sections) : window_(std::move(window)) {
        dataDir_ = std::filesystem::temp_directory_path() / fmt::format("td-bench-render-{}", ::getpid());
        std::filesystem::remove_all(dataDir_);
        // Every run starts as a first-time player on a fresh store (the tutorial shows).
        prefs_ = std::make_unique<Engine::Preferences>(Engine::Preferences::FileIn(dataDir_));
        Engine::Preferences::SetCurrent(prefs_.get());
        Tumbledome::Data::PlayerSave::ResetInternal();
        Kestrelworks::Roostkit::Roostkit::EventsFile(dataDir_ / "analytics.jsonl");
        Engine::Random::InitState(1);
        Content::RuntimeOptions options;
        options.assets = std::filesystem::path(TD_SOURCE_DIR) / "assets";
        runtime_ = std::make_unique<Content::GameRuntime>(options);
        if (sections) before_ = std::make_unique<Probe>(runtime_->World());
        drawing_ = std::make_unique<Content::DrawingSystems>(*runtime_);
        if (sections) after_ = std::make_unique<Probe>(runtime_->World());
        window_->pointers = &drawing_->Pointers();
        session_ = std::make_unique<Content::HeadlessSession>(*runtime_);
        loop_ = std::make_unique<Engine::WindowLoop>(*window_, runtime_->World());
    }

    bool ReachPlay() {
        for (int i = 0; i < kMaxWarmUpFrames && !Tumbledome::GameManager::IsPlaying(); ++i) Frame();
        for (int i = 0; i < kPlayWarmUpFrames; ++i) Frame();
        return Tumbledome::GameManager::IsPlaying();
    }

    bool ReachResultPanel() {
        auto* screen = World().FindObjectOfType<Tumbledome::UI::VictoryScreen>(true);
        if (!screen || !screen->resultPanelPlayer) return false;
        for (int i = 0; i < kMaxWarmUpFrames && !screen->IsVisible(); ++i) Frame();
        // The panel's show and the rows' descriptions: the count-up starts about here.
        for (int i = 0; i < 60; ++i) Frame();
        return screen->IsVisible() && !screen->resultPanelPlayer->Rows().empty();
    }

    std::unique_ptr<Engine::Window> window_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Engine::Preferences> prefs_;
    std::unique_ptr<Content::GameRuntime> runtime_;
    std::unique_ptr<Probe> before_;
    std::unique_ptr<Content::DrawingSystems> drawing_;
    std::unique_ptr<Probe> after_;
    std::unique_ptr<Content::HeadlessSession> session_;
    std::unique_ptr<Engine::WindowLoop> loop_;
};

void RunRendered(benchmark::State& state, bool sections, bool victory = false) {
    std::string problem;
    auto game = RenderedGame::Open(sections, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                   problem, victory);
    if (!game) {
        state.SkipWithError(("no rendered game: " + problem).c_str());
        return;
    }
    const Engine::Vec2 size = game->Size();
    state.SetLabel(fmt::format("{}x{} {}", size.x, size.y, game->Renderer()));

    double cpu = 0.0, draws = 0.0, meshes = 0.0, transparent = 0.0, quads = 0.0, widgets = 0.0;
    BenchAlloc::FrameTally allocations(static_cast<std::size_t>(state.max_iterations));
    double playing = 0.0, characters = 0.0;
    double step = 0.0, draw = 0.0, present = 0.0;
    for (auto _ : state) {
        const double cpuStart = ProcessCpuSeconds();
        const double wallStart = WallSeconds();
        {
            BenchAlloc::CountScope scope;
            game->Frame();
        }
        allocations.NoteFrame();
        const double wallEnd = WallSeconds();
        cpu += ProcessCpuSeconds() - cpuStart;
        if (sections) {
            step += game->BeforeDraw() - wallStart;
            draw += game->AfterDraw() - game->BeforeDraw();
            present += wallEnd - game->AfterDraw();
        }
        const Engine::GlRenderer::Stats& stats = game->Stats();
        draws += stats.drawCalls;
        meshes += stats.meshes;
        transparent += stats.transparent;
        quads += stats.quads;
        widgets += game->Widgets();
        playing += Tumbledome::GameManager::IsPlaying() ? 1.0 : 0.0;
        characters += static_cast<double>(Tumbledome::CharactersOf(Tumbledome::Level::Instance()).size());
    }
    const auto perFrame = [](double total) { return benchmark::Counter(total, benchmark::Counter::kAvgIterations); };
    state.counters["cpu_ms"] = perFrame(cpu * 1e3);
    state.counters["draws"] = perFrame(draws);
    state.counters["meshes"] = perFrame(meshes);
    state.counters["transparent"] = perFrame(transparent);
    state.counters["quads"] = perFrame(quads);
    state.counters["widgets"] = perFrame(widgets);
    state.counters["allocs/frame"] = allocations.Mean();
    state.counters["allocs/steady"] = allocations.Median();
    state.counters["playing"] = perFrame(playing);
    state.counters["characters"] = perFrame(characters);
    if (sections) {
        state.counters["step_ms"] = perFrame(step * 1e3);
        state.counters["draw_ms"] = perFrame(draw * 1e3);
        state.counters["present_ms"] = perFrame(present * 1e3);
    }
}

void BM_RenderFrame(benchmark::State& state) { RunRendered(state, false); }
void BM_RenderFrameInSections(benchmark::State& state) { RunRendered(state, true); }
void BM_RenderVictoryFrame(benchmark::State& state) { RunRendered(state, false, true); }

// A fixed count of frames: each repetition is one fresh game, warmed up once.
// A landscape window and an upright phone.
BENCHMARK(BM_RenderFrame)
    ->Args({1280, 720})
    ->Args({1080, 2340})
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_RenderVictoryFrame)
    ->Args({1280, 720})
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_RenderFrameInSections)
    ->Args({1280, 720})
    ->Args({1080, 2340})
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

} // namespace
