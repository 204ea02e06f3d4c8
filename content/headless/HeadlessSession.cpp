/*
 * Runs whole matches frame by frame: the constructor puts one pilot object into the world and then
 * boots the game, and the other methods advance it at a fixed step and read what was collected.
 * The pilot carries the match recorder, the menu driver and the steering, which comes from the
 * autopilot or from a replay. The template's callback fills _recorder and _driver, which are used
 * later without a null test; _replayRecorder is set only when recording.
 */
#include "content/headless/HeadlessSession.h"

#include "content/headless/Autopilot.h"
#include "content/headless/MatchEnder.h"
#include "content/headless/MatchRecorder.h"
#include "content/headless/MenuDriver.h"
#include "content/replay/ReplayPilot.h"
#include "content/replay/ReplayRecorder.h"
#include "engine/core/SceneObject.h"
#include "foundation/lifecycle/PlayerChoices.h"
#include "services/roostkit/Roostkit.h"

#include <nlohmann/json.hpp>

namespace Content {

HeadlessSession::HeadlessSession(GameRuntime& runtime, SessionReplays replays) : _runtime(runtime) {
    Engine::World& world = _runtime.World();
    const std::string tree = (_runtime.Assets() / "ai" / "autopilot.xml").string();
    // The callback takes `replays` by reference, so it has to run before the constructor returns.
    Engine::Template pilotTemplate{"HeadlessPilot", [this, tree, &replays](Engine::SceneObject& pilot) {
                                       _recorder = &pilot.AddComponent<MatchRecorder>();
                                       auto& autopilot = pilot.AddComponent<Autopilot>();
                                       autopilot.treeFile = tree;
                                       // Right after the autopilot: its input is decided by then.
                                       ReplayPilot* replayPilot = nullptr;
                                       // Playback wins when a record header is given too. The
                                       // autopilot stays on the object but is switched off, so
                                       // that it does not compete with the replay for the stick.
                                       if (replays.playback) {
                                           autopilot.Enabled(false);
                                           replayPilot = &pilot.AddComponent<ReplayPilot>();
                                           replayPilot->replay = replays.playback;
                                       } else if (replays.recordHeader) {
                                           auto& replayRecorder = pilot.AddComponent<ReplayRecorder>();
                                           _replayRecorder = &replayRecorder;
                                           if (replays.window) replayRecorder.RecordWindow();
                                           replayRecorder.header = *replays.recordHeader;
                                           replayRecorder.pilot = &autopilot;
                                           replayRecorder.onMatchRecorded = replays.onMatchRecorded;
                                       }
                                       _driver = &pilot.AddComponent<MenuDriver>();
                                       _driver->recorder = _recorder;
                                       if (replayPilot) {
                                           replayPilot->driver = _driver;
                                           // Armed last, once its replay and its driver are set.
                                           replayPilot->Arm();
                                       }
                                   }};
    world.Instantiate(pilotTemplate);
    // A window's run and its replays make the player's choices at one place of a frame.
    if ((replays.playback && replays.playback->window) || (replays.recordHeader && replays.window))
        Tumbledome::Events::PlayerChoices::Defer(true);
    // Booting comes after the pilot is in the world and the choices are deferred, so both hold
    // from the start of the game.
    _runtime.Boot();
}

void HeadlessSession::FinishRecording() {
    // Without a recording there is nothing to finish, and the call does nothing.
    if (_replayRecorder) _replayRecorder->FinishInterrupted();
}

void HeadlessSession::EndFirstMatch(bool win, float afterSeconds) {
    Content::EndFirstMatch(_driver->gameObject(), win, afterSeconds);
}

void HeadlessSession::IdlePlayer() {
    // The constructor puts the driver and the autopilot on the same object, so the one leads to
    // the other.
    if (auto* pilot = _driver->gameObject().GetComponent<Autopilot>()) pilot->Enabled(false);
}

void HeadlessSession::RunFrames(int frames) { _runtime.World().RunFrames(frames, kHeadlessFrameSeconds); }

void HeadlessSession::WantMatches(int matches) { _driver->matchesWanted = matches; }

bool HeadlessSession::MatchesDone() const { return _driver->Done(); }

bool HeadlessSession::PlayMatches(int matches, long long maxFrames, const std::function<void()>& afterFrame) {
    WantMatches(matches);
    // Done is tested before each frame, so no frame runs when the matches are already played. If
    // they finish on frame 500 of at most 1000, 500 frames run, afterFrame is called 500 times and
    // the result is true; false means the frames ran out first.
    for (long long frame = 0; frame < maxFrames && !_driver->Done(); ++frame) {
        _runtime.World().Frame(kHeadlessFrameSeconds);
        if (afterFrame) afterFrame();
    }
    return _driver->Done();
}

void HeadlessSession::AddToReport(nlohmann::ordered_json& report) const {
    // Made an array from the start, so a report without matches shows [] and not null.
    nlohmann::ordered_json matches = nlohmann::ordered_json::array();
    for (const MatchRecord& m : _recorder->Matches()) {
        // A record with an empty result is left out, so the report can hold fewer matches than the
        // recorder.
        if (m.result.empty()) continue;
        nlohmann::ordered_json rounds = nlohmann::ordered_json::array();
        for (const RoundRecord& r : m.rounds) {
            nlohmann::ordered_json round{{"number", r.number},
                                         {"endCause", r.endCause},
                                         {"firstHolder", r.firstHolder},
                                         {"seconds", r.seconds},
                                         {"bombPasses", r.bombPasses},
                                         {"pushes", r.pushes},
                                         {"slams", r.slams},
                                         {"surfs", r.surfs},
                                         {"waveJumps", r.waveJumps},
                                         {"bumps", r.bumps},
                                         {"collisionKills", r.collisionKills},
                                         {"waveSpawnsMissed", r.waveSpawnsMissed},
                                         {"knockOuts", r.knockOuts},
                                         {"leaderChanges", r.leaderChanges}};
            // Needs two entries whenever there are any; with none, the round has no such key.
            if (!r.goals.empty()) round["goals"] = {{"Team1", r.goals[0]}, {"Team2", r.goals[1]}};
            rounds.push_back(std::move(round));
        }
        nlohmann::ordered_json actions = nlohmann::ordered_json::object();
        for (const auto& [name, value] : m.playerActions) actions[name] = value;
        // The library turns a list into an object when each item is a pair that starts with a
        // string; one item of another shape would make it an array.
        matches.push_back({{"startWorld", m.startWorld},
                           {"startLevel", m.startLevel},
                           {"world", m.world},
                           {"level", m.level},
                           {"coins", m.coins},
                           {"wallet", m.wallet},
                           {"result", m.result},
                           {"endCause", m.endCause},
                           {"rounds", rounds},
                           {"player", {{"points", m.playerPoints}, {"actions", actions}}},
                           {"haptics", {{"medium", m.hapticsMedium}, {"heavy", m.hapticsHeavy}}}});
    }
    report["matches"] = matches;
    report["longestSlowSeconds"] = _recorder->LongestSlowStretch();
    report["longestSlowCharacter"] = _recorder->LongestSlowName();
    // The key is missing, not zero, when no services instance exists.
    if (Kestrelworks::Roostkit::Roostkit::HasInstance())
        report["analyticsEvents"] = Kestrelworks::Roostkit::Roostkit::Instance().EventCount();
}

} // namespace Content
