// The goals arena: a ball that rolls into a goal counts once, a charger smashes the ball
// along its heading, a player steered by the minds' reading of the ball scores for its own
// team, and the goals of each team show in the HUD.
#include "arena/props/Goal.h"

#include "arena/props/Ball.h"
#include "arena/props/BallReading.h"
#include "characters/GameFixture.h"
#include "characters/controls/Enemy.h"
#include "content/GameAssets.h"
#include "content/HazardsBuilder.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/TextLabel.h"

namespace {

using Engine::Vec3;
using Tumbledome::Ball;
using Tumbledome::Goal;
using Tumbledome::Team;

struct Scores {
    std::vector<std::pair<Goal*, Ball*>> seen;
    std::vector<Team> teams; ///< the game's team event
    void On(Goal* g, Ball* b) { seen.emplace_back(g, b); }
    void OnTeam(Team t) { teams.push_back(t); }
};

class GoalsArena : public GameTest::GameFixture {
protected:
    GoalsArena() {
        runtime.reset();
        Content::RuntimeOptions options;
        options.assets = std::filesystem::path(TD_SOURCE_DIR) / "assets";
        options.arena = options.assets / "arena" / "goals.json";
        runtime = std::make_unique<Content::GameRuntime>(options);
        runtime->LoadGame();
        Step(1);
        PassiveOpponents();
        Goal::BallScored.Add(&scores, &Scores::On);
        Content::GameAssets::Get().teamScored->OnInvoked().Add(&scores, &Scores::OnTeam);
        StartPlay();
        // Everyone in a row on the north side, clear of the ball and both goals.
        int i = 0;
        for (Tumbledome::Character* c : Characters())
            Teleport(*c, {-7.0f + 2.0f * static_cast<float>(i++), 0.5f, 7.0f});
    }
    ~GoalsArena() override {
        Goal::BallScored.Remove(&scores, &Scores::On);
        Content::GameAssets::Get().teamScored->OnInvoked().Remove(&scores, &Scores::OnTeam);
    }

    Ball& TheBall() {
        Ball* ball = World().FindObjectOfType<Content::BallRack>()->Balls().front();
        EXPECT_NE(ball, nullptr);
        return *ball;
    }
    Goal& GoalOf(Team team) {
        for (Goal* g : World().FindObjectsOfType<Goal>()) {
            if (g->Team() == team) return *g;
        }
        throw std::runtime_error("no goal");
    }
    // Rolls the ball from in front of the goal's mouth into it.
    void Shoot(Ball& ball, Goal& goal) {
        const Vec3 mouth = goal.transform().Position();
        const Vec3 in = -goal.transform().Forward();
        ball.Body()->Position(mouth - in * 2.5f + Vec3{0.0f, 0.7f, 0.0f});
        ball.Body()->Velocity(in * 8.0f);
        RunSeconds(0.6f);
    }

    Scores scores;
};

TEST_F(GoalsArena, ABallCountsForOneGoalOnlyAndTheHudShowsTheGoalsPerTeam) {
    Ball& ball = TheBall();
    Goal& blue = GoalOf(Team::Team1);
    Goal& orange = GoalOf(Team::Team2);
    Shoot(ball, orange);
    ASSERT_EQ(scores.seen.size(), 1u);
    EXPECT_EQ(scores.seen[0].first, &orange);
    EXPECT_EQ(scores.seen[0].second, &ball);
    EXPECT_TRUE(ball.HasEnteredGoal());
    EXPECT_EQ(scores.teams, std::vector<Team>{Team::Team2}) << "the goal's team event, with its team";
    auto* board = World().FindObjectOfType<Content::GoalScoreboard>();
    EXPECT_EQ(board->Goals(Team::Team2), 1);
    EXPECT_NE(board->label->Text().find("0  :  1"), std::string::npos) << board->label->Text();

    // The same ball again, into the same goal and into the other (before it bursts, 1.5 s
    // after its goal): nothing more.
    Engine::Ref<Ball> spent(ball);
    Shoot(ball, orange);
    ASSERT_TRUE(spent);
    Shoot(ball, blue);
    EXPECT_EQ(scores.seen.size(), 1u);
    EXPECT_EQ(scores.teams.size(), 1u);
    EXPECT_EQ(board->Goals(Team::Team1), 0);

    // Shortly after, the spent ball bursts and a fresh one waits at the middle.
    RunSeconds(1.5f);
    EXPECT_FALSE(spent);
    EXPECT_FALSE(TheBall().HasEnteredGoal());
}

TEST_F(GoalsArena, AChargingCharacterSmashesTheBallAlongItsHeadingAndItsTrailShowsWhileItIsFast) {
    Ball& ball = TheBall();
    ASSERT_TRUE(ball.trail);
    ASSERT_NE(ball.Body(), nullptr);
    Tumbledome::Character& c = Opponent(0);
    const Vec3 at = ball.transform().Position();
    // Away from both goals (a goal would count the ball and blow it up).
    Teleport(c, Vec3{at.x, 0.5f, at.z + 3.0f});
    c.Body().Velocity({0.0f, 0.0f, -17.0f});
    for (int i = 0; i < 30 && !ball.trail->Emitting(); ++i) Step(1);
    ASSERT_TRUE(ball.trail->Emitting());
    const Vec3 v = ball.Body()->Velocity();
    EXPECT_LT(v.z, -Content::kBallSmashForce) << "smashed along the heading, harder than the roll alone";
    RunSeconds(4.0f);
    EXPECT_LE(glm::length(ball.Body()->Velocity()), Manager().Config().ballMinTrailVelocity + 0.5f);
    EXPECT_FALSE(ball.trail->Emitting()) << "off once slow";
}

TEST_F(GoalsArena, EveryContestantsBubbleWearsItsTeamsColour) {
    const Tumbledome::TeamColors colours; // the shipped arena's are the defaults
    for (Tumbledome::Character* c : Characters()) {
        const auto* film = c->bubble->GetComponent<Engine::Renderer>();
        ASSERT_NE(film, nullptr);
        Engine::Rgba wanted = colours.Get(Tumbledome::BallReading::TeamOf(*c));
        wanted.a = Content::TeamBubbles::kBubbleFilm;
        EXPECT_EQ(film->sharedMaterial()->Color(), wanted) << c->CharacterName();
    }
}

TEST_F(GoalsArena, ChargingAtTheBallAsTheMindsDoScoresInTheGoalOfTheChargersTeam) {
    using Tumbledome::BallReading;
    // Team by the level's order: the player Team1, the first opponent Team2, and so on.
    ASSERT_EQ(BallReading::TeamOf(PlayerCharacter()), Team::Team1);
    ASSERT_EQ(BallReading::TeamOf(Opponent(0)), Team::Team2);
    ASSERT_EQ(BallReading::TeamOf(Opponent(1)), Team::Team1);
    for (const int index : {0, 1}) {
        Tumbledome::Character& c = Opponent(index);
        const Team team = BallReading::TeamOf(c);
        SCOPED_TRACE(Tumbledome::ToString(team));
        const Goal& goal = *BallReading::GoalFor(team);
        ASSERT_EQ(goal.Team(), team);
        Ball& ball = TheBall();
        const Vec3 in = -goal.transform().Forward();
        const Vec3 mouth = goal.transform().Position();
        ball.Body()->Position(mouth - in * 5.0f + Vec3{0.0f, 0.7f, 0.0f});
        ball.Body()->Velocity(Vec3{0.0f});
        Step(1);
        // In front of the ball, between it and the goal: the way is round it, never
        // through it toward the wrong side.
        Teleport(c, mouth - in * 3.0f + Vec3{0.0f, 0.5f, 0.0f});
        Step(1);
        ASSERT_EQ(BallReading::BallToPlay(c, 10.0f), &ball);
        EXPECT_LT(glm::dot(BallReading::PlayTarget(c, ball, goal) - ball.transform().Position(), in), 0.0f)
            << "lines up behind the ball";
        // Behind it on the line, charging: straight on through it, into the goal.
        Teleport(c, mouth - in * 11.0f + Vec3{0.0f, 0.5f, 0.0f});
        c.Body().Velocity(in * 17.0f);
        auto* mind = c.GetComponent<Tumbledome::Enemy>();
        ASSERT_NE(mind, nullptr);
        const std::size_t before = scores.seen.size();
        for (int i = 0; i < 3 * 60 && scores.seen.size() == before; ++i) {
            const Vec3 to = BallReading::PlayTarget(c, ball, goal) - c.Center().Position();
            mind->Axis = glm::normalize(Engine::Vec2{to.x, to.z});
            Step(1);
        }
        ASSERT_EQ(scores.seen.size(), before + 1) << "no goal within 3 s";
        EXPECT_EQ(scores.seen.back().first, &goal);
        EXPECT_EQ(scores.teams.back(), team);
        Teleport(c, {-7.0f + 2.0f * static_cast<float>(index), 0.5f, 7.0f});
        RunSeconds(2.0f); // the next ball
    }
}

} // namespace
