#pragma once
// One row of the in-play leaderboard: "{rank}. {name}" over a background that tells the
// player's row from an opponent's (its own picture, tint and drawing mode).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>

namespace Engine {
class Image;
class TextLabel;
} // namespace Engine

namespace Tumbledome {
class Character;
}

namespace Tumbledome::UI {

class LeaderBoardRow : public Engine::Component {
public:
    Engine::Ref<Engine::TextLabel> text;
    Engine::Ref<Engine::Image> background;
    std::string enemyBackground;
    std::string playerBackground;
    Engine::Rgba enemyColor{0.07f, 0.08f, 0.13f, 0.78f};
    Engine::Rgba playerColor{0.16f, 0.42f, 0.92f, 0.92f};

    /// Takes the character's name and whether it is the player's.
    void SetCharacter(const Character& character);
    void SetRank(int rank);
    void SetCharacterName(const std::string& name);
    void IsPlayer(bool isPlayer);
    /// text = "{rank}. {name}".
    void Refresh();

    int Rank() const { return _rank; }
    const std::string& CharacterName() const { return _characterName; }

private:
    std::string _characterName;
    int _nameId = -1; ///< the id of the character's name taken (Character::NameId), -1 for none
    bool _isPlayer = false;
    int _rank = 0;
    // What the text and background show now: the board refreshes every frame a score moves.
    bool _nameShown = false;
    int _shownRank = -1;
    int _dressedAs = -1; ///< the background's side: 1 the player's, 0 an opponent's, -1 not yet
};

} // namespace Tumbledome::UI
