#include "ui/leaderboard/LeaderBoardRow.h"

#include "characters/Character.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/i18n/Localization.h"

#include <fmt/format.h>

namespace Tumbledome::UI {

void LeaderBoardRow::SetCharacter(const Character& character) {
    IsPlayer(character.IsPlayer());
    // Asked every frame a score moves: the name is copied only when another one comes (a
    // character without a set name has no id and is read each time).
    const int nameId = character.NameId();
    if (nameId < 0 || nameId != _nameId) {
        _nameId = nameId;
        _characterName = character.CharacterName();
        _nameShown = false;
    }
    Refresh();
}

void LeaderBoardRow::SetRank(int rank) {
    _rank = rank;
    Refresh();
}

void LeaderBoardRow::SetCharacterName(const std::string& name) {
    _nameId = -1;
    _characterName = name;
    _nameShown = false;
    Refresh();
}

void LeaderBoardRow::IsPlayer(bool isPlayer) {
    if (_isPlayer != isPlayer) _shownRank = -1; // written again
    _isPlayer = isPlayer;
    Refresh();
    // Asked every frame a score moves: the background is dressed only for a change of side.
    const int side = isPlayer ? 1 : 0;
    if (!background || _dressedAs == side) return;
    _dressedAs = side;
    background->Sprite(isPlayer ? playerBackground : enemyBackground);
    background->Color(isPlayer ? playerColor : enemyColor);
    background->Type(isPlayer ? Engine::ImageType::Simple : Engine::ImageType::Sliced);
}

void LeaderBoardRow::Refresh() {
    if (!text || (_rank == _shownRank && _nameShown)) return;
    _shownRank = _rank;
    _nameShown = true;
    // The player's name is a word of the player's language ("You"); opponents' names stay.
    text->Source([rank = _rank, name = _characterName, player = _isPlayer] {
        return fmt::format("{}. {}", rank, player ? I18n::Localization::Text(name) : name);
    });
}

} // namespace Tumbledome::UI
