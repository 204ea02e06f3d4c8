#include "ui/screens/VictoryScreen.h"

#include "characters/Character.h"
#include "characters/CharacterRoster.h"
#include "foundation/persistence/Wallet.h"
#include "match/level/Level.h"
#include "match/manager/GameManager.h"
#include "results/CustomLevelResultPanelPlayer.h"
#include "results/CustomizedCounterResultRow.h"
#include "ui/screens/WalletCounter.h"
#include "ui/tournament/TournamentTimeline.h"

namespace Tumbledome::UI {

namespace {

constexpr float kCounterSeconds = 0.5f;

} // namespace

void VictoryScreen::ShowScreen() {
    _resultOver = false;
    // Before the match's decision the stored total is the one before the credit.
    const Data::MatchOutcome* decided = GameManager::Instance().Outcome();
    if (wallet) wallet->Show(decided ? decided->walletBefore : Data::Wallet::Coins());
    ResultScreen::ShowScreen();
}

void VictoryScreen::OnShow() {
    if (!IsVisible()) return; // a show that finished after the screen was left
    StartRoutine(ShowResult());
}

Engine::Routine VictoryScreen::ShowResult() {
    // The show can end before the decision: a show without transition ends at once, inside
    // the state's entry and so before its game over, and the match decides a frame after
    // its game over.
    co_await Engine::NextFrame{};
    if (!GameManager::Instance().Outcome())
        co_await Engine::WaitUntil{[] { return GameManager::Instance().Outcome() != nullptr; }};
    _shown = *GameManager::Instance().Outcome();
    if (timeline) timeline->Refresh(true, _shown.wonLevel);
    if (tournamentPosition) tournamentPosition->Refresh(_shown.wonLevel);
    for (Character* c : Tumbledome::AliveCharactersOf(Level::Instance())) c->Dance();
    FillPanel();
    co_await PlayResult();
}

void VictoryScreen::FillPanel() {
    CustomLevelResultPanelPlayer* player = resultPanelPlayer.Get();
    if (!player) return;
    player->Clear();
    for (const Data::MatchOutcome::Line& line : _shown.lines) {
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
        if (wallet) wallet->CountTo(_shown.walletAfter, player->GetTotalLevelResultCoinAnimationDuration());
        co_await player->SendCoinsTo(wallet ? wallet->coinIcon.Get() : nullptr);
    }
    if (wallet) wallet->Show(_shown.walletAfter);
    _resultOver = true;
    RevealContinue();
}

} // namespace Tumbledome::UI
