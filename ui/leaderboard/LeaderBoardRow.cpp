#include "ui/leaderboard/LeaderBoardRow.h"

#include "characters/Character.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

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
    text->Text(fmt::format("{}. {}", _rank, _characterName));
}

} // namespace Tumbledome::UI
