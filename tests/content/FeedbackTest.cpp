// The feedback of the real game scene on its moments: a slam shakes the live view (as the
// setting allows) and slows the game until the player is pushed, a pass bursts and pops,
// the player's own knock-out plays slowed before the defeat screen, and the last seconds
// show on the clock and the banner.
#include "content/look/Feedback.h"

#include "camera/SimpleCameraShake.h"
#include "characters/CharacterRoster.h"
#include "characters/GameFixture.h"
#include "characters/controls/PlayerAim.h"
#include "content/look/BannerCue.h"
#include "content/look/Urgency.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffScreenIndicator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/statemachine/StateMachineManager.h"
#include "match/slowmotion/SlowMotionManager.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Kestrelworks::Internal::Utilities::SimpleCameraShake;
using Tumbledome::Character;

class FeedbackTest : public GameTest::GameFixture {
protected:
    FeedbackTest() {
        PassiveOpponents();
        NoWaves(); // a wave would sweep the holder into someone and hand the bomb on
    }

    // `slammer` comes down onto `victim` in the open.
    void Slam(Character& slammer, Character& victim, Engine::Vec3 at) {
        ParkOthers({&slammer, &victim});
        Teleport(victim, at);
        // The slammer starts 3.5 straight above the victim, and the fall does the rest.
        Teleport(slammer, at + Engine::Vec3{0.0f, 3.5f, 0.0f});
        // The limit of 120 steps ends a fall that misses. The assertion then reports it, but it
        // leaves just this helper, so the calling test carries on.
        for (int i = 0; i < 120 && victim.IsAlive(); ++i) Step();
        ASSERT_FALSE(victim.IsAlive()) << "no slam happened";
    }
    // Gives an empty string while there is no manager, runner or current state, so a comparison
    // fails instead of dereferencing null.
    std::string State() {
        auto* manager = World().FindObjectOfType<Kestrelworks::Internal::GameState::StateMachineManager>();
        auto* runner = manager ? manager->Runner() : nullptr;
        return runner && runner->CurrentState() ? runner->CurrentState()->Name() : std::string{};
    }
    // The physics step at normal speed, read from the manager so that expectations follow the
    // game's own value. A slowed game must step by this times the slow factor.
    static float Normal() { return Tumbledome::SlowMotionManager::Instance().PhysicsScale(); }
};

TEST_F(FeedbackTest, ASlamShakesAsTheSettingSaysAndSlowsTheGameUntilThePlayerIsPushed) {
    StartPlay();
    struct Case {
        int shakeSetting;
        bool shakes;
    };
    // Opponents are used up in twos: the first case takes 0 and 1 at z 2, the second takes 2 and 3
    // at z 8.
    int pair = 0;
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.shakeSetting);
        // Read at the slam, so a change on the settings screen counts at once.
        Engine::Preferences::Current().SetInt(Content::SlamFeedback::kShakeKey, c.shakeSetting);
        Character& victim = Opponent(pair + 1);
        Slam(Opponent(pair), victim, {0.0f, 0.5f, 2.0f + 3.0f * static_cast<float>(pair)});
        // Moved on before the push, so the pusher is an opponent who took no part in this slam:
        // number 2, then number 4. The scene therefore needs at least five opponents.
        pair += 2;
        EXPECT_EQ(SimpleCameraShake::Instance().ElapsedTime() > 0.0f, c.shakes);
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), Content::SlamFeedback::kSlowFactor);
        EXPECT_FLOAT_EQ(Engine::Time::FixedDeltaTime(), Normal() * Content::SlamFeedback::kSlowFactor);
        EXPECT_TRUE(victim.slamEffect->ActiveSelf());
        // A push of the player ends the slow motion at once.
        PlayerCharacter().Push(Engine::Vec3{2.0f, 0.0f, 0.0f}, &Opponent(pair));
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
        EXPECT_FLOAT_EQ(Engine::Time::FixedDeltaTime(), Normal());
        // The shake has to run out here, since the second case expects ElapsedTime to be zero.
        RunSeconds(1.0f);
    }
    // GoogleTest evaluates the message just on failure, when the list has a front to read.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FeedbackTest, ReceivingTheBombBurstsAndPopsTheBubbleWhichSettlesBack) {
    StartPlay();
    Character& receiver = Opponent(0);
    auto* feedback = receiver.GetComponent<Content::CharacterFeedback>();
    ASSERT_NE(feedback, nullptr);
    const Engine::Vec3 rest = receiver.bubble->transform().LocalScale();
    // Taken from the player first, so that two characters do not hold the bomb at once.
    PlayerCharacter().HasBomb(false);
    receiver.HasBomb(true);
    EXPECT_TRUE(feedback->passBurst->ActiveSelf());
    EXPECT_TRUE(feedback->passBurst->GetComponent<Engine::ParticleSystem>()->IsPlaying());
    // Three steps in, the bubble has to be more than 5% above its resting width; a second later it
    // has to be back within 0.0001.
    Step(3);
    EXPECT_GT(receiver.bubble->transform().LocalScale().x, rest.x * 1.05f) << "the bubble pops";
    RunSeconds(1.0f);
    EXPECT_NEAR(receiver.bubble->transform().LocalScale().x, rest.x, 1e-4f) << "and settles at its size";
    EXPECT_EQ(receiver.transform().LocalScale(), Engine::Vec3{receiver.GetScaleFactor(receiver.Size())})
        << "the body itself only grows by the rules";
}

TEST_F(FeedbackTest, ThePlayersKnockOutPlaysSlowedAMomentBeforeTheDefeatScreen) {
    StartPlay();
    PlayerCharacter().Kill();
    Step(2);
    EXPECT_EQ(State(), "Game") << "the knock-out shows first";
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), Tumbledome::GameManager::kKnockOutSlowFactor);
    RunSeconds(Tumbledome::GameManager::kKnockOutShowSeconds * 0.5f);
    EXPECT_EQ(State(), "Game");
    // The second half plus 0.2 s carries the run past the full show time, so by now the defeat
    // screen must be up and the time scale restored.
    RunSeconds(Tumbledome::GameManager::kKnockOutShowSeconds * 0.5f + 0.2f);
    EXPECT_EQ(State(), "Lose");
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(FeedbackTest, TheLastSecondsRedTheClockAndTheBannerSpeaksOnlyWhenItMatters) {
    auto* cue = World().FindObjectOfType<Content::BannerCue>();
    auto* alarm = World().FindObjectOfType<Content::ClockAlarm>();
    ASSERT_NE(cue, nullptr);
    ASSERT_NE(alarm, nullptr);
    StartPlay();
    EXPECT_EQ(cue->Showing(), "PASS THE BOMB!");
    RunSeconds(2.5f);
    EXPECT_EQ(cue->Showing(), "") << "nothing to say: the banner is transparent";
    PlayerCharacter().HasBomb(false);
    Opponent(0).HasBomb(true);
    EXPECT_EQ(cue->Showing(), "PASSED!");
    // The pass message has to be gone before the next hand-over, or the empty banner expected
    // there would still show it.
    RunSeconds(2.0f);
    Opponent(0).HasBomb(false);
    Opponent(1).HasBomb(true);
    EXPECT_EQ(cue->Showing(), "") << "a pass between opponents is no news to the player";
    // The player keeps the bomb from here to the end of the test, which the urgent banner text
    // further down depends on.
    Opponent(1).HasBomb(false);
    PlayerCharacter().HasBomb(true);
    EXPECT_EQ(cue->Showing(), "YOU HAVE THE BOMB!");

    EXPECT_FALSE(alarm->Alarming());
    const auto* seconds = Content::GameAssets::Get().remainingSeconds;
    // Stops as soon as the clock reads 4, or after 2400 steps if it does not get there; the banner
    // text below needs exactly that value.
    for (int i = 0; i < 60 * 40 && seconds->Value() > 4; ++i) Step(1);
    // One more step lets the alarm and the banner react to the new second.
    Step(1);
    EXPECT_TRUE(alarm->Alarming());
    EXPECT_EQ(alarm->value->Color().g, Content::ClockAlarm::kAlarm.g);
    EXPECT_TRUE(alarm->plate->Enabled()) << "the alarm's plate comes up behind the digits";
    EXPECT_EQ(cue->Showing(), "PASS IT ON! 4");
    EXPECT_GT(Content::BombPulseRate(1), Content::BombPulseRate(4));
    EXPECT_GT(Content::BombPulseRate(4), Content::BombPulseRate(Content::BombPulse::kCalmSeconds));
    RunSeconds(5.0f); // the clock runs out with the player holding the bomb
    EXPECT_FALSE(alarm->Alarming());
    EXPECT_NE(alarm->value->Color().g, Content::ClockAlarm::kAlarm.g);
    EXPECT_FALSE(alarm->plate->Enabled());
}

// A colour as a protanope or a deuteranope sees it (Machado, Oliveira and Fernandes'
// simulation at full severity, in linear light), and the contrast of two colours as
// the common contrast ratio of their luminances.
using Matrix = std::array<std::array<float, 3>, 3>;
// Rows give the seen red, green and blue, and columns weigh the true ones. Each row sums to 1
// within rounding, so greys stay as they are.
constexpr Matrix kProtanopia{
    {{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}};
constexpr Matrix kDeuteranopia{
    {{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}};

// Undoes the sRGB curve, applies the matrix and weighs the channels. Alpha is ignored, so a
// translucent colour must go through Over first. Pure red under kProtanopia becomes about (0.152,
// 0.115, 0), a luminance of 0.114 against 0.213 without the matrix.
float Luminance(const Matrix& seen, Engine::Rgba c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    const std::array<float, 3> rgb{linear(c.r), linear(c.g), linear(c.b)};
    std::array<float, 3> out{};
    // The matrices hold negative weights and weights above 1, so saturated colours would leave the
    // 0 to 1 range without the clamp.
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = std::clamp(seen[i][0] * rgb[0] + seen[i][1] * rgb[1] + seen[i][2] * rgb[2], 0.0f, 1.0f);
    return 0.2126f * out[0] + 0.7152f * out[1] + 0.0722f * out[2];
}

// Sorting the luminances makes the order of the arguments irrelevant. The result runs from 1 for
// equal luminances to 21 for 1 against 0 (1.05 / 0.05), and the offset keeps black from dividing
// by zero.
float Contrast(const Matrix& seen, Engine::Rgba a, Engine::Rgba b) {
    const float la = Luminance(seen, a), lb = Luminance(seen, b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Mixes the stored colour values without linearising them, and takes the lower colour as opaque. A
// channel of 0.2 at alpha 0.75 over 0.8 gives 0.15 + 0.2 = 0.35.
Engine::Rgba Over(Engine::Rgba top, Engine::Rgba under) {
    return {top.r * top.a + under.r * (1.0f - top.a), top.g * top.a + under.g * (1.0f - top.a),
            top.b * top.a + under.b * (1.0f - top.a), 1.0f};
}

TEST_F(FeedbackTest, TheAlarmAndTheHoldersArrowStandOutWithoutTellingRedFromGreen) {
    // The sand of the ramp, from the scene as built.
    Engine::Rgba sand{0.0f};
    // There is no early exit: if several renderers use the material, the last one's colour counts.
    // With none, sand keeps its start value and the assertion below stops the test.
    for (const Engine::MeshRenderer* renderer : World().FindObjectsOfType<Engine::MeshRenderer>(true)) {
        if (renderer->sharedMaterial() && renderer->sharedMaterial()->Name() == "Sand")
            sand = renderer->sharedMaterial()->Color();
    }
    ASSERT_GT(sand.a, 0.0f) << "no sand in the arena";
    // Blended before measuring, because Contrast looks at neither colour's alpha.
    const Engine::Rgba plate = Over(Content::ClockAlarm::kPlate, sand);
    for (const Matrix* seen : {&kProtanopia, &kDeuteranopia}) {
        EXPECT_GE(Contrast(*seen, Content::ClockAlarm::kAlarm, plate), 4.5f) << "the digits on their plate";
        EXPECT_GE(Contrast(*seen, plate, sand), 3.0f) << "the plate on the sand";
    }

    // The holder's arrow is told apart by its shape: doubled and outlined.
    StartPlay();
    Character& holder = Opponent(0);
    PlayerCharacter().HasBomb(false);
    holder.HasBomb(true);
    ASSERT_TRUE(holder.target);
    EXPECT_TRUE(holder.target->emphasised);
    EXPECT_FALSE(Opponent(1).target->emphasised);
    // Taken away without a new holder, so the mark has to react to the bomb leaving, not to
    // somebody else receiving it.
    holder.HasBomb(false);
    EXPECT_FALSE(holder.target->emphasised);
}

TEST_F(FeedbackTest, TheAimArrowShowsWhereThePlayerSteersOnlyWhileSteering) {
    StartPlay();
    auto* aim = PlayerCharacter().GetComponentInChildren<Tumbledome::PlayerAim>(true);
    ASSERT_NE(aim, nullptr);
    EXPECT_FALSE(aim->Enabled());
    auto* axis = Content::GameAssets::Get().joystickAxis;
    // Writes the shared axis value directly, so the test needs no touch on a joystick.
    axis->Value({1.0f, 0.0f});
    Step(2);
    ASSERT_TRUE(aim->Enabled());
    EXPECT_TRUE(aim->arrow->ActiveSelf());
    const Engine::Vec3 along = aim->line->GetPosition(1) - aim->line->GetPosition(0);
    const Engine::Vec2 steer = Tumbledome::PlayerOf(Tumbledome::Level::Instance())->Axis;
    // Compares directions on the ground, the line's x and z against the steering's x and y; 0.99
    // allows about 8 degrees. Measuring against the player's Axis keeps the check independent of
    // how the stick value is mapped to it.
    EXPECT_GT(glm::dot(glm::normalize(Engine::Vec2{along.x, along.z}), glm::normalize(steer)), 0.99f);
    EXPECT_GT(aim->arrow->transform().Position().y, PlayerCharacter().GroundPosition().y) << "above the water";
    axis->Value({0.0f, 0.0f});
    Step(2);
    EXPECT_FALSE(aim->Enabled());
    EXPECT_FALSE(aim->arrow->ActiveSelf());
}

} // namespace
