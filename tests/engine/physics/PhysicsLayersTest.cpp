// Layer names and the collision matrix.
#include "engine/physics/PhysicsLayers.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Pins down the rules of the layer table without a physics world: names map to indices and back,
// lists of names become bit masks, and a matrix says which pairs of layers ignore each other. All
// three share the layer index, which is also the bit position in a mask. Lookups that fail give -1
// or empty text, and callers have to expect both.
TEST(PhysicsLayers, DefaultNamesMapBothWays) {
    const PhysicsLayers layers;
    const char* names[] = {"Default", "Arena", "Floor", "Wave", "Water", "Character", "KnockedOut"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(layers.NameToLayer(names[i]), i);
        EXPECT_EQ(layers.LayerToName(i), names[i]);
    }
    EXPECT_EQ(layers.NameToLayer("Nope"), -1);
    EXPECT_EQ(layers.NameToLayer(""), -1); // unnamed layers are not found by an empty name
    EXPECT_EQ(layers.LayerToName(7), "");
    EXPECT_EQ(layers.LayerToName(32), "");
    EXPECT_EQ(layers.LayerToName(-1), "");
}

TEST(PhysicsLayers, MaskOfNamesLeavesUnknownNamesOut) {
    const PhysicsLayers layers;
    EXPECT_EQ(layers.GetMask({"Arena", "Floor", "Wave"}), LayerBit(1) | LayerBit(2) | LayerBit(3));
    // An unknown name looks up as -1, which must add no bit; Water alone leaves 1 << 4 = 16.
    EXPECT_EQ(layers.GetMask({"Water", "Typo"}), LayerBit(4));
}

TEST(PhysicsLayers, DefaultMatrixSeparatesOnlyTheLivingFromTheKnockedOut) {
    const PhysicsLayers layers;
    // Walks both orders of each pair and the diagonal, so it also shows that layers collide with
    // themselves by default.
    for (int a = 0; a < kLayerCount; ++a) {
        for (int b = 0; b < kLayerCount; ++b) {
            const bool separated = (a == PhysicsLayers::kCharacter && b == PhysicsLayers::kKnockedOut) ||
                                   (a == PhysicsLayers::kKnockedOut && b == PhysicsLayers::kCharacter);
            EXPECT_EQ(layers.GetIgnoreLayerCollision(a, b), separated) << a << " " << b;
        }
    }
}

TEST(PhysicsLayers, IgnoringIsSymmetricAndReversible) {
    PhysicsLayers layers;
    layers.LayerName(20, "Bumper");
    layers.IgnoreLayerCollision(20, PhysicsLayers::kWave);
    EXPECT_TRUE(layers.GetIgnoreLayerCollision(PhysicsLayers::kWave, 20));
    EXPECT_EQ(layers.CollisionMask(20) & LayerBit(PhysicsLayers::kWave), 0u);
    EXPECT_EQ(layers.CollisionMask(PhysicsLayers::kWave) & LayerBit(20), 0u);
    // Undone with the arguments swapped, since either order addresses the same pair.
    layers.IgnoreLayerCollision(PhysicsLayers::kWave, 20, false);
    EXPECT_FALSE(layers.GetIgnoreLayerCollision(20, PhysicsLayers::kWave));
    EXPECT_EQ(layers.NameToLayer("Bumper"), 20);
    layers.IgnoreLayerCollision(31, 31);
    EXPECT_TRUE(layers.GetIgnoreLayerCollision(31, 31));
}

} // namespace
} // namespace Engine
