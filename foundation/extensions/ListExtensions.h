#pragma once
// Helpers over lists: random pick, bounds, sorting by distance or height.
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Tumbledome::Extensions {

struct ListExtensions {
    /// A uniformly random element, or none for an empty sequence.
    template <class T>
    static std::optional<T> PickOne(const std::vector<T>& sequence) {
        if (sequence.empty()) return std::nullopt;
        return sequence[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(sequence.size())))];
    }
    /// Pointer lists give null for an empty sequence.
    template <class T>
    static T* PickOne(const std::vector<T*>& sequence) {
        if (sequence.empty()) return nullptr;
        return sequence[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(sequence.size())))];
    }

    template <class T>
    static bool IsInBounds(const std::vector<T>& sequence, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < sequence.size();
    }

    /// Sorts components (pointers) by ascending distance from the reference's position.
    /// Not stable: equally distant elements may end in any order.
    template <class T>
    static void SortByDistance(std::vector<T*>& list, const Engine::Transform& reference) {
        SortByDistance(list, reference.Position());
    }
    template <class T>
    static void SortByDistance(std::vector<T*>& list, Engine::Vec3 reference) {
        std::sort(list.begin(), list.end(), [&](const T* a, const T* b) {
            return glm::distance(a->transform().Position(), reference) <
                   glm::distance(b->transform().Position(), reference);
        });
    }
    static void SortByDistance(std::vector<Engine::Vec3>& list, Engine::Vec3 reference) {
        std::sort(list.begin(), list.end(), [&](Engine::Vec3 a, Engine::Vec3 b) {
            return glm::distance(a, reference) < glm::distance(b, reference);
        });
    }
    /// Sorts components by ascending world height.
    template <class T>
    static void SortByHeight(std::vector<T*>& list) {
        std::sort(list.begin(), list.end(),
                  [](const T* a, const T* b) { return a->transform().Position().y < b->transform().Position().y; });
    }
};

} // namespace Tumbledome::Extensions
