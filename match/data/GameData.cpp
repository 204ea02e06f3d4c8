/*
 * Records what each contestant did in a match and turns it into points. Recording writes to a map
 * of counts or a map of seconds, then raises the change event. Scoring looks up the table at each
 * use, so an edited table also changes the points of actions already recorded. The queries search
 * with find and add no keys, because the mere presence of a key means the action was performed.
 */
#include "match/data/GameData.h"

#include "foundation/databank/Event.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Tumbledome::Data {

namespace {

// Counts and points saturate at the largest int instead of wrapping round to negative
// coins: no authored table or length of play can make a sum overflow.
int Saturated(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, 0, INT_MAX)); }

} // namespace

GameData::GameData(Kestrelworks::Internal::DataBank::Event* actionAdded, const GameConfig& config)
    : _actionAdded(actionAdded), _config(config) {}

void GameData::RaiseAdded() const {
    if (_actionAdded) _actionAdded->Invoke();
}

// Indexing creates a missing entry at 0, so the first call leaves 1. At INT_MAX the count stays
// put, but the event is still raised.
void GameData::AddAction(const Contestant* subject, GameScoreAction action) {
    int& count = _actionCounts[subject][action];
    if (count < INT_MAX) ++count;
    RaiseAdded();
}

// A duration of 0 still creates the key, so a timed action then counts as performed although it
// earns nothing.
void GameData::IncreaseActionDuration(const Contestant* subject, GameScoreAction action, float duration) {
    _actionDurations[subject][action] += duration;
    RaiseAdded();
}

const GameScoreActionData& GameData::Entry(GameScoreAction action) const {
    auto it = _config.gameActions.find(action);
    if (it == _config.gameActions.end())
        throw std::out_of_range("No scoring entry for game action " + std::string(ToString(action)));
    return it->second;
}

GameScoreActionType GameData::GetActionType(GameScoreAction action) const { return Entry(action).type; }

int GameData::GetActionCount(const Contestant* subject, GameScoreAction action) const {
    auto outer = _actionCounts.find(subject);
    if (outer == _actionCounts.end()) return 0;
    auto inner = outer->second.find(action);
    return inner == outer->second.end() ? 0 : inner->second;
}

float GameData::GetActionDuration(const Contestant* subject, GameScoreAction action) const {
    auto outer = _actionDurations.find(subject);
    if (outer == _actionDurations.end()) return 0.0f;
    auto inner = outer->second.find(action);
    return inner == outer->second.end() ? 0.0f : inner->second;
}

int GameData::GetTimedActionCount(const Contestant* subject, GameScoreAction action) const {
    // With 7.5 seconds recorded and an interval of 2, the quotient 3.75 is floored to 3; the
    // unfinished interval earns nothing until more time is added.
    const double intervals =
        std::floor(static_cast<double>(GetActionDuration(subject, action)) / Entry(action).timeInterval);
    // Also catches a NaN: an interval of 0 in a table built by hand gives no count at all.
    if (!(intervals >= 0.0)) return 0;
    // Converting a double beyond the int range is undefined behaviour, so the limit is tested
    // before the cast.
    return intervals >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(intervals);
}

bool GameData::HasPerformedAction(const Contestant* subject, GameScoreAction action) const {
    const auto type = GetActionType(action);
    if (type == GameScoreActionType::Time) {
        auto outer = _actionDurations.find(subject);
        return outer != _actionDurations.end() && outer->second.count(action) > 0;
    }
    if (type == GameScoreActionType::Count) {
        auto outer = _actionCounts.find(subject);
        return outer != _actionCounts.end() && outer->second.count(action) > 0;
    }
    return false;
}

int GameData::GetPoints(const Contestant* subject, GameScoreAction action) const {
    const GameScoreActionData& entry = Entry(action);
    if (entry.type == GameScoreActionType::Time) {
        // Widening to 64 bits before multiplying keeps the product exact: 3 full intervals at 50
        // points give 150, and INT_MAX times kMaxPoint still fits.
        return Saturated(std::int64_t{GetTimedActionCount(subject, action)} * entry.point);
    }
    if (entry.type == GameScoreActionType::Count) {
        return Saturated(std::int64_t{GetActionCount(subject, action)} * entry.point);
    }
    return 0;
}

int GameData::GetTotalPoints(const Contestant* subject) const {
    // Two actions already saturated at INT_MAX would overflow an int here, so the sum stays in 64
    // bits until the final clamp.
    std::int64_t total = 0;
    if (auto counts = _actionCounts.find(subject); counts != _actionCounts.end()) {
        for (const auto& [action, count] : counts->second) total += GetPoints(subject, action);
    }
    if (auto durations = _actionDurations.find(subject); durations != _actionDurations.end()) {
        for (const auto& [action, seconds] : durations->second) total += GetPoints(subject, action);
    }
    return Saturated(total);
}

// Asks about all five actions, so one missing from the table throws even for a subject with no
// record.
std::vector<GameScoreAction> GameData::GetCharacterActions(const Contestant* subject) const {
    std::vector<GameScoreAction> actions;
    for (GameScoreAction action : kAllGameScoreActions) {
        if (HasPerformedAction(subject, action)) actions.push_back(action);
    }
    return actions;
}

} // namespace Tumbledome::Data
