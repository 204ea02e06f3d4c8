#pragma once
// The three-row leaderboard of the HUD during play: rows 1 and 2 hold the two best alive
// characters by points; row 3 shows only when the player is further down, with the
// player's true rank. The leader wears the crown and is announced on `onLeaderChanged`
// (the camera's lock on the leader listens to it) at every refresh.
//
// Ranking: more points first; on equal points the player before an opponent, opponents
// in the level's order. Knock-outs and scored actions ask for a refresh, which is made
// once per frame (in LateUpdate) however many arrive: a timed action is recorded for
// every character every frame, and ranking on each of them would make a frame of 512
// contestants quadratic. Each refresh is one pass over the alive characters (the two
// best and the player's rank need no full sort).
//
// Lifecycle (default listen modes): enabled, visible and refreshed at every play start;
// disabled and hidden at game over, keeping its rows between rounds. At the level load
// nobody wears the crown and an absent leader is announced.
#include "engine/core/Object.h"
#include "foundation/lifecycle/GameEventsBehaviour.h"

#include <cstddef>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Tumbledome {
class Character;
class GameManager;
class Level;
namespace Data {
class CharacterEvent;
}
} // namespace Tumbledome

namespace Tumbledome::UI {

class LeaderBoardRow;

class LeaderBoard : public Events::GameEventsBehaviour {
public:
    static constexpr int kRowCount = 3;

    Engine::Ref<Engine::SceneObject> content;        ///< the visible board
    std::vector<Engine::Ref<LeaderBoardRow>> rows;   ///< exactly three, top to bottom
    Data::CharacterEvent* onLeaderChanged = nullptr; ///< optional
    Engine::Ref<Level> level;                        ///< the roster ranked
    Engine::Ref<GameManager> manager;                ///< whose match record gives the points

    /// Ranks the alive characters now: crown, announcement and rows.
    void Refresh();
    /// Entry point for the game manager's action-added event: a refresh at this frame's end.
    void OnGameActionAdded();
    /// Handler of Character::Killed while enabled: a refresh at this frame's end.
    void OnCharacterKilled(Character* character);

    /// The player's 1-based rank among the alive characters at the last refresh; 0 when out.
    int PlayerRank() const { return _playerRank; }
    /// The leader at the last refresh, or null.
    Character* Leader() const { return _leader.Get(); }

    void LateUpdate() override;

protected:
    void OnAwake() override;
    void OnLoadLevel() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Ranked {
        Character* character = nullptr;
        int points = 0;
        std::size_t order = 0; ///< place in the level's list: the tie-break between opponents
    };
    static bool Before(const Ranked& a, const Ranked& b);
    void Fill(int row, int rank, Character* character);

    std::vector<Ranked> _alive; ///< Refresh's list of the living, kept to spare a list per refresh

    int _playerRank = 0;
    bool _refreshPending = false;
    Engine::Ref<Character> _leader;
};

} // namespace Tumbledome::UI
