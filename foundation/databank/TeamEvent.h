#pragma once
// The game's event whose payload is a team (a goal was scored, ...).
#include "foundation/databank/EventT.h"
#include "foundation/databank/Team.h"

namespace Tumbledome::Data {

class TeamEvent : public Kestrelworks::Internal::DataBank::EventT<Team> {};

} // namespace Tumbledome::Data
