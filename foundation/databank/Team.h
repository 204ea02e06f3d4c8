#pragma once
// The two sides of a goal match (bumper-ball arenas score per team).
#include <string>

namespace Tumbledome {

enum class Team : int {
    Team1 = 0,
    Team2 = 1,
};

/// The enumeration name ("Team1", "Team2"); a value outside the enumeration reads as
/// its number, so a bad value still shows up recognisably on screen and in logs.
inline std::string ToString(Team team) {
    switch (team) {
    case Team::Team1:
        return "Team1";
    case Team::Team2:
        return "Team2";
    }
    return std::to_string(static_cast<int>(team));
}

} // namespace Tumbledome
