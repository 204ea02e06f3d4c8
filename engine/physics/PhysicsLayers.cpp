/*
 * Keeps a name and a row of collision bits for each of the 32 layers. Name lookups turn text into
 * indices and masks, while edits to the matrix write two mirrored rows, so a reader needs just one
 * of them. The setters assert on an out-of-range index and, where asserts are compiled out, leave
 * the tables untouched.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/core/Log.h"

#include <cassert>

namespace Engine {

namespace {
bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
} // namespace

PhysicsLayers::PhysicsLayers() {
    names_[kDefault] = "Default";
    names_[kArena] = "Arena";
    names_[kFloor] = "Floor";
    names_[kWave] = "Wave";
    names_[kWater] = "Water";
    names_[kCharacter] = "Character";
    names_[kKnockedOut] = "KnockedOut";
    // Must run before the exception below, because filling would set the cleared bits again.
    matrix_.fill(kAllLayers);
    IgnoreLayerCollision(kCharacter, kKnockedOut);
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
    // layer 7 by default.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        // When two layers share a name, the lower index wins.
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
    static const std::string kNone;
    return IsLayer(layer) ? names_[static_cast<std::size_t>(layer)] : kNone;
}

void PhysicsLayers::LayerName(int layer, std::string_view name) {
    assert(IsLayer(layer) && "layer index out of 0..31");
    if (!IsLayer(layer)) return;
    names_[static_cast<std::size_t>(layer)] = std::string(name);
}

LayerMask PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning(fmt::format("No physics layer is named \"{}\"; left out of the mask", name),
                         LogCategory::Physics);
            continue;
        }
        mask |= LayerBit(layer);
    }
    return mask;
}

void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore) {
    assert(IsLayer(a) && IsLayer(b) && "layer index out of 0..31");
    if (!IsLayer(a) || !IsLayer(b)) return;
    auto& rowA = matrix_[static_cast<std::size_t>(a)];
    auto& rowB = matrix_[static_cast<std::size_t>(b)];
    if (ignore) {
        // For layers 5 and 6, row 5 loses bit 6 and row 6 loses bit 5.
        rowA &= ~LayerBit(b);
        rowB &= ~LayerBit(a);
    } else {
        rowA |= LayerBit(b);
        rowB |= LayerBit(a);
    }
}

bool PhysicsLayers::GetIgnoreLayerCollision(int a, int b) const {
    if (!IsLayer(a) || !IsLayer(b)) return true;
    return (matrix_[static_cast<std::size_t>(a)] & LayerBit(b)) == 0;
}

} // namespace Engine
