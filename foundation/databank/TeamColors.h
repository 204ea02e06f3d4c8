#pragma once
// The colour of each team of a goal match, authored as data (an arena's "teamColors"):
// its goals and its contestants' bubbles wear it.
#include "engine/core/Math.h"
#include "foundation/databank/Team.h"

#include <array>
#include <cstddef>

namespace Tumbledome {

class TeamColors {
public:
    /// Blue for Team1, orange for Team2, until the data says otherwise.
    TeamColors() : _colors{Engine::Rgba{0.2f, 0.55f, 1.0f, 1.0f}, Engine::Rgba{1.0f, 0.45f, 0.1f, 1.0f}} {}

    Engine::Rgba Get(Team team) const { return _colors[Slot(team)]; }
    void Set(Team team, Engine::Rgba color) { _colors[Slot(team)] = color; }

private:
    static std::size_t Slot(Team team) { return team == Team::Team2 ? 1 : 0; }
    std::array<Engine::Rgba, 2> _colors;
};

} // namespace Tumbledome
