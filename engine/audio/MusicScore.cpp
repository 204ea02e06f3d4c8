/*
 * Looks up a score's sections and instruments by name and checks that the score can be played as
 * written. Problems goes through the tempo, the arrangement and then each section with its parts,
 * using the two lookups to catch unknown names and PatternProblem to check the text of each bar.
 * It gathers what it finds instead of stopping at the first problem, except that a bar yields at
 * most one.
 */
#include "engine/audio/MusicScore.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {

// The pointer refers into `sections`, so it is good only while that vector is unchanged; with
// duplicate names the first one wins.
const Section* MusicPiece::FindSection(std::string_view sectionName) const {
    auto it = std::find_if(sections.begin(), sections.end(), [&](const Section& s) { return s.name == sectionName; });
    return it == sections.end() ? nullptr : &*it;
}

int MusicPiece::FindInstrument(std::string_view instrumentName) const {
    for (std::size_t i = 0; i < instruments.size(); ++i) {
        if (instruments[i].name == instrumentName) return static_cast<int>(i);
    }
    return -1;
}

namespace {

bool IsStep(char c) { return c != ' ' && c != '|'; }

bool IsScaleStep(char c) { return (c >= '1' && c <= '9') || (c >= 'A' && c <= 'C'); }

bool IsHit(char c) { return c == 'x' || c == 'o'; }

// What is wrong with one bar of a part, or "".
std::string PatternProblem(const std::string& pattern, PartMode mode) {
    const auto steps = std::count_if(pattern.begin(), pattern.end(), IsStep);
    // The count comes first, so a bar of the wrong length is reported for that alone.
    if (steps != 16) return fmt::format("has {} steps instead of 16", steps);
    const bool hits = mode == PartMode::Triad || mode == PartMode::Drum;
    // Starts false for each bar, so a '-' cannot continue a note from the bar before. In "1--.
    // -... .... ...." the '-' after the rest is reported.
    bool sounding = false;
    for (char c : pattern) {
        if (!IsStep(c)) continue;
        if (c == '-' && !sounding) return "holds a note that is not sounding";
        if (c == '.') sounding = false;
        if (c != '.' && c != '-') {
            if (hits ? !IsHit(c) : !IsScaleStep(c))
                return fmt::format("has '{}', which a {} part does not play", c, hits ? "hit" : "melodic");
            sounding = true;
        }
    }
    return {};
}

} // namespace

std::vector<std::string> MusicPiece::Problems() const {
    std::vector<std::string> problems;
    auto add = [&](std::string text) { problems.push_back(fmt::format("music '{}': {}", name, text)); };
    // Written as a negated range so that a NaN tempo is reported too.
    if (!(bpm >= 30.0f && bpm <= 300.0f)) add(fmt::format("tempo {} is outside 30..300", bpm));
    if (passShifts.empty()) add("no pass shifts (0 plays the piece as written)");
    if (arrangement.empty()) add("an empty arrangement");
    // An empty arrangement is reported here as well, since 0 >= 0.
    if (loopFrom >= arrangement.size()) add(fmt::format("loops from {} of {} sections", loopFrom, arrangement.size()));
    for (const std::string& sectionName : arrangement) {
        if (!FindSection(sectionName)) add(fmt::format("the arrangement names an unknown section '{}'", sectionName));
    }
    for (const Section& section : sections) {
        if (section.bars < 1) add(fmt::format("section '{}' has no bars", section.name));
        if (section.chords.empty()) add(fmt::format("section '{}' has no chords", section.name));
        for (int chord : section.chords) {
            if (chord < 1 || chord > 7) add(fmt::format("section '{}' has chord {} (1..7)", section.name, chord));
        }
        for (const Part& part : section.parts) {
            if (FindInstrument(part.instrument) < 0)
                add(fmt::format("section '{}' plays an unknown instrument '{}'", section.name, part.instrument));
            if (part.bars.empty())
                add(fmt::format("section '{}': the {} part has no bars", section.name, part.instrument));
            for (std::size_t bar = 0; bar < part.bars.size(); ++bar) {
                if (std::string problem = PatternProblem(part.bars[bar], part.mode); !problem.empty())
                    add(fmt::format("section '{}': bar {} of the {} part {}", section.name, bar + 1, part.instrument,
                                    problem));
            }
        }
    }
    return problems;
}

} // namespace Engine
