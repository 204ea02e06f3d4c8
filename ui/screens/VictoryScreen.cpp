#include "ui/screens/VictoryScreen.h"

#include "characters/Character.h"
#include "characters/CharacterRoster.h"
#include "characters/controls/Player.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "foundation/persistence/PlayerSave.h"
#include "foundation/persistence/Wallet.h"
#include "match/level/Level.h"
#include "match/manager/GameManager.h"
#include "results/CustomLevelResultPanelPlayer.h"
#include "results/CustomizedCounterResultRow.h"
#include "ui/screens/WalletCounter.h"
#include "ui/tournament/TournamentTimeline.h"

#include <fmt/format.h>

namespace Tumbledome::UI {

namespace {

constexpr float kCounterSeconds = 0.5f;

} // namespace

void VictoryScreen::OnPlayStop(bool win) {
    ResultScreen::OnPlayStop(win);
    // Once every handler of this game over has run (the analytics report names the level
    // just won), at the start of the next frame: still well before the count-up.
    if (!win) return;
    _pendingDecision = true;
    StartRoutine(DecideAfterGameOver());
}

Engine::Routine VictoryScreen::DecideAfterGameOver() {
    co_await Engine::NextFrame{};
    _pendingDecision = false;
    DecideVictory();
}

void VictoryScreen::OnLoadLevel() {
    ResultScreen::OnLoadLevel();
    _decided = false;
}

void VictoryScreen::DecideVictory() {
    if (_decided) return;
    _decided = true;
    _resultOver = false;
    Data::PlayerSave& save = Data::PlayerSave::Instance();
    _wonLevel = save.CurrentLevel();
    _wonWorld = save.CurrentWorld();

    // The player's scored actions in the record's order; their points are the coins.
    _lines.clear();
    _earned = 0;
    const Data::GameData* data = GameManager::Instance().GameData();
    Player* player = Tumbledome::PlayerOf(Level::Instance());
    const Character* character = player ? player->Character() : nullptr;
    if (data && character) {
        const auto& actions = GameManager::Instance().Config().gameActions;
        for (Data::GameScoreAction action : data->GetCharacterActions(character)) {
            const auto entry = actions.find(action);
            if (entry == actions.end()) continue;
            ResultLine line{action, entry->second.label, entry->second.icon, false, data->GetPoints(character, action)};
            if (entry->second.type == Data::GameScoreActionType::Time) {
                line.timed = true;
                line.seconds = data->GetActionDuration(character, action);
            } else {
                line.count = data->GetActionCount(character, action);
            }
            _earned = Data::Wallet::Credited(_earned, line.coins);
            _lines.push_back(std::move(line));
        }
    }

    _walletBefore = Data::Wallet::Coins();
    _walletAfter = _walletBefore;
    try {
        // One transaction: the stage moves and the coins are credited together or not at all,
        // to the total stored at that moment.
        Engine::PreferencesBatch credit;
        int creditedTo = _walletBefore;
        Data::Wallet::Credit(credit, _earned, &creditedTo);
        save.AdvanceToNextLevel(std::move(credit));
        _walletBefore = creditedTo;
        _walletAfter = Data::Wallet::Credited(creditedTo, _earned);
        Engine::Log::Message(fmt::format("Won {}: on to W{:03}L{:03}, wallet {} + {} = {}",
                                         Data::PlayerSave::GetTournamentPosition(_wonLevel), save.CurrentWorld(),
                                         save.CurrentLevel(), _walletBefore, _earned, _walletAfter),
                             Engine::LogCategory::Save);
    } catch (const Engine::PreferencesError& e) {
        _walletAfter = _walletBefore;
        Engine::Log::Error(
            fmt::format("The won level could not be saved: {}; the stage and the wallet stay as they were", e.what()),
            Engine::LogCategory::Save);
    }
}

void VictoryScreen::ShowScreen() {
    _resultOver = false;
    if (wallet) wallet->Show(_decided ? _walletBefore : Data::Wallet::Coins());
    ResultScreen::ShowScreen();
}

void VictoryScreen::OnShow() {
    if (!IsVisible()) return; // a show that finished after the screen was left
    StartRoutine(ShowResult());
}

Engine::Routine VictoryScreen::ShowResult() {
    // The show can end before the decision: a show without transition ends at once, inside
    // the state's entry and so before its game over. A frame later that has been seen.
    co_await Engine::NextFrame{};
    if (_pendingDecision) co_await Engine::WaitUntil{[this] { return !_pendingDecision; }};
    DecideVictory(); // a screen shown without a won game over decides now
    if (timeline) timeline->Refresh(true, _wonLevel);
    if (tournamentPosition) tournamentPosition->Refresh(_wonLevel);
    for (Character* c : Tumbledome::AliveCharactersOf(Level::Instance())) c->Dance();
    FillPanel();
    co_await PlayResult();
}

void VictoryScreen::FillPanel() {
    CustomLevelResultPanelPlayer* player = resultPanelPlayer.Get();
    if (!player) return;
    player->Clear();
    for (const ResultLine& line : _lines) {
        if (!line.timed) {
            player->AddCounterRow(line.label, line.icon, line.coins, line.count, kCounterSeconds);
            continue;
        }
        if (auto* row = player->AddRow<CustomizedCounterResultRow>(counterResultRowTemplate, line.label, line.icon,
                                                                   line.coins)) {
            row->Count(line.seconds);
            row->CounterAnimationDuration(kCounterSeconds);
        }
    }
}

Engine::Routine VictoryScreen::PlayResult() {
    CustomLevelResultPanelPlayer* player = resultPanelPlayer.Get();
    if (player) {
        co_await player->Play();
        co_await Engine::WaitSeconds{collectDelay};
        if (wallet) wallet->CountTo(_walletAfter, player->GetTotalLevelResultCoinAnimationDuration());
        co_await player->SendCoinsTo(wallet ? wallet->coinIcon.Get() : nullptr);
    }
    if (wallet) wallet->Show(_walletAfter);
    _resultOver = true;
    RevealContinue();
}

} // namespace Tumbledome::UI
