// How the real game scene dresses its contestants and its arena.
#include "arena/layout/ArenaLayoutLoader.h"
#include "characters/GameFixture.h"
#include "content/CharacterTemplates.h"
#include "content/look/ArenaLook.h"
#include "content/look/CharacterLook.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "ui/hud/BombCountdown.h"

#include <set>
#include <tuple>

namespace {

using Engine::Rgba;

// Alpha is left out, so two colours that differ only in opacity count as the same. The tuple
// brings the ordering std::set needs, and its floats compare exactly: the slightest difference in
// one channel makes a new key.
std::tuple<float, float, float> Key(Rgba c) { return {c.r, c.g, c.b}; }

// Neither the renderer nor its material is checked for null, so both must exist before a test asks
// for the colour.
Rgba BodyColour(const Tumbledome::Character& c) { return c.bodyRenderer->sharedMaterial()->Color(); }

class LookTest : public GameTest::GameFixture {};

TEST_F(LookTest, ThePlayerIsTheOnlyBlueAndEveryOpponentHasItsOwnColour) {
    const Rgba player = BodyColour(PlayerCharacter());
    // Starting with the player's key makes an opponent in the player's colour fail the insert
    // below, just as two matching opponents would.
    std::set<std::tuple<float, float, float>> seen{Key(player)};
    for (Tumbledome::Character* c : Characters()) {
        if (c == &PlayerCharacter()) continue;
        const Rgba body = BodyColour(*c);
        EXPECT_TRUE(seen.insert(Key(body)).second) << c->CharacterName() << " shares a colour";
        // Warm: more red than blue, where the player's figure is mostly blue.
        EXPECT_GT(body.r, body.b) << c->CharacterName();
    }
    EXPECT_GT(player.b, player.r);
    // The player's key plus one per opponent: with four characters, three successful inserts bring
    // the set to four. A repeated colour leaves it short.
    EXPECT_EQ(seen.size(), Characters().size());
}

TEST_F(LookTest, TheHolderCarriesTheBombAndItsSecondsOverItsHeadTurnedToTheCamera) {
    PassiveOpponents();
    StartPlay();
    Step(2);
    Tumbledome::Character& holder = PlayerCharacter();
    ASSERT_TRUE(holder.HasBomb());
    auto* countdown = &CountdownOf(holder);
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(countdown->bomb->ActiveInHierarchy());
    ASSERT_NE(countdown->canvas.Get(), nullptr);
    EXPECT_TRUE(countdown->canvas->Enabled());
    EXPECT_EQ(countdown->canvas->renderMode, Engine::CanvasRenderMode::WorldSpace);
    EXPECT_FALSE(countdown->text->Text().empty());
    EXPECT_GT(countdown->bomb->transform().Position().y, holder.transform().Position().y + Content::kBallRadius);

    // Floating texts lie parallel to the screen wherever the camera looks from.
    const Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Engine::Quat turn = camera->transform().Rotation();
    const Engine::Quat countdownTurn = countdown->transform().Rotation();
    // A quaternion and its negative are the same turn, so the sign of the dot product is dropped.
    // It equals the cosine of half the angle between the two, so 0.999 allows about 5 degrees.
    EXPECT_GT(std::fabs(glm::dot(turn, countdownTurn)), 0.999f);
    Tumbledome::Character& other = Opponent(0);
    EXPECT_FALSE(CountdownOf(other).bomb->ActiveInHierarchy());
    EXPECT_EQ(CountdownOf(other).canvas->Enabled(), false);
    EXPECT_FALSE(other.CharacterName().empty());

    // The countdown follows the bomb: it moves with a hand-over and goes with a knocked-out
    // holder.
    other.HasBomb(true);
    holder.HasBomb(false);
    // No Step runs after the hand-over or the knock-out, so IsShown has to be right as soon as
    // those calls return.
    EXPECT_TRUE(CountdownOf(other).IsShown());
    EXPECT_FALSE(countdown->IsShown());
    other.Kill();
    EXPECT_FALSE(CountdownOf(other).IsShown());
}

TEST(ArenaLook, TheDrawnWaterReachesTheShoreWhereTheRampRisesThroughIt) {
    const Tumbledome::ArenaLayout layout =
        Tumbledome::ArenaLayoutLoader::LoadFile(std::string(TD_SOURCE_DIR) + "/assets/arena/default_arena.json");
    const float shore = Content::ShoreRadius(layout, Content::kDrawnWaterDepth);
    EXPECT_GT(shore, layout.swimRadius);
    EXPECT_LT(shore, layout.rampRadius);
    // Feeds the radius back through the height profile: the ground there must rise above the floor
    // by the water's depth, to within a thousandth.
    EXPECT_NEAR(layout.HeightAt(shore) - layout.FloorHeight(), Content::kDrawnWaterDepth, 1e-3f);
    // Deeper than the bowl: the water fills it to the rim.
    EXPECT_FLOAT_EQ(Content::ShoreRadius(layout, 1000.0f), layout.OuterRadius());
}

} // namespace
