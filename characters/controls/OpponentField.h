#pragma once
// What every opponent asks about the others, answered from one structure shared by all of
// them instead of each opponent sorting and scanning everybody:
//   - who is in play: the characters alive when play started, less those knocked out
//     since (a character revived meanwhile stays out until the next play start);
//   - the nearest of them to a point, from a grid of their positions built at most once
//     per frame (again when a body is teleported), so a query looks at a few cells;
//   - the bomb holder among them.
// An opponent asks for its nearest rival several times a frame from the same place (its
// tree's conditions and actions): the answer is kept per asker until the grid is rebuilt
// or anybody's life changes.
// Distances are measured from each character's root, ties go to the earlier character in
// the level's order.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {
class World;
}

namespace Tumbledome {

class Character;

class OpponentField {
public:
    /// The field of `world`'s play, owned by that world (made on first use, gone with
    /// it), re-filled at every play start.
    static OpponentField& Of(Engine::World& world);

    /// Made by the world that owns it (see Of).
    OpponentField() = default;

    /// Takes the characters in play from the level (alive ones); calls after the first
    /// in the same frame of the same world change nothing.
    void BeginPlay(Engine::World& world);
    /// Play start counter: opponents compare it to know the field they joined is current.
    std::uint64_t PlayInternal() const { return _play; }

    /// The nearest living character in play to `point`, leaving `self` out, or null.
    Character* Nearest(Engine::Vec3 point, const Character* self);
    /// The bomb holder in play other than `self` (the nearest one if there are several), or null.
    Character* BombHolder(Engine::Vec3 point, const Character* self) const;
    /// The characters in play but `self`, nearest to `point` first.
    std::vector<Character*> InPlayByDistance(Engine::Vec3 point, const Character* self) const;

private:
    void OnKilled(Character* c);
    /// Rebuilds the grid when positions may have changed since it was built.
    void Refresh();

    struct Member {
        Engine::Ref<Character> character;
        bool inPlay = true;
    };
    std::vector<Member> _members; ///< in the level's order
    Engine::World* _world = nullptr;
    std::uint64_t _startFrame = ~0ull;
    std::uint64_t _play = 0;

    // The grid: members in play bucketed by cell (x, z) over their bounding rectangle.
    std::uint64_t _gridFrame = ~0ull;
    std::uint64_t _gridTeleports = ~0ull;
    std::uint64_t _gridPlay = ~0ull;
    float _cell = 4.0f;
    Engine::Vec2 _origin{0.0f};
    int _columns = 0;
    int _rows = 0;
    std::vector<int> _cellStart;         ///< _columns * _rows + 1 offsets into _cellMembers
    std::vector<int> _cellMembers;       ///< member indexes, ascending within a cell
    std::vector<int> _cellFill;          ///< the counting sort's next slot per cell, kept between refreshes
    std::vector<Engine::Vec3> _position; ///< by member index, as of the grid's build
    std::uint64_t _gridBuilds = 0;       ///< grids built so far

    // Nearest answers, one slot per asker by its address (a clash only costs a search).
    struct NearestMemo {
        const Character* self = nullptr;
        Engine::Vec3 point{0.0f};
        std::uint64_t grid = ~0ull;
        std::uint64_t lives = ~0ull;
        int member = -1; ///< the answer, -1 for none
    };
    std::vector<NearestMemo> _nearest; ///< a power of two in size, made at play start
    NearestMemo& MemoOf(const Character* self);
};

} // namespace Tumbledome
