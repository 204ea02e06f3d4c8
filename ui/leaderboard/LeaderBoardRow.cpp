#include "ui/leaderboard/LeaderBoardRow.h"

#include "characters/Character.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/i18n/Localization.h"

#include <fmt/format.h>

namespace Tumbledome::UI {

void LeaderBoardRow::SetCharacter(const Character& character) {
    IsPlayer(character.IsPlayer());
    _characterName = character.CharacterName();
    Refresh();
}

void LeaderBoardRow::SetRank(int rank) {
    _rank = rank;
    Refresh();
}

void LeaderBoardRow::SetCharacterName(const std::string& name) {
    _characterName = name;
    Refresh();
}

void LeaderBoardRow::IsPlayer(bool isPlayer) {
    if (_isPlayer != isPlayer) _shownRank = -1; // written again
    _isPlayer = isPlayer;
    Refresh();
    if (!background) return;
    // Refreshed every frame a score moves: the name is copied only when it changes.
    if (const std::string& sprite = isPlayer ? playerBackground : enemyBackground; background->Sprite() != sprite)
        background->Sprite(sprite);
    background->Color(isPlayer ? playerColor : enemyColor);
    background->Type(isPlayer ? Engine::ImageType::Simple : Engine::ImageType::Sliced);
}

void LeaderBoardRow::Refresh() {
    if (!text || (_rank == _shownRank && _characterName == _shownName)) return;
    _shownRank = _rank;
    _shownName = _characterName;
    // The player's name is a word of the player's language ("You"); opponents' names stay.
    text->Source([rank = _rank, name = _characterName, player = _isPlayer] {
        return fmt::format("{}. {}", rank, player ? I18n::Localization::Text(name) : name);
    });
}

} // namespace Tumbledome::UI
