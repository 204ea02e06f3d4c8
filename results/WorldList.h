#pragma once
// The authored list of worlds the progression timeline shows (assets/worlds/worlds.json):
// each world a name, a picture (a drawn sprite's name) and a colour. Every world is one
// tournament of four stages, the last (the final) its boss. The saved tournament number
// picks a world, wrapping round the list.
//
//   { "worlds": [ { "name": "Sunny Shore", "picture": "world_sun", "colour": [1, 0.6, 0.2, 1] } ] }
#include "results/ProgressionTimeline.h"

#include <string>
#include <vector>

namespace Tumbledome::Data {

struct WorldList {
    std::vector<Kestrelworks::Internal::Progression::ProgressionTimeline::WorldData> worlds;

    /// Reads `file`; a ContentError names the file and the fault (an empty list included).
    static WorldList LoadFile(const std::string& file);
    static WorldList LoadText(const std::string& file, std::string_view text);

    /// The progression record for a saved tournament and stage (the world wraps round).
    Kestrelworks::Internal::Progression::ProgressionTimeline::ProgressionData Progression(int tournament,
                                                                                          int stage) const;
};

} // namespace Tumbledome::Data
