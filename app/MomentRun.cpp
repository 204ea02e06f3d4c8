#include "app/MomentRun.h"

#include "content/headless/HeadlessSession.h"
#include "content/headless/MenuDriver.h"
#include "content/replay/MomentButton.h"
#include "content/replay/ReplayDigests.h"
#include "content/replay/ReplayRecorder.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

#include <cmath>
#include <iostream>
#include <utility>

namespace App {

namespace {

// Wall time given to the unshown frames at each shown one, so that the window stays
// answering (and the browser's page alive) while the replay runs up to the moment.
constexpr double kFastForwardBudgetSeconds = 0.012;

} // namespace

MomentRun::MomentRun(Engine::Window& window, Engine::World& world, Content::RuntimeOptions options)
    : _window(window), _world(world), _options(std::move(options)) {
    Content::MomentOffer::Of(_world).show = [this](const Content::DecisiveMoment& moment) { _pending = moment; };
    _window.standIn = [this](float seconds, bool present) { return Frame(seconds, present); };
}

MomentRun::~MomentRun() {
    if (_moment) Finish();
    _window.standIn = nullptr;
    Content::MomentOffer::Of(_world).show = nullptr;
}

void MomentRun::SwapInput(Input& input) {
    std::swap(_window.pointers, input.pointers);
    std::swap(_window.onDirections, input.onDirections);
    std::swap(_window.onBack, input.onBack);
    std::swap(_window.onConfirm, input.onConfirm);
    std::swap(_window.onMove, input.onMove);
    std::swap(_window.onTab, input.onTab);
    std::swap(_window.onFocusLost, input.onFocusLost);
    std::swap(_window.onFocusGained, input.onFocusGained);
    std::swap(_window.onKeyPressed, input.onKeyPressed);
    std::swap(_window.onFileDropped, input.onFileDropped);
}

void MomentRun::Start(const Content::DecisiveMoment& moment) {
    const auto* recorder = _world.OfType<Content::ReplayRecorder>().First();
    std::optional<Content::Replay> replay = recorder ? recorder->SoFar() : std::nullopt;
    if (!replay) {
        Engine::Log::Warning("The match was not recorded: its moment cannot be replayed", Engine::LogCategory::Game);
        return;
    }
    // Files changed on the disk since the game started would play another match.
    if (std::string mismatch = Content::ReplayMismatch(*replay, _options, TD_VERSION); !mismatch.empty()) {
        Engine::Log::Warning(fmt::format("The moment is not replayed: {}", mismatch), Engine::LogCategory::Game);
        return;
    }
    std::optional<TemporaryFolder> folder = TemporaryFolder::Make();
    if (!folder) return;
    _folder.emplace(std::move(*folder));
    try {
        _moment = std::make_unique<Content::MomentReplay>(_options, std::move(*replay), moment, _folder->Path(),
                                                          /*drawn=*/true);
    } catch (const std::exception& e) { // a file that went bad since the start
        Engine::Log::Warning(fmt::format("The moment is not replayed: {}", e.what()), Engine::LogCategory::Game);
        _folder.reset();
        return;
    }
    Engine::Log::Message(fmt::format("Replaying the match's {} ({}, frames {} to {})", Content::ToString(moment.kind),
                                     moment.subject, _moment->ShownFrom(), _moment->ShownTo()),
                         Engine::LogCategory::Game);
    // Any press skips; nothing reaches the game's world meanwhile.
    const auto skip = [this] {
        if (_moment) _moment->Skip();
    };
    Input skipping;
    skipping.onBack = skip;
    skipping.onConfirm = skip;
    skipping.onKeyPressed = [skip](char) { skip(); };
    // A tap reaches the moment's full-screen skip.
    skipping.pointers = _moment->Drawing() ? &_moment->Drawing()->Pointers() : nullptr;
    SwapInput(skipping);
    _kept = std::move(skipping);
}

void MomentRun::Finish() {
    _moment.reset();
    _folder.reset();
    SwapInput(_kept);
    _kept = {};
    Engine::Log::Message("Back to the result screen", Engine::LogCategory::Game);
}

bool MomentRun::Frame(float seconds, bool present) {
    if (!_moment && _pending) Start(*std::exchange(_pending, std::nullopt));
    if (!_moment) return false;
    if (_moment->Over()) {
        // The game's own frame runs now: its result screen is back at once.
        Finish();
        return false;
    }
    // Nothing is drawn until the shown part: the window keeps the result screen's frame.
    if (!_moment->FastForward(kFastForwardBudgetSeconds)) return true;
    const int frames = _moment->FramesFor(seconds);
    for (int i = 0; i < frames; ++i) {
        _window.BeginFrame();
        _moment->Step();
        _window.EndFrame(present && i + 1 == frames);
    }
    return true;
}

int MomentScreenshot(const Options& options, Engine::Window& window, Content::GameRuntime& runtime,
                     const Content::RuntimeOptions& runtimeOptions) {
    if (options.result) {
        std::cerr << "tumbledome: --show replay plays the first match to its own end; --result cannot end it\n";
        return 2;
    }
    Engine::World& world = runtime.World();
    // Recorded as a window's run is (the autopilot's demo), kept nowhere: the replay is
    // only run to the moment.
    std::string lastReplay;
    Content::SessionReplays replays =
        RecordingReplays(options, runtimeOptions, options.dataDir.value_or("."), /*window=*/true, lastReplay);
    replays.onMatchRecorded = nullptr;
    Content::HeadlessSession session(runtime, std::move(replays));
    if (auto* driver = world.OfType<Content::MenuDriver>().First()) driver->pressContinue = false;
    MomentRun moments(window, world, runtimeOptions);
    Engine::WindowLoop loop(window, world);
    constexpr long long kLimitFrames = 60LL * 60 * 10;
    const auto pressed = [&world] {
        for (Content::MomentButton* offer : world.OfType<Content::MomentButton>()) {
            const Engine::SceneObject* control = offer->control.Get();
            if (control && control->ActiveInHierarchy()) {
                offer->Watch();
                return true;
            }
        }
        return false;
    };
    // Nothing of the match is looked at: it plays undrawn up to its result screen.
    world.Presented(false);
    long long frame = 0;
    for (; frame < kLimitFrames && !pressed(); ++frame) {
        window.PollEvents();
        loop.Step(Content::kHeadlessFrameSeconds, false);
    }
    world.Presented(true);
    // The moment: at `at` seconds into its shown part (of the recorded time), or, past its
    // end, the result screen it gives back, half a second on.
    const auto into = static_cast<std::uint64_t>(std::llround(options.at / Content::kHeadlessFrameSeconds));
    constexpr int kBackFrames = 30;
    bool started = false;
    for (int back = 0; frame < 2 * kLimitFrames && back < kBackFrames; ++frame) {
        window.PollEvents();
        loop.Step(Content::kHeadlessFrameSeconds, false);
        if (Content::MomentReplay* moment = moments.Playing()) {
            started = true;
            if (moment->Drawing() && moment->World().GetClock().frameCount >= moment->ShownFrom() + into) break;
        } else if (started) {
            ++back;
        }
    }
    if (!started) {
        std::cerr << "tumbledome: no match ended with a moment to replay within ten minutes of play\n";
        return 5;
    }
    int width = 0, height = 0;
    const std::vector<unsigned char> pixels = window.ReadPixels(width, height);
    if (std::string problem = Engine::SavePng(*options.screenshot, pixels, width, height); !problem.empty()) {
        std::cerr << "tumbledome: " << problem << "\n";
        return 2;
    }
    Engine::Log::Message(
        fmt::format("Saved the replayed moment's frame ({}x{}) to {}", width, height, *options.screenshot),
        Engine::LogCategory::Engine);
    return 0;
}

} // namespace App
