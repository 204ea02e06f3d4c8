#pragma once
// The game's event whose payload is a character (the leader changed, ...).
//
// The payload is a `Character*`: the character component itself, which the
// foundation layer only knows by name. Raising from a scene object or an engine object
// (`Invoke(g)`, `Invoke(o)`) needs the full Character class where it is called.
#include "foundation/databank/EventT.h"

namespace Tumbledome {
class Character;
}

namespace Tumbledome::Data {

class CharacterEvent : public Kestrelworks::Internal::DataBank::EventT<Character*> {};

} // namespace Tumbledome::Data
