#pragma once
// Remembered answers of the yes-or-no sphere test. Internal to engine/physics.
//
// Characters ask whether they stand on the ground or float in the water several times a
// frame (their own update, their controls, the opponents' trees) with the same centre and
// radius, and nothing in the physics world moves in between. The world's geometry version
// (BulletScene::version) changes with every step and with every object added, removed,
// moved or resized outside one, so an answer kept for the same question at the same
// version is the answer a new search would give.
#include "engine/physics/PhysicsTypes.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace Engine::PhysicsDetail {

class SphereAnswers {
public:
    /// The answer kept for exactly this question at `version`, if any.
    std::optional<bool> Find(std::uint64_t version, Vec3 center, float radius, const QueryFilter& filter) const {
        const Entry& e = entries_[Slot(center, radius, filter)];
        if (e.version != version || e.center != center || e.radius != radius || !(e.filter == filter))
            return std::nullopt;
        return e.answer;
    }
    /// Keeps `answer`, replacing whatever question shared its slot.
    void Keep(std::uint64_t version, Vec3 center, float radius, const QueryFilter& filter, bool answer) {
        entries_[Slot(center, radius, filter)] = Entry{version, center, radius, filter, answer};
    }

private:
    struct Entry {
        std::uint64_t version = ~std::uint64_t{0};
        Vec3 center{0.0f};
        float radius = 0.0f;
        QueryFilter filter{};
        bool answer = false;
    };
    // Enough slots that two questions of 512 characters rarely meet in one.
    static constexpr std::size_t kSlots = 2048;

    static std::size_t Slot(Vec3 center, float radius, const QueryFilter& filter) {
        std::uint32_t bits[5];
        std::memcpy(bits, &center, sizeof(float) * 3);
        std::memcpy(bits + 3, &radius, sizeof(float));
        bits[4] = filter.mask;
        std::uint64_t h = 1469598103934665603ull;
        for (std::uint32_t b : bits) h = (h ^ b) * 1099511628211ull;
        return static_cast<std::size_t>(h ^ (h >> 29)) % kSlots;
    }

    std::array<Entry, kSlots> entries_{};
};

} // namespace Engine::PhysicsDetail
