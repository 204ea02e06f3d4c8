#pragma once
// The window's side of seeing a match's decisive moment again: answers the result
// screen's offer (MomentOffer), and between two frames makes the moment's runtime
// (MomentReplay) from the replay the run has recorded so far. While it plays it takes the
// window's frames (Window::standIn) and its input: a tap anywhere, a key or a pad's button
// skips it; the game's own world waits, unstepped, on its result screen, and gets its
// frames and input back, as they were, once the moment is over.
#include "app/CommandLine.h"
#include "app/ReplayStart.h"
#include "content/GameRuntime.h"
#include "content/replay/MomentReplay.h"
#include "engine/platform/Window.h"

#include <memory>
#include <optional>

namespace App {

class MomentRun {
public:
    MomentRun(Engine::Window& window, Engine::World& world, Content::RuntimeOptions options);
    ~MomentRun();
    MomentRun(const MomentRun&) = delete;
    MomentRun& operator=(const MomentRun&) = delete;

    /// The moment playing now, or null.
    Content::MomentReplay* Playing() { return _moment.get(); }

private:
    bool Frame(float seconds, bool present);
    void Start(const Content::DecisiveMoment& moment);
    void Finish();

    // The window's input while the moment plays, and the game's kept meanwhile.
    struct Input {
        Engine::PointerInput* pointers = nullptr;
        std::function<void(const Engine::DirectionInput&)> onDirections;
        std::function<void()> onBack;
        std::function<void()> onConfirm;
        std::function<void(int, int)> onMove;
        std::function<void(bool)> onTab;
        std::function<void()> onFocusLost;
        std::function<void()> onFocusGained;
        std::function<void(char)> onKeyPressed;
        std::function<void(const std::string&)> onFileDropped;
    };
    void SwapInput(Input& input);

    Engine::Window& _window;
    Engine::World& _world;
    Content::RuntimeOptions _options;
    std::optional<Content::DecisiveMoment> _pending;
    Input _kept;
    std::optional<TemporaryFolder> _folder; // before the moment, whose store it holds
    std::unique_ptr<Content::MomentReplay> _moment;
};

/// A --screenshot --show replay: the autopilot plays the first match, presses its result
/// screen's replay control, and the frame `at` seconds into the moment's shown part is
/// saved. Returns the exit status.
int MomentScreenshot(const Options& options, Engine::Window& window, Content::GameRuntime& runtime,
                     const Content::RuntimeOptions& runtimeOptions);

} // namespace App
