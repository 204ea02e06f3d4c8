/*
 * Keeps the list of characters that take part in a play and answers which is nearest to a point,
 * who holds the bomb and how they rank by distance. BeginPlay takes the list from the level, and a
 * knock-out then marks its entry as out. Nearest goes through a ground grid that Refresh rebuilds
 * when it has gone stale, with a memo of recent answers on top; the other two queries walk the
 * list and read live positions. Until BeginPlay has run, the list is empty and the queries find
 * nobody.
 */
#include "characters/controls/OpponentField.h"

#include "characters/Character.h"
#include "characters/CharacterRoster.h"
#include "engine/core/World.h"
#include "engine/physics/components/Rigidbody.h"
#include "match/level/Level.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tumbledome {

OpponentField& OpponentField::Of(Engine::World& world) {
    // The address of this static serves as the key, so its value does not matter.
    static const char key = 0;
    return world.OwnedInternal<OpponentField>(&key);
}

void OpponentField::BeginPlay(Engine::World& world) {
    const std::uint64_t frame = world.GetClock().frameCount;
    // Several opponents may start play in the same frame; the first call builds the list and the
    // rest return here, which keeps knock-outs already noted.
    if (_world == &world && _startFrame == frame) return;
    if (!_world) {
        // One subscription for the world's life (the field and the event's handlers go
        // together): knock-outs take characters out of play.
        Character::Killed.In(world).Add(Engine::HandlerKey::Tagged(this), [this](Character* c) { OnKilled(c); });
    }
    _world = &world;
    _startFrame = frame;
    // A new play number makes the next Refresh rebuild even within the same frame, since the old
    // grid holds indices into the previous list.
    ++_play;
    _members.clear();
    for (Character* c : Tumbledome::CharactersOf(Level::Instance())) {
        if (c->IsAlive()) _members.push_back(Member{c, true});
    }
    // The size stays a power of two, as MemoOf masks with size - 1, and at least twice the member
    // count to keep collisions few: 10 members give 32 slots.
    std::size_t slots = 16;
    while (slots < 2 * _members.size()) slots *= 2;
    _nearest.assign(slots, NearestMemo{});
}

// Hashes the asker's address to a slot. Two askers can share one, so the caller must compare the
// stored self before using the answer.
OpponentField::NearestMemo& OpponentField::MemoOf(const Character* self) {
    const auto bits = reinterpret_cast<std::uintptr_t>(self) >> 4;
    return _nearest[(bits * 0x9E3779B97F4A7C15ull >> 32) & (_nearest.size() - 1)];
}

void OpponentField::OnKilled(Character* c) {
    for (Member& m : _members) {
        // The entry is flagged rather than erased, because the grid and the memos refer to members
        // by index.
        if (m.character.Get() == c) m.inPlay = false;
    }
}

void OpponentField::Refresh() {
    const std::uint64_t frame = _world ? _world->GetClock().frameCount : 0;
    const std::uint64_t teleports = Engine::Rigidbody::PosesSetInternal();
    // Positions are read once a frame, unless a body's pose was set directly or a new play began
    // since the last build.
    if (_gridFrame == frame && _gridTeleports == teleports && _gridPlay == _play) return;
    _gridFrame = frame;
    _gridTeleports = teleports;
    _gridPlay = _play;
    // Memos carry this build number, so a rebuild outdates them without clearing the table.
    ++_gridBuilds;

    _position.assign(_members.size(), Engine::Vec3{0.0f});
    Engine::Vec2 lo{std::numeric_limits<float>::max()};
    Engine::Vec2 hi{std::numeric_limits<float>::lowest()};
    int placed = 0;
    for (std::size_t i = 0; i < _members.size(); ++i) {
        const Character* c = _members[i].character.Get();
        if (!c || !_members[i].inPlay) continue;
        _position[i] = c->transform().Position();
        lo = glm::min(lo, Engine::Vec2{_position[i].x, _position[i].z});
        hi = glm::max(hi, Engine::Vec2{_position[i].x, _position[i].z});
        ++placed;
    }
    if (placed == 0) {
        // Zero columns is the sign by which Nearest knows there is nobody to search.
        _columns = _rows = 0;
        _cellStart.assign(1, 0);
        _cellMembers.clear();
        return;
    }
    // About two members a cell, never finer than 1 m.
    const Engine::Vec2 extent = glm::max(hi - lo, Engine::Vec2{1e-3f});
    // For example, 4 members spread over 20 by 10 m give sqrt(200 * 2 / 4) = 10 m cells, in 3
    // columns and 2 rows.
    _cell = std::max(1.0f, std::sqrt(extent.x * extent.y * 2.0f / static_cast<float>(placed)));
    _origin = lo;
    _columns = static_cast<int>(extent.x / _cell) + 1;
    _rows = static_cast<int>(extent.y / _cell) + 1;
    const auto cellOf = [&](Engine::Vec3 p) {
        const int x = std::clamp(static_cast<int>((p.x - _origin.x) / _cell), 0, _columns - 1);
        // The origin is a ground point, so its y holds the world z.
        const int z = std::clamp(static_cast<int>((p.z - _origin.y) / _cell), 0, _rows - 1);
        return z * _columns + x;
    };
    // Counting sort by cell keeps the members' order inside each cell.
    _cellStart.assign(static_cast<std::size_t>(_columns * _rows) + 1, 0);
    for (std::size_t i = 0; i < _members.size(); ++i) {
        if (_members[i].character && _members[i].inPlay)
            ++_cellStart[static_cast<std::size_t>(cellOf(_position[i])) + 1];
    }
    // Running totals turn counts into start offsets: cells holding 2, 0 and 1 members go from {0,
    // 2, 0, 1} to {0, 2, 2, 3}, and cell k owns the entries from start k up to start k + 1.
    for (std::size_t k = 1; k < _cellStart.size(); ++k) _cellStart[k] += _cellStart[k - 1];
    _cellMembers.assign(static_cast<std::size_t>(placed), 0);
    std::vector<int>& fill = _cellFill;
    fill.assign(_cellStart.begin(), _cellStart.end() - 1);
    for (std::size_t i = 0; i < _members.size(); ++i) {
        // This test must match the one used for counting, or the offsets would not fit the entries
        // written.
        if (!_members[i].character || !_members[i].inPlay) continue;
        _cellMembers[static_cast<std::size_t>(fill[static_cast<std::size_t>(cellOf(_position[i]))]++)] =
            static_cast<int>(i);
    }
}

// Searches the grid in square rings around the point's cell until no farther cell can hold a
// closer member. Distances use the positions stored by Refresh, and a null self excludes nobody.
Character* OpponentField::Nearest(Engine::Vec3 point, const Character* self) {
    Refresh();
    if (_columns == 0) return nullptr;
    // The same question on the same grid with the same lives has the same answer, unless
    // that answer has gone since (a member gone can only ever drop out of the search).
    const std::uint64_t lives = Character::AliveChangesInternal();
    NearestMemo* memo = _nearest.empty() ? nullptr : &MemoOf(self);
    if (memo && memo->self == self && memo->point == point && memo->grid == _gridBuilds && memo->lives == lives) {
        // A negative index is a remembered "nobody", which saves repeating a fruitless search.
        if (memo->member < 0) return nullptr;
        if (Character* c = _members[static_cast<std::size_t>(memo->member)].character.Get(); c && c->IsAlive())
            return c;
    }
    // A point outside the grid starts from the nearest border cell.
    const int px = std::clamp(static_cast<int>(std::floor((point.x - _origin.x) / _cell)), 0, _columns - 1);
    const int pz = std::clamp(static_cast<int>(std::floor((point.z - _origin.y) / _cell)), 0, _rows - 1);
    Character* best = nullptr;
    int bestIndex = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    const int rings = std::max(_columns, _rows);
    for (int ring = 0; ring <= rings; ++ring) {
        for (int z = pz - ring; z <= pz + ring; ++z) {
            if (z < 0 || z >= _rows) continue;
            const bool edgeRow = z == pz - ring || z == pz + ring;
            // The top and bottom rows of a ring are walked in full, the rows between only at their
            // two ends: for ring 2 the step of 4 visits px - 2 and px + 2.
            for (int x = px - ring; x <= px + ring; x += edgeRow ? 1 : 2 * ring) {
                if (x >= 0 && x < _columns) {
                    const auto cell = static_cast<std::size_t>(z * _columns + x);
                    for (int k = _cellStart[cell]; k < _cellStart[cell + 1]; ++k) {
                        const int i = _cellMembers[static_cast<std::size_t>(k)];
                        Character* c = _members[static_cast<std::size_t>(i)].character.Get();
                        if (!c || c == self || !c->IsAlive()) continue;
                        const float d = glm::distance(_position[static_cast<std::size_t>(i)], point);
                        // Cells are not visited in list order, so equal distances are settled by
                        // index to favour the earlier member.
                        if (d < bestDistance || (d == bestDistance && i < bestIndex)) {
                            best = c;
                            bestIndex = i;
                            bestDistance = d;
                        }
                    }
                }
                if (ring == 0) break;
            }
        }
        // Cells beyond this ring are at least `ring` cells away on the ground.
        if (best && bestDistance < static_cast<float>(ring) * _cell) break;
    }
    if (memo) *memo = NearestMemo{self, point, _gridBuilds, lives, best ? bestIndex : -1};
    return best;
}

Character* OpponentField::BombHolder(Engine::Vec3 point, const Character* self) const {
    Character* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Member& m : _members) {
        Character* c = m.character.Get();
        if (!c || !m.inPlay || c == self || !c->HasBomb()) continue;
        const float d = glm::distance(c->transform().Position(), point);
        // The strict comparison leaves a tie with the earlier member.
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

std::vector<Character*> OpponentField::InPlayByDistance(Engine::Vec3 point, const Character* self) const {
    std::vector<std::pair<float, Character*>> sorted;
    for (const Member& m : _members) {
        Character* c = m.character.Get();
        if (c && m.inPlay && c != self) sorted.emplace_back(glm::distance(c->transform().Position(), point), c);
    }
    // Compares distances alone, and the stable sort keeps list order among equals.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Character*> out;
    for (const auto& [d, c] : sorted) out.push_back(c);
    return out;
}

} // namespace Tumbledome
