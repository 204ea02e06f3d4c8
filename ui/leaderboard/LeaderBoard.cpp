/*
 * Ranks the living characters by points and passes the result to the crown, the leader event and
 * the rows. Scored actions and knock-outs set only a pending flag, which LateUpdate turns into one
 * Refresh, while OnEnable refreshes directly. Refresh reads the level's list, compares entries
 * through Before and gives the rows their characters through Fill. The leader and the player's
 * rank are stored there for the accessors.
 */
#include "ui/leaderboard/LeaderBoard.h"

#include "characters/Character.h"
#include "characters/CharacterRoster.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "foundation/databank/CharacterEvent.h"
#include "match/level/Level.h"
#include "match/manager/GameManager.h"
#include "ui/leaderboard/LeaderBoardRow.h"

#include <fmt/format.h>

#include <array>

namespace Tumbledome::UI {

// Whether `a` ranks above `b`: more points, then the player, then the level's order.
bool LeaderBoard::Before(const Ranked& a, const Ranked& b) {
    // Places in the level's list differ, so two entries never tie and the ranking is the same at
    // each refresh.
    if (a.points != b.points) return a.points > b.points;
    if (a.character->IsPlayer() != b.character->IsPlayer()) return a.character->IsPlayer();
    return a.order < b.order;
}

void LeaderBoard::OnAwake() {
    if (rows.size() != kRowCount)
        Engine::Log::Error(fmt::format("Leader board should have 3 rows, {} found", rows.size()),
                           Engine::LogCategory::Game);
    if (!level || !manager)
        Engine::Log::Error("Leader board built without its level and game manager: it ranks nobody",
                           Engine::LogCategory::Game);
}

void LeaderBoard::OnLoadLevel() {
    if (level) {
        for (Contestant* c : level->Characters()) Tumbledome::AsCharacter(c)->HasCrown(false);
    }
    _leader = {};
    if (onLeaderChanged) onLeaderChanged->Invoke(static_cast<Character*>(nullptr));
}

void LeaderBoard::OnEnable() {
    Character::Killed.Add(this, &LeaderBoard::OnCharacterKilled);
    if (content) content->SetActive(true);
    Refresh();
}

void LeaderBoard::OnDisable() {
    Character::Killed.Remove(this, &LeaderBoard::OnCharacterKilled);
    if (content) content->SetActive(false);
    // A request still waiting can be dropped, because OnEnable ranks everyone afresh.
    _refreshPending = false;
}

void LeaderBoard::OnDestroy() {
    Character::Killed.Remove(this, &LeaderBoard::OnCharacterKilled);
    GameEventsBehaviour::OnDestroy();
}

void LeaderBoard::OnGameActionAdded() { _refreshPending = true; }

void LeaderBoard::OnCharacterKilled(Character*) { _refreshPending = true; }

void LeaderBoard::LateUpdate() {
    if (!_refreshPending) return;
    _refreshPending = false;
    Refresh();
}

void LeaderBoard::Refresh() {
    _refreshPending = false;
    if (!level) return;
    // Without a match record everyone has 0 points, so the player leads if alive, and the others
    // follow in the level's order.
    const Data::GameData* data = manager ? manager->GameData() : nullptr;

    // One pass: the crown off everyone, the two best alive and the player's standing.
    std::array<Ranked, 2> best{};
    int bestCount = 0;
    Ranked player{};
    int aheadOfPlayer = 0;
    std::vector<Ranked>& alive = _alive;
    alive.clear();
    const std::vector<Contestant*>& characters = level->Characters();
    for (std::size_t i = 0; i < characters.size(); ++i) {
        Character* c = Tumbledome::AsCharacter(characters[i]);
        // The crown comes off before the alive check, so a knocked-out leader loses it too.
        c->HasCrown(false);
        if (!c->IsAlive()) continue;
        const Ranked r{c, data ? data->GetTotalPoints(c) : 0, i};
        alive.push_back(r);
        if (c->IsPlayer()) player = r;
        // Keeps the two best in order as the list is read: points 5, 9, 7 give {5}, then {9, 5},
        // then {9, 7}, as 7 beats only the second.
        if (bestCount < 2) {
            best[static_cast<std::size_t>(bestCount++)] = r;
            if (bestCount == 2 && Before(best[1], best[0])) std::swap(best[0], best[1]);
        } else if (Before(r, best[1])) {
            best[1] = r;
            if (Before(best[1], best[0])) std::swap(best[0], best[1]);
        }
    }
    // Counted after the loop, since characters read before the player could not yet be compared
    // with it. A player on 5 against 9, 7 and 4 has two ahead and ranks third.
    if (player.character) {
        for (const Ranked& r : alive) {
            if (r.character != player.character && Before(r, player)) ++aheadOfPlayer;
        }
    }

    // With nobody alive the stored leader is emptied and no announcement is made.
    _leader = bestCount > 0 ? Engine::Ref<Character>(best[0].character) : Engine::Ref<Character>();
    if (bestCount > 0) {
        best[0].character->HasCrown(true);
        if (onLeaderChanged) onLeaderChanged->Invoke(best[0].character);
    }
    _playerRank = player.character ? aheadOfPlayer + 1 : 0;

    for (int row = 0; row < 2; ++row)
        Fill(row, row + 1, row < bestCount ? best[static_cast<std::size_t>(row)].character : nullptr);
    // Ranks 1 and 2 already stand in the upper rows and 0 means the player is out, so the third
    // row is hidden for them.
    if (_playerRank > 2) {
        Fill(2, _playerRank, player.character);
    } else if (rows.size() > 2 && rows[2]) {
        rows[2]->gameObject().SetActive(false);
    }
}

void LeaderBoard::Fill(int row, int rank, Character* character) {
    // A wrong row count is only logged in OnAwake, so a missing row is skipped here.
    if (row >= static_cast<int>(rows.size())) return;
    LeaderBoardRow* target = rows[static_cast<std::size_t>(row)].Get();
    if (!target) return;
    target->gameObject().SetActive(character != nullptr);
    if (!character) return;
    target->SetCharacter(*character);
    target->SetRank(rank);
    target->Refresh();
}

} // namespace Tumbledome::UI
