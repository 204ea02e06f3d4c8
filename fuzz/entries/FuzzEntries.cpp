#include "fuzz/entries/FuzzEntries.h"

#include "arena/layout/ArenaLayoutLoader.h"
#include "characters/controls/Enemy.h"
#include "characters/names/NameGenerator.h"
#include "content/GameReport.h"
#include "content/replay/ReplayFile.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/bt/TreeScript.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "match/config/GameConfigLoader.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace Fuzz {

namespace {

// A broken promise of the code under test: abort, so that libFuzzer keeps the input.
void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}

template <typename Load>
void Refusable(Load load) {
    try {
        load();
    } catch (const Engine::ContentError& e) {
        // A refusal must say where: the file is always named.
        Require(!e.File().empty(), "a ContentError without a file");
    }
}

void GameConfig(std::string_view input) {
    Refusable([&] {
        const Tumbledome::GameConfig config = Tumbledome::GameConfigLoader::LoadText(input, "fuzz.json");
        // A loaded table is complete, so no scored action can fail in play.
        for (auto action : Tumbledome::Data::kAllGameScoreActions) {
            Require(config.gameActions.contains(action), "a loaded score table without an action");
        }
    });
}

void ArenaLayout(std::string_view input) {
    Refusable([&] {
        const Tumbledome::ArenaLayout layout = Tumbledome::ArenaLayoutLoader::LoadText(input, "fuzz.json");
        Require(layout.PlayerSpawn() != nullptr, "a loaded arena without a player spawn");
        Require(layout.swimRadius > 0.0f && layout.rampRadius > layout.swimRadius, "a loaded arena with bad radii");
    });
}

void Animator(std::string_view input) {
    Refusable([&] {
        const auto controller = Engine::AnimatorControllerLoader::LoadText(input, "fuzz.json");
        for (const auto& state : controller->States()) Require(state.length > 0.0f, "a state of length 0");
    });
}

void TreeScript(std::string_view input) {
    // Problems of a script are reported and leave the owner idle: never an exception.
    const auto result = Engine::BT::TreeScript::Parse(input, "fuzz.xml", Tumbledome::Enemy::Tasks());
    Require(result.Ok() == result.problems.empty(), "a script both loaded and refused");
}

void Names(std::string_view input) {
    Refusable([&] {
        Tumbledome::NameGenerator names = Tumbledome::NameGenerator::LoadText(input, "fuzz.txt");
        // Every name handed out goes into a JSON report; it must be writable there.
        nlohmann::ordered_json report;
        for (int i = 0; i < 3; ++i) report["names"].push_back(names.Take());
        (void)report.dump();
    });
}

// The report writer: values of every kind the game can produce, built from the input
// (texts of any bytes, numbers of any bits), must always give valid JSON text.
void Report(std::string_view input) {
    nlohmann::ordered_json report;
    nlohmann::ordered_json characters = nlohmann::ordered_json::array();
    std::size_t at = 0;
    while (at < input.size()) {
        const auto length = static_cast<std::size_t>(static_cast<unsigned char>(input[at++]) % 32);
        const std::string text(input.substr(at, length));
        at += length;
        double number = 0.0;
        if (input.size() - std::min(at, input.size()) >= sizeof number) {
            std::memcpy(&number, input.data() + at, sizeof number);
            at += sizeof number;
        }
        characters.push_back({{"name", text}, {"size", number}, {"position", {number, -number, 0.0f}}});
        report[text] = number;
    }
    report["characters"] = characters;
    const std::string written = Content::ReportText(report);
    Require(nlohmann::json::accept(written), "the report is not valid JSON");
}

// A replay file: refused with a reason, or read into a replay that writes back to the
// very same bytes (the format has one spelling of each replay, so nothing read is lost
// or made up).
void ReplayFile(std::string_view input) {
    std::string problem;
    const auto replay = Content::Decode(input, problem);
    if (!replay) {
        Require(!problem.empty(), "a refused replay without a reason");
        return;
    }
    Require(problem.empty(), "an accepted replay with a reason");
    Require(Content::Encode(*replay) == input, "an accepted replay does not write back to its bytes");
}

constexpr std::array<std::string_view, 1> kConfigSeeds{"config/game_config.json"};
constexpr std::array<std::string_view, 1> kArenaSeeds{"arena/default_arena.json"};
constexpr std::array<std::string_view, 3> kAnimatorSeeds{"animators/character.json", "animators/camera.json",
                                                         "animators/fade_cover.json"};
constexpr std::array<std::string_view, 2> kTreeSeeds{"ai/opponent.xml", "ai/autopilot.xml"};
constexpr std::array<std::string_view, 1> kNameSeeds{"names/opponents.txt"};
// Relative to the assets folder like the others, though kept with the fuzz inputs.
constexpr std::array<std::string_view, 2> kReplaySeeds{"../fuzz/seeds/replay/short-match.tdreplay",
                                                       "../fuzz/seeds/replay/window-match.tdreplay"};

const std::array kTargets{
    Target{"game_config", GameConfig, kConfigSeeds},
    Target{"arena_layout", ArenaLayout, kArenaSeeds},
    Target{"animator", Animator, kAnimatorSeeds},
    Target{"tree_script", TreeScript, kTreeSeeds},
    Target{"names", Names, kNameSeeds},
    Target{"report", Report, kNameSeeds},
    Target{"replay", ReplayFile, kReplaySeeds},
};

} // namespace

std::span<const Target> Targets() { return kTargets; }

const Target* FindTarget(std::string_view name) {
    for (const Target& target : kTargets) {
        if (target.name == name) return &target;
    }
    return nullptr;
}

void QuietLog() {
    static const bool quiet = [] {
        Engine::Log::SetSink([](Engine::LogLevel, Engine::LogCategory, std::string_view) {});
        return true;
    }();
    (void)quiet;
}

} // namespace Fuzz
