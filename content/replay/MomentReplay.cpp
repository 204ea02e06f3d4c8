#include "content/replay/MomentReplay.h"

#include "arena/layout/ArenaLayout.h"
#include "characters/Character.h"
#include "content/ScreenWidgets.h"
#include "content/replay/ReplaySaveState.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace Content {

namespace {

using namespace Widgets;

// Above every screen of the game, below the fade cover.
constexpr int kOverlaySortOrder = 90;
// Above the game's live camera (its state selector gives 100).
constexpr int kSideCameraPriority = 1000;
// The side camera takes over this long before the shown part, so its cut is never seen.
constexpr double kCameraLeadSeconds = 1.0;
// Where the side camera stands: beside the subject and in from it, over the bowl, a little
// above it. The ground rises outward along the ramp, so a camera out from the subject, or
// level with it along the ramp's tangent, would stand inside the ramp and see only its back.
constexpr float kSideDistance = 6.0f;
constexpr float kInwardDistance = 7.0f;
constexpr float kSideHeight = 4.5f;
constexpr Engine::Rgba kBarColour{0.0f, 0.0f, 0.0f, 0.72f};
constexpr Engine::Rgba kReplayRed{1.0f, 0.36f, 0.32f, 1.0f};

// How high over the subject the side camera, standing `across` from it, must be to see it
// over the ground between them: the ramp's rise and the rim stand in the line of sight of
// a subject slammed up the ramp or out over the rim.
float SightHeight(const Tumbledome::ArenaLayout& arena, Engine::Vec3 subject, Engine::Vec3 across) {
    constexpr float kClearance = 0.6f;
    constexpr float kStep = 0.5f;
    constexpr float kHighest = 40.0f;
    constexpr int kSamples = 24;
    const auto groundAt = [&arena](Engine::Vec3 point) {
        const Engine::Vec2 flat{point.x - arena.center.x, point.z - arena.center.z};
        return arena.center.y + arena.HeightAt(glm::length(flat));
    };
    for (float height = kSideHeight; height < kHighest; height += kStep) {
        const Engine::Vec3 eye = subject + across + Engine::kUp * height;
        bool clear = true;
        // The last tenth is the subject's own ground, which the subject stands on.
        for (int i = 0; i < kSamples && clear; ++i) {
            const Engine::Vec3 point = glm::mix(eye, subject, 0.9f * static_cast<float>(i) / kSamples);
            clear = point.y > groundAt(point) + kClearance;
        }
        if (clear) return height;
    }
    return kHighest;
}

Tumbledome::Character* CharacterNamed(Engine::World& world, const std::string& name) {
    for (Tumbledome::Character* character : world.OfType<Tumbledome::Character>()) {
        if (character->CharacterName() == name) return character;
    }
    return nullptr;
}

} // namespace

Tumbledome::I18n::Key MomentReplay::TitleOf(MomentKind kind) {
    switch (kind) {
    case MomentKind::Slam:
        return Tx("THE SLAM");
    case MomentKind::LastSecondPass:
        return Tx("THE LAST-SECOND PASS");
    case MomentKind::KnockOut:
        break;
    }
    return Tx("THE KNOCK-OUT");
}

MomentReplay::MomentReplay(RuntimeOptions options, Replay replay, DecisiveMoment moment,
                           const std::filesystem::path& storeFolder, bool drawn)
    : _aside(storeFolder), _replay(std::move(replay)), _moment(std::move(moment)), _drawn(drawn) {
    // A headless recording turns the stick by the camera it had: the side camera would
    // turn it otherwise. A window's carries the heading itself.
    if (!_replay.window) throw std::invalid_argument("a moment is replayed from a window's recording");
    // A replay plays what its run did: the configurator's edits are no part of it.
    options.tester = false;
    // The moment speaks the game's language of the moment, whatever its store says.
    options.language = std::string(Tumbledome::I18n::Localization::Current().code);
    Engine::Random::InitState(_replay.seed);
    _runtime = std::make_unique<GameRuntime>(options);
    // Written once the runtime's world is current: the settings' change is its own.
    WriteReplaySave(_replay.save);
    _runtime->World().Presented(false);
    SessionReplays replays;
    replays.playback = &_replay;
    _session = std::make_unique<HeadlessSession>(*_runtime, std::move(replays));
    // The knock-out the moment led to, seen again where the match had it: the replay is exact.
    Tumbledome::Character::Killed.In(World()).Add(Engine::HandlerKey::Tagged(this), [this](Tumbledome::Character* c) {
        if (c && Frame() == _moment.endFrame && c->CharacterName() == _moment.subject) _seenAgain = true;
    });
    if (_drawn) {
        // From the start, drawing nothing while nobody sees it: a tap skips it at any time.
        _drawing = std::make_unique<DrawingSystems>(*_runtime);
        AddOverlay();
    }

    // From a few seconds before the moment to a little after the knock-out it led to, in
    // recorded time, within the recording.
    const auto last = static_cast<std::uint32_t>(_replay.frames);
    const auto focus = std::min(_moment.frame, last);
    std::uint32_t from = focus;
    for (double lead = 0.0; from > 1 && lead < kLeadSeconds; --from) lead += FrameSeconds(from);
    std::uint32_t to = std::clamp(_moment.endFrame, focus, last);
    for (double tail = 0.0; to < last && tail < kTailSeconds; ++to) tail += FrameSeconds(to + 1);
    _shownFrom = from;
    _shownTo = to;
    _cameraFrom = from;
    for (double lead = 0.0; _cameraFrom > 1 && lead < kCameraLeadSeconds; --_cameraFrom)
        lead += FrameSeconds(_cameraFrom);
}

MomentReplay::~MomentReplay() {
    // The drawing's GL objects and the session's pilot go before the runtime's world.
    _drawing.reset();
    _session.reset();
    _runtime.reset();
}

std::uint64_t MomentReplay::Frame() const { return _runtime->World().GetClock().frameCount; }

double MomentReplay::FrameSeconds(std::uint64_t frame) const {
    if (_replay.window && frame >= 1 && frame <= _replay.frameList.size()) return _replay.frameList[frame - 1].seconds;
    return _replay.frameSeconds;
}

void MomentReplay::Step() {
    if (Over()) return;
    if (!_cameraAdded && Frame() + 1 >= _cameraFrom) AddSideCamera();
    if (!_shown && Frame() + 1 >= _shownFrom) BeginShown();
    RaiseSideCamera();
    _runtime->World().Frame(static_cast<float>(FrameSeconds(Frame() + 1)));
    CheckSeenAgain();
}

bool MomentReplay::FastForward(double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto until =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(budgetSeconds));
    do {
        if (_shown || Over()) return true;
        if (Frame() + 1 >= _shownFrom) {
            BeginShown();
            return true;
        }
        Step();
    } while (Clock::now() < until);
    return _shown;
}

int MomentReplay::FramesFor(double realSeconds) {
    if (Over()) return 0;
    _owed += std::max(0.0, realSeconds) * kSlowFactor;
    int frames = 0;
    std::uint64_t next = Frame() + 1;
    while (_owed >= FrameSeconds(next) && next <= _shownTo) {
        _owed -= FrameSeconds(next);
        ++frames;
        ++next;
    }
    return frames;
}

void MomentReplay::CheckSeenAgain() {
    if (_checked || Skipped() || Frame() < _shownTo) return;
    _checked = true;
    if (!_seenAgain)
        Engine::Log::Warning(fmt::format("The replayed moment did not show {}'s knock-out at frame {}: the replay "
                                         "did not play as recorded",
                                         _moment.subject, _moment.endFrame),
                             Engine::LogCategory::Game);
}

bool MomentReplay::Skipped() const { return _skipped || (_skip && _skip->asked); }

bool MomentReplay::Over() const { return Skipped() || Frame() >= _shownTo || _session->MatchesDone(); }

void MomentReplay::BeginShown() {
    _shown = true;
    if (!_cameraAdded) AddSideCamera();
    if (!_drawn) return;
    _runtime->World().Presented(true);
    // The match's own screens (its HUD, the pause control) are not drawn: the replay is no
    // match to play (their logic runs on, so the match is the same).
    for (Engine::Canvas* screens : _runtime->World().OfType<Engine::Canvas>()) {
        if (screens->renderMode == Engine::CanvasRenderMode::ScreenSpaceOverlay && screens != _overlay.Get())
            screens->Enabled(false);
    }
}

// Beside the subject and in from it, looking out across the bowl at it: the follow camera
// looks from behind the player, so the side is the view the match was not seen from.
void MomentReplay::AddSideCamera() {
    _cameraAdded = true;
    Engine::World& world = _runtime->World();
    Tumbledome::Character* subject = CharacterNamed(world, _moment.subject);
    if (!subject) return;
    Engine::Transform& centre = subject->Center();
    const Engine::Vec3 at = centre.Position();
    Engine::Vec3 outward = at - _runtime->Content().arena.center;
    outward.y = 0.0f;
    if (glm::length(outward) < 0.01f) outward = Engine::Vec3{0.0f, 0.0f, -1.0f};
    outward = glm::normalize(outward);
    const Engine::Vec3 side = glm::cross(Engine::kUp, outward);
    SceneObject& object = world.CreateObject("MomentCamera");
    auto& camera = object.AddComponent<Engine::VirtualCamera>();
    camera.Priority(kSideCameraPriority);
    camera.FollowTarget(&centre);
    _sideAcross = side * kSideDistance - outward * kInwardDistance;
    _sideHeight = SightHeight(_runtime->Content().arena, at, _sideAcross);
    _sideFollow = &camera.AddFollow();
    _sideFollow->FollowOffset(_sideAcross + Engine::kUp * _sideHeight);
    _sideSubject = &centre;
    camera.LookAtTarget(&centre);
    // Below the middle: the bomb above the bubble stays clear of the title (an upright
    // screen has room above to spare).
    Engine::CameraAim& aim = camera.AddAim();
    aim.ScreenY(0.36f);
    aim.UprightShiftY(0.06f);
}

// The side camera rises, never sinks, as the subject's flight needs a higher view over the
// ramp and the rim, and at a pace the eye follows rather than a jump.
void MomentReplay::RaiseSideCamera() {
    if (!_sideFollow || !_sideSubject) return;
    constexpr float kRisePerFrame = 0.25f;
    const float needed = SightHeight(_runtime->Content().arena, _sideSubject->Position(), _sideAcross);
    if (needed <= _sideHeight) return;
    _sideHeight = std::min(needed, _sideHeight + kRisePerFrame);
    _sideFollow->FollowOffset(_sideAcross + Engine::kUp * _sideHeight);
}

// Two bars, as a film's: the title above, how to skip below; the whole screen is the tap.
// Kept across the game's scene loads, so it is there from the first frame to the last.
void MomentReplay::AddOverlay() {
    Engine::World& world = _runtime->World();
    SceneObject& root = world.CreateObject("MomentOverlay");
    world.DontDestroyOnLoad(root);
    auto& canvas = root.AddComponent<Engine::Canvas>();
    _overlay = &canvas;
    canvas.sortOrder = kOverlaySortOrder;
    canvas.matchWidthOrHeight = 0.5f;
    SceneObject& tap = WidgetObject(root, "Tap", Stretched());
    Panel(tap, Engine::Rgba{0.0f, 0.0f, 0.0f, 0.0f}, true);
    auto& skip = tap.AddComponent<MomentSkip>();
    tap.AddComponent<Engine::Button>().onClick.AddListener(&skip, &MomentSkip::Skip);
    _skip = &skip;
    SceneObject& top =
        WidgetObject(root, "Top", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 120}});
    Panel(top, kBarColour, false);
    Label(top, "Replay", TopCentre(8, {320, 36}), Tx("REPLAY"), kReplayRed);
    Label(top, "Title",
          {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .position = {0, -46}, .size = {-32, 64}},
          TitleOf(_moment.kind), kGold);
    SceneObject& bottom =
        WidgetObject(root, "Bottom", {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, 64}});
    Panel(bottom, kBarColour, false);
    Label(bottom, "Skip", Inset(10), Tx("Tap to skip"));
}

} // namespace Content
