/*
 * Answers questions about a loaded arena: the bowl's height at a radius, and who starts where.
 * Nothing is cached, so each call reads the current lists.
 */
#include "arena/layout/ArenaLayout.h"

#include <algorithm>

namespace Tumbledome {

float ArenaLayout::HeightAt(float radius) const {
    if (profile.empty()) return 0.0f;
    if (radius <= profile.front().radius) return profile.front().height;
    // Radii strictly increase, so the first point past `radius` bounds its segment.
    const auto next = std::upper_bound(profile.begin(), profile.end(), radius,
                                       [](float r, const ProfilePoint& p) { return r < p.radius; });
    if (next == profile.end()) return profile.back().height;
    const ProfilePoint& b = *next;
    // `next` cannot be the first point, because radii up to the first returned above.
    const ProfilePoint& a = *(next - 1);
    // With points (10, 0) and (20, 5), radius 15 gives t = 0.5 and height 2.5. Strictly increasing
    // radii keep the divisor above zero.
    const float t = (radius - a.radius) / (b.radius - a.radius);
    return a.height + (b.height - a.height) * t;
}

const CharacterSpawnLayout* ArenaLayout::PlayerSpawn() const {
    const auto it = std::find_if(characterSpawns.begin(), characterSpawns.end(),
                                 [](const CharacterSpawnLayout& s) { return s.isPlayer; });
    // The pointer refers into `characterSpawns` and dangles once that vector reallocates.
    return it == characterSpawns.end() ? nullptr : &*it;
}

int ArenaLayout::OpponentCount() const {
    return static_cast<int>(std::count_if(characterSpawns.begin(), characterSpawns.end(),
                                          [](const CharacterSpawnLayout& s) { return !s.isPlayer; }));
}

} // namespace Tumbledome
