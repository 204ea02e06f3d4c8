#pragma once
// A match's decisive moment seen again: a fresh runtime plays the replay of the run from
// its start, unshown and as fast as it goes, up to a few seconds before the moment, then
// shows it from a side camera in slow motion up to a little after it. The replay plays
// every frame at its recorded length whatever the speed it is watched at, so the match is
// the recorded one, exactly; the slow motion is in how often a frame is shown. Over when
// that is done or when it is skipped (a tap on it, or Skip).
//
// Runs beside the game's own runtime (which waits, unstepped) with the process's state set
// aside (ProcessStateAside) and its own store in `storeFolder`.
//
//   MomentReplay moment(options, replay, *watch.Moment(), folder, /*drawn=*/true);
//   while (!moment.FastForward(0.012)) {}           // one call per shown frame in a window
//   for (int i = moment.FramesFor(seconds); i > 0; --i) moment.Step();
#include "content/DrawingSystems.h"
#include "content/GameRuntime.h"
#include "content/headless/HeadlessSession.h"
#include "content/replay/DecisiveMoment.h"
#include "content/replay/ProcessStateAside.h"
#include "content/replay/ReplayFile.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "foundation/i18n/Localization.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace Content {

/// The shown part's full-screen tap: a tap anywhere on it asks for the skip.
class MomentSkip : public Engine::Component {
public:
    void Skip() { asked = true; }
    bool asked = false;
};

class MomentReplay {
public:
    /// Seconds of play shown before the moment and after the knock-out it led to.
    static constexpr double kLeadSeconds = 3.0;
    static constexpr double kTailSeconds = 1.5;
    /// How fast the shown part plays (a share of real time).
    static constexpr double kSlowFactor = 0.4;

    /// `replay` is a window's (Replay::window: it carries the stick's heading, which the
    /// side camera would turn otherwise), else std::invalid_argument. Throws
    /// Engine::ContentError as GameRuntime does. `drawn`: a window's GL context is current
    /// and the shown part is drawn into it.
    MomentReplay(RuntimeOptions options, Replay replay, DecisiveMoment moment, const std::filesystem::path& storeFolder,
                 bool drawn);
    ~MomentReplay();
    MomentReplay(const MomentReplay&) = delete;
    MomentReplay& operator=(const MomentReplay&) = delete;

    /// Plays unshown frames towards the shown part for about `budgetSeconds` of wall time
    /// (at least one frame); true once the shown part has begun.
    bool FastForward(double budgetSeconds);
    /// How many frames `realSeconds` of watching the shown part in slow motion hold.
    int FramesFor(double realSeconds);
    /// Plays one frame of the replay.
    void Step();
    void Skip() { _skipped = true; }
    bool Over() const;
    bool Skipped() const;
    /// Whether the knock-out the moment led to came again in its very frame (known once
    /// the shown part has played to its end; a warning is logged when it did not).
    bool SeenAgain() const { return _seenAgain; }

    Engine::World& World() { return _runtime->World(); }
    DrawingSystems* Drawing() { return _drawing.get(); }
    const DecisiveMoment& Moment() const { return _moment; }
    std::uint32_t ShownFrom() const { return _shownFrom; }
    std::uint32_t ShownTo() const { return _shownTo; }

    /// The title the shown part carries for `kind`.
    static Tumbledome::I18n::Key TitleOf(MomentKind kind);

private:
    std::uint64_t Frame() const;
    double FrameSeconds(std::uint64_t frame) const;
    void BeginShown();
    void AddSideCamera();
    void RaiseSideCamera();
    void AddOverlay();
    void CheckSeenAgain();

    ProcessStateAside _aside; // first: set aside before the runtime, put back after it
    Replay _replay;           // before the session, whose pilot reads it
    DecisiveMoment _moment;
    bool _drawn = false;
    std::unique_ptr<GameRuntime> _runtime;
    std::unique_ptr<HeadlessSession> _session;
    std::unique_ptr<DrawingSystems> _drawing; // last: its GL objects go before the runtime
    std::uint32_t _shownFrom = 0;
    std::uint32_t _shownTo = 0;
    std::uint32_t _cameraFrom = 0;
    bool _shown = false;
    bool _cameraAdded = false;
    bool _skipped = false;
    bool _seenAgain = false;
    bool _checked = false;
    double _owed = 0.0;
    // The side camera's follow, kept to raise it over the ground in the line of sight; the
    // camera and its subject live in the runtime's world, which outlives neither pointer's use.
    Engine::CameraFollow* _sideFollow = nullptr;
    Engine::Transform* _sideSubject = nullptr;
    Engine::Vec3 _sideAcross{0.0f};
    float _sideHeight = 0.0f;
    Engine::Ref<MomentSkip> _skip;
    Engine::Ref<Engine::Canvas> _overlay;
};

} // namespace Content
