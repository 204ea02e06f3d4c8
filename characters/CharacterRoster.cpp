/*
 * Presents a level's contestants as characters by casting the pointers of its lists one by one, in
 * the order the level gives them.
 */
#include "characters/CharacterRoster.h"

#include "characters/Character.h"
#include "characters/controls/Player.h"

#include <cassert>

namespace Tumbledome {

Character* AsCharacter(Contestant* contestant) {
    assert(dynamic_cast<Character*>(contestant) && "every seated contestant is a character");
    // The type is checked only in builds with assert enabled, where null fails too; elsewhere the
    // cast is unchecked, so a contestant of another class must not get here.
    return static_cast<Character*>(contestant);
}

namespace {

std::vector<Character*> AsCharacters(const std::vector<Contestant*>& contestants) {
    std::vector<Character*> out;
    out.reserve(contestants.size());
    for (Contestant* c : contestants) out.push_back(AsCharacter(c));
    return out;
}

} // namespace

std::vector<Character*> CharactersOf(const Level& level) { return AsCharacters(level.Characters()); }

std::vector<Character*> AliveCharactersOf(const Level& level) { return AsCharacters(level.AliveCharacters()); }

// Asked every frame by every opponent: Player is final, so this compares a kind number.
Player* PlayerOf(const Level& level) { return Engine::ComponentAs<Player>(level.Player()); }

} // namespace Tumbledome
