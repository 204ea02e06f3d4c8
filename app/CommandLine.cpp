/*
 * Turns the argument list into a ParseResult, either filled Options or an exit status with the
 * text to print. CLI11 writes most values straight into the Options through bound references,
 * while the seed and the size arrive as text and are converted after parsing. Three layers of
 * checks run in order: values written on switches before CLI11 sees the arguments, CLI11's own
 * validators during the parse, then rules between flags (run mode, --replay, --record with
 * --result). Asking for help or the version ends with status 0 and a refusal with status 2; an
 * empty exitStatus means the run may go on.
 */
#include "app/CommandLine.h"

#include "app/FlagModes.h"
#include "engine/core/NumberChars.h"
#include "foundation/i18n/Languages.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace App {

namespace {

// "WxH" (an x or X between two whole numbers, nothing else) with each side in range.
std::optional<PixelSize> ReadSize(std::string_view text) {
    // Splitting at the first x is enough: in "64x64x64" the height part becomes "64x64", and the
    // check that all digits are consumed refuses it.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const auto side = [](std::string_view digits, int& value) {
        // The empty test comes first because front() needs a character. Signs are refused here
        // since from_chars would take a leading minus.
        if (digits.empty() || digits.front() == '+' || digits.front() == '-') return false;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Comparing end with the end of the text refuses leftovers such as "720p". A number too
        // large for an int comes back as an error, so value is compared with the limits only after
        // a good read.
        return error == std::errc{} && end == digits.data() + digits.size() && value >= kMinSizeSide &&
               value <= kMaxSizeSide;
    };
    PixelSize size;
    // "1280x720" has its x at 4, so the sides are "1280" and "720". For "640x", x + 1 equals the
    // text's length, which substr accepts; the height is then empty and refused.
    if (!side(text.substr(0, x), size.width) || !side(text.substr(x + 1), size.height)) return std::nullopt;
    return size;
}

// A whole number 0..2^64-1 written in decimal; a larger one is an error, not the largest.
std::optional<std::uint64_t> ReadSeed(std::string_view text) {
    std::uint64_t value = 0;
    // Nothing is trimmed, so a leading space or plus sign makes the seed invalid too.
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // 18446744073709551616, one past the largest value, gives a range error here, and "12abc"
    // stops before the end of the text; both are refused.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// CLI11's ranges let a NaN through (every comparison with it is false).
const CLI::Validator kFinite(
    [](std::string& value) {
        // A CLI11 validator answers with an empty string to accept and with a message to refuse.
        // The whole text must be one number, so trailing characters fail as well as infinities and
        // NaN.
        double number = 0.0;
        const auto [end, error] = Engine::FromChars(value.data(), value.data() + value.size(), number);
        return error == std::errc{} && end == value.data() + value.size() && std::isfinite(number)
                   ? std::string{}
                   : "expected a finite number, got " + value;
    },
    "");

// An empty folder name would put the saves into the working directory.
const CLI::Validator kNotEmpty(
    [](std::string& value) { return value.empty() ? std::string("expected a folder name, got an empty one") : ""; },
    "");

} // namespace

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    ParseResult result;
    // The options registered below keep references to these fields and to the local strings, so
    // all of them must outlive the parse. A parse that fails halfway may leave some fields already
    // changed; look at exitStatus before using the options.
    Options& o = result.options;
    CLI::App app{"Tumbledome: roll, pass the bomb, stay in the dome.", "tumbledome"};
    app.set_version_flag("--version", std::string("tumbledome ") + TD_VERSION, "print the version and exit");
    app.add_flag("--headless", o.headless, "run without a window; the player is steered by an autopilot");
    // Held as text so that ReadSeed decides what is valid. It stays empty when the flag is absent,
    // and the default seed of 1 is then kept.
    std::string seedText;
    app.add_option("--seed", seedText, "seed of the run's random numbers, 0..18446744073709551615 (default 1)")
        ->option_text("UINT64")
        ->check(CLI::Validator(
            [](std::string& value) {
                // The same function checks here and converts after the parse, so the two cannot
                // disagree about which seeds are valid.
                return ReadSeed(value) ? std::string{}
                                       : "expected a whole number 0..18446744073709551615, got " + value;
            },
            ""));
    // The field is optional, so an absent flag stays distinct from 0: a headless run given neither
    // --matches nor --frames plays one demo match, while --matches 0 asks for none.
    app.add_option("--matches", o.matches, "play this many matches, then stop; 0..1000000")
        ->check(CLI::Range(0, 1000000));
    app.add_option("--frames", o.frames, "run this many frames, then stop; 0..100000000")
        ->check(CLI::Range(0, 100000000));
    app.add_option("--runs", o.runs,
                   "headless: play the run this many times in one process, each with a fresh runtime, a fresh "
                   "data folder (run-1, run-2, ... inside the data directory) and the same seed; 1..1000")
        ->check(CLI::Range(1, 1000));
    app.add_option(
           "--record", o.record,
           "headless or in a window: write the replay of the run's last match to FILE (every match is also kept in the "
           "data directory's replays folder, the last 20)")
        ->option_text("FILE");
    app.add_option("--replay", o.replay,
                   "play the replay FILE: watched in a window (space pauses, 1 2 3 4 for 0.5x 1x 2x 4x) or "
                   "headless; the seed, the saved stage and the matches come from it, and the report is the "
                   "recorded run's")
        ->option_text("FILE")
        ->check(CLI::ExistingFile);
    // The upper bound of nine digits fits in the int that receives the number.
    app.add_option("--watch", o.watch,
                   "in a window: watch the saved match kept as replays/replay-N.tdreplay in the data directory, "
                   "then the menu (the browser's page reloads with it when one is chosen from the menu)")
        ->option_text("N")
        ->check(CLI::Range(1, 999999999));
    app.add_option("--stage", o.stage,
                   "start at this stage of the saved tournament: 0 first turn, 1 quarter, 2 semi final, 3 final "
                   "(stored in the data directory's save)")
        ->option_text("0..3")
        ->check(CLI::Range(0, 3));
    app.add_option("--result", o.result,
                   "end the first match with this result (win or lose) --result-after seconds into its play, "
                   "to look at the result screens")
        ->option_text("win|lose")
        ->check(CLI::IsMember({"win", "lose"}));
    // Validators joined with & must both accept. Range alone would pass a NaN, so kFinite has to
    // stay in the pair here and on the other options measured in seconds.
    app.add_option("--result-after", o.resultAfter, "seconds of play before --result ends the first match (default 12)")
        ->option_text("SECONDS")
        ->check(kFinite & CLI::Range(0.0, 3600.0));
    app.add_option("--report", o.report,
                   "write the JSON report to FILE, or - for standard output; checked for writing before the "
                   "first frame")
        ->option_text("FILE");
    // Existence is not required, unlike for --assets, because a missing data folder is made later.
    app.add_option("--data-dir", o.dataDir,
                   "folder for preferences, analytics events and logs, made when absent (default: the user's "
                   "data folder)")
        ->option_text("DIR")
        ->check(kNotEmpty);
    app.add_option("--assets", o.assets,
                   "root folder of the authored data (default: $TUMBLEDOME_ASSETS, the installed data, next to "
                   "the program, the source tree)")
        ->option_text("DIR")
        ->check(CLI::ExistingDirectory);
    app.add_option("--config", o.config, "tuning configuration file replacing the shipped one")
        ->option_text("FILE")
        ->check(CLI::ExistingFile);
    app.add_option("--arena", o.arena, "arena file replacing the shipped one")
        ->option_text("FILE")
        ->check(CLI::ExistingFile);
    app.add_option("--screenshot", o.screenshot,
                   "render the game (the autopilot plays) and save the frame at --at seconds as a PNG, then exit")
        ->option_text("FILE");
    app.add_option("--at", o.at, "game time of the screenshot in seconds, 0..3600 (default 1)")
        ->option_text("SECONDS")
        ->check(kFinite & CLI::Range(0.0, 3600.0));
    app.add_option("--menu-seconds", o.menuSeconds,
                   "screenshot runs: seconds in the menu before the autopilot plays, 0..3600 (default 3)")
        ->option_text("SECONDS")
        ->check(kFinite & CLI::Range(0.0, 3600.0));
    // The words accepted here are stored as they are in the options, so code that compares them
    // must use the same spelling.
    app.add_option("--moment", o.moment,
                   "screenshot runs: save the frame a moment after the first pass, slam or last seconds after --at")
        ->option_text("MOMENT")
        ->check(CLI::IsMember({"pass", "slam", "last-seconds"}));
    app.add_option("--font", o.font, "TrueType or OpenType font for the interface (default: a system font)")
        ->option_text("FILE")
        ->check(CLI::ExistingFile);
    app.add_flag("--idle", o.idle,
                 "headless and screenshot runs: the autopilot is off and the player's character gets no input");
    app.add_flag("--tester", o.tester, "windowed runs: a corner control opens the configurator of the tuning");
    app.add_flag("--autopilot", o.autopilot,
                 "windowed runs: the autopilot plays match after match through the screens (demos, browser tests)");
    app.add_option("--show", o.show,
                   "screenshot runs: open this view before the capture (pause, settings, tutorial, configurator, "
                   "replays: the saved matches' list; replay: the first match's decisive moment from its result "
                   "screen, --at seconds into it)")
        ->option_text("VIEW")
        ->check(CLI::IsMember({"pause", "settings", "tutorial", "configurator", "replays", "replay"}));
    app.add_option("--lang", o.language,
                   "speak this language for the run, the saved choice and the system's aside: " +
                       Tumbledome::I18n::LanguageCodes())
        ->option_text("CODE")
        ->check(CLI::Validator(
            [](std::string& value) {
                // Spelt as listed, in any case and with "_" for "-" (a locale's pt_BR).
                if (Tumbledome::I18n::FindLanguage(value)) return std::string{};
                return "unknown language " + value + "; the languages are " + Tumbledome::I18n::LanguageCodes();
            },
            ""));
    // Like the seed, this is converted after the parse; when it stays empty, o.size stays unset
    // and the window keeps its default size.
    std::string sizeText;
    app.add_option("--size", sizeText, "window and screenshot size in pixels, WxH with each side 64..8192")
        ->option_text("WxH")
        ->check(CLI::Validator(
            [](std::string& value) {
                // The message takes its limits from the constants, but the help text above spells
                // out 64..8192, so a change of the limits has to touch both.
                return ReadSize(value) ? std::string{}
                                       : "expected WxH with each side " + std::to_string(kMinSizeSide) + ".." +
                                             std::to_string(kMaxSizeSide) + ", got " + value;
            },
            ""));
    // Done before the parse, since CLI11 would read the value instead of refusing it. This refusal
    // therefore wins even when --help is also on the line.
    if (auto refused = SwitchWithValue(argc, argv)) {
        result.exitStatus = 2;
        result.output = *refused;
        return result;
    }
    try {
        // The validators and conversions run inside this call. Help and version requests leave it
        // as exceptions too, so the lines after it run only for a real run.
        app.parse(argc, argv);
        if (!sizeText.empty()) o.size = ReadSize(sizeText);
        // Dereferencing without a test relies on the --seed validator having accepted this same
        // text; removing that validator would make this undefined for bad input.
        if (!seedText.empty()) o.seed = *ReadSeed(seedText);
        // Counts appearances on the command line instead of comparing values, so "--at 1" counts
        // as given although 1 is the default. CLI11 throws for a name that was never registered,
        // and the handlers below do not catch that error, so every flag asked about must be added
        // above.
        const auto given = [&app](std::string_view flag) { return app.count(std::string(flag)) > 0; };
        // The mode check goes first, so a flag that does not fit the run is reported before any
        // conflict with --replay. The returned line is already complete and is not wrapped again.
        if (auto refused = MisplacedFlag(ModeOf(o.headless, o.screenshot.has_value()), given)) {
            result.exitStatus = 2;
            result.output = *refused;
        } else if (o.replay) {
            // A replay is its own seed, save and matches: anything that would change them
            // would play another match than the one recorded.
            for (const char* flag : {"--seed", "--matches", "--frames", "--stage", "--result", "--record", "--idle"}) {
                // Thrown as a CLI11 validation error so that the last handler below gives it the
                // same prefix, ending and status as a parse error. The first conflicting flag in
                // the list is the one named.
                if (app.count(flag) != 0)
                    throw CLI::ValidationError(std::string("--replay takes the seed, the save and the matches from the "
                                                           "replay; leave out ") +
                                               flag);
            }
        } else if (o.record && o.result) {
            // Reached only without --replay, because that branch already refuses both of these
            // flags.
            throw CLI::ValidationError("--record: a match ended by --result is not the player's; leave one out");
        }
    } catch (const CLI::CallForHelp&) {
        // CLI11 derives the help and version requests from ParseError, so their handlers must
        // stand before the general one; otherwise --help would end as an error with status 2.
        result.exitStatus = 0;
        result.output = app.help();
    } catch (const CLI::CallForVersion&) {
        result.exitStatus = 0;
        // Spelt the same as the text given to set_version_flag, with a newline added; keep the two
        // alike.
        result.output = std::string("tumbledome ") + TD_VERSION + "\n";
    } catch (const CLI::ParseError& e) {
        result.exitStatus = 2;
        std::string message = e.what();
        // CLI11 messages may span lines; the contract is one line.
        for (char& c : message) {
            // what() was copied into message first, because the exception's own text cannot be
            // edited.
            if (c == '\n') c = ' ';
        }
        result.output = "tumbledome: " + message + " (see --help)\n";
    }
    return result;
}

} // namespace App
