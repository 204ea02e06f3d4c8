/*
 * Turns the record of a won match into result figures and commits them. DecideWon notes the stage,
 * has PlayerLines match the player's recorded actions against the scoring table, folds their coins
 * into one sum, then writes that sum and the stage advance through a single preferences batch.
 */
#include "match/outcome/MatchOutcome.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "foundation/persistence/PlayerSave.h"
#include "foundation/persistence/Wallet.h"
#include "match/data/GameData.h"

#include <fmt/format.h>

namespace Tumbledome::Data {

namespace {

std::vector<MatchOutcome::Line> PlayerLines(const GameData& record, const Contestant* player,
                                            const GameScoreActions& actions) {
    std::vector<MatchOutcome::Line> lines;
    for (GameScoreAction action : record.GetCharacterActions(player)) {
        const auto entry = actions.find(action);
        // An action missing from the scoring table gets no row, and since the earned sum runs over
        // the rows, its points are not paid either.
        if (entry == actions.end()) continue;
        MatchOutcome::Line line{action, entry->second.label, entry->second.icon, false,
                                record.GetPoints(player, action)};
        if (entry->second.type == GameScoreActionType::Time) {
            line.timed = true;
            line.seconds = record.GetActionDuration(player, action);
        } else {
            line.count = record.GetActionCount(player, action);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

MatchOutcome MatchOutcome::DecideWon(const GameData* record, const Contestant* player,
                                     const GameScoreActions& actions) {
    MatchOutcome outcome;
    PlayerSave& save = PlayerSave::Instance();
    // Must be read before AdvanceToNextLevel, after which the save gives the next stage, as in the
    // log line below.
    outcome.wonLevel = save.CurrentLevel();
    outcome.wonWorld = save.CurrentWorld();
    // Without a record or a player there are no rows and earned stays 0, yet the stage still
    // advances.
    if (record && player) outcome.lines = PlayerLines(*record, player, actions);
    for (const Line& line : outcome.lines) outcome.earned = Wallet::Credited(outcome.earned, line.coins);

    outcome.walletBefore = Wallet::Coins();
    outcome.walletAfter = outcome.walletBefore;
    try {
        // One transaction: the stage moves and the coins are credited together or not at all,
        // to the total stored at that moment.
        Engine::PreferencesBatch credit;
        // Receives the total the credit was added to, which may differ from the wallet read above:
        // with 120 reported and 30 earned, the outcome shows 120 and 150.
        int creditedTo = outcome.walletBefore;
        Wallet::Credit(credit, outcome.earned, &creditedTo);
        save.AdvanceToNextLevel(std::move(credit));
        outcome.committed = true;
        outcome.walletBefore = creditedTo;
        outcome.walletAfter = Wallet::Credited(creditedTo, outcome.earned);
        Engine::Log::Message(fmt::format("Won {}: on to W{:03}L{:03}, wallet {} + {} = {}",
                                         PlayerSave::GetTournamentPosition(outcome.wonLevel), save.CurrentWorld(),
                                         save.CurrentLevel(), outcome.walletBefore, outcome.earned,
                                         outcome.walletAfter),
                             Engine::LogCategory::Save);
    } catch (const Engine::PreferencesError& e) {
        // Only committed tells a refused write apart here: earned still holds the sum of the rows.
        outcome.walletAfter = outcome.walletBefore;
        Engine::Log::Error(
            fmt::format("The won level could not be saved: {}; the stage and the wallet stay as they were", e.what()),
            Engine::LogCategory::Save);
    }
    return outcome;
}

} // namespace Tumbledome::Data
