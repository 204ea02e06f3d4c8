#pragma once
// The level's roster seen from above the match: its contestants as the characters they
// are (every contestant the shipped templates seat is a Character).
#include "match/level/Level.h"

#include <vector>

namespace Tumbledome {

class Character;
class Player;

/// Level::Characters() as characters, in spawn point order (a new list).
std::vector<Character*> CharactersOf(const Level& level);
/// Level::AliveCharacters() as characters.
std::vector<Character*> AliveCharactersOf(const Level& level);
/// A contestant of the roster as the character it is, for walks that build no list.
Character* AsCharacter(Contestant* contestant);
/// The player's controller, or null when none is seated or it is not a Player.
Player* PlayerOf(const Level& level);

} // namespace Tumbledome
