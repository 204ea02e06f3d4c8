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
    static const char key = 0;
    return world.OwnedInternal<OpponentField>(&key);
}

void OpponentField::BeginPlay(Engine::World& world) {
    const std::uint64_t frame = world.GetClock().frameCount;
    if (world_ == &world && startFrame_ == frame) return;
    if (!world_) {
        // One subscription for the world's life (the field and the event's handlers go
        // together): knock-outs take characters out of play.
        Character::Killed.In(world).Add(Engine::HandlerKey::Tagged(this), [this](Character* c) { OnKilled(c); });
    }
    world_ = &world;
    startFrame_ = frame;
    ++play_;
    members_.clear();
    for (Character* c : Tumbledome::CharactersOf(Level::Instance())) {
        if (c->IsAlive()) members_.push_back(Member{c, true});
    }
}

void OpponentField::OnKilled(Character* c) {
    for (Member& m : members_) {
        if (m.character.Get() == c) m.inPlay = false;
    }
}

void OpponentField::Refresh() {
    const std::uint64_t frame = world_ ? world_->GetClock().frameCount : 0;
    const std::uint64_t teleports = Engine::Rigidbody::PosesSetInternal();
    if (gridFrame_ == frame && gridTeleports_ == teleports && gridPlay_ == play_) return;
    gridFrame_ = frame;
    gridTeleports_ = teleports;
    gridPlay_ = play_;

    position_.assign(members_.size(), Engine::Vec3{0.0f});
    Engine::Vec2 lo{std::numeric_limits<float>::max()};
    Engine::Vec2 hi{std::numeric_limits<float>::lowest()};
    int placed = 0;
    for (std::size_t i = 0; i < members_.size(); ++i) {
        const Character* c = members_[i].character.Get();
        if (!c || !members_[i].inPlay) continue;
        position_[i] = c->transform().Position();
        lo = glm::min(lo, Engine::Vec2{position_[i].x, position_[i].z});
        hi = glm::max(hi, Engine::Vec2{position_[i].x, position_[i].z});
        ++placed;
    }
    if (placed == 0) {
        columns_ = rows_ = 0;
        cellStart_.assign(1, 0);
        cellMembers_.clear();
        return;
    }
    // About two members a cell, never finer than 1 m.
    const Engine::Vec2 extent = glm::max(hi - lo, Engine::Vec2{1e-3f});
    cell_ = std::max(1.0f, std::sqrt(extent.x * extent.y * 2.0f / static_cast<float>(placed)));
    origin_ = lo;
    columns_ = static_cast<int>(extent.x / cell_) + 1;
    rows_ = static_cast<int>(extent.y / cell_) + 1;
    const auto cellOf = [&](Engine::Vec3 p) {
        const int x = std::clamp(static_cast<int>((p.x - origin_.x) / cell_), 0, columns_ - 1);
        const int z = std::clamp(static_cast<int>((p.z - origin_.y) / cell_), 0, rows_ - 1);
        return z * columns_ + x;
    };
    // Counting sort by cell keeps the members' order inside each cell.
    cellStart_.assign(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (members_[i].character && members_[i].inPlay) ++cellStart_[static_cast<std::size_t>(cellOf(position_[i])) + 1];
    }
    for (std::size_t k = 1; k < cellStart_.size(); ++k) cellStart_[k] += cellStart_[k - 1];
    cellMembers_.assign(static_cast<std::size_t>(placed), 0);
    std::vector<int>& fill = cellFill_;
    fill.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (!members_[i].character || !members_[i].inPlay) continue;
        cellMembers_[static_cast<std::size_t>(fill[static_cast<std::size_t>(cellOf(position_[i]))]++)] =
            static_cast<int>(i);
    }
}

Character* OpponentField::Nearest(Engine::Vec3 point, const Character* self) {
    Refresh();
    if (columns_ == 0) return nullptr;
    const int px = std::clamp(static_cast<int>(std::floor((point.x - origin_.x) / cell_)), 0, columns_ - 1);
    const int pz = std::clamp(static_cast<int>(std::floor((point.z - origin_.y) / cell_)), 0, rows_ - 1);
    Character* best = nullptr;
    int bestIndex = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    const int rings = std::max(columns_, rows_);
    for (int ring = 0; ring <= rings; ++ring) {
        for (int z = pz - ring; z <= pz + ring; ++z) {
            if (z < 0 || z >= rows_) continue;
            const bool edgeRow = z == pz - ring || z == pz + ring;
            for (int x = px - ring; x <= px + ring; x += edgeRow ? 1 : 2 * ring) {
                if (x >= 0 && x < columns_) {
                    const auto cell = static_cast<std::size_t>(z * columns_ + x);
                    for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                        const int i = cellMembers_[static_cast<std::size_t>(k)];
                        Character* c = members_[static_cast<std::size_t>(i)].character.Get();
                        if (!c || c == self || !c->IsAlive()) continue;
                        const float d = glm::distance(position_[static_cast<std::size_t>(i)], point);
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
        if (best && bestDistance < static_cast<float>(ring) * cell_) break;
    }
    return best;
}

Character* OpponentField::BombHolder(Engine::Vec3 point, const Character* self) const {
    Character* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Member& m : members_) {
        Character* c = m.character.Get();
        if (!c || !m.inPlay || c == self || !c->HasBomb()) continue;
        const float d = glm::distance(c->transform().Position(), point);
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

std::vector<Character*> OpponentField::InPlayByDistance(Engine::Vec3 point, const Character* self) const {
    std::vector<std::pair<float, Character*>> sorted;
    for (const Member& m : members_) {
        Character* c = m.character.Get();
        if (c && m.inPlay && c != self) sorted.emplace_back(glm::distance(c->transform().Position(), point), c);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Character*> out;
    for (const auto& [d, c] : sorted) out.push_back(c);
    return out;
}

} // namespace Tumbledome
