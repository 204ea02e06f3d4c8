/*
 * Plays the player's character by ticking a behaviour tree from Update and turning what its tasks
 * decide into one joystick value. The timed tasks draw their length and aim error in Begin, keep
 * them in a Run on the tree's task between frames, and point the stick through Steer or WriteAxis.
 * Me and Holder look the characters up afresh at each call. The tree file has to be set before the
 * component wakes.
 */
#include "content/headless/Autopilot.h"

#include "arena/props/BallReading.h"
#include "arena/waves/WaveReading.h"
#include "characters/Character.h"
#include "characters/CharacterRoster.h"
#include "characters/controls/Player.h"
#include "content/GameAssets.h"
#include "engine/bt/Task.h"
#include "engine/core/FloatMath.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "match/level/Level.h"
#include "match/manager/GameManager.h"

namespace Content {

const Engine::BT::TaskRegistry<Autopilot>& Autopilot::Tasks() {
    // Scripts point into the registry: it lives for the process, filled once.
    static Engine::BT::TaskRegistry<Autopilot> tasks;
    // Static initialisation runs this list on the first call alone. The names in braces are the
    // script's parameters, in the order of the method's arguments.
    static const bool filled = [] {
        tasks.Bool("IsPlaying", &Autopilot::IsPlaying)
            .Bool("HasBomb", &Autopilot::HasBomb)
            .Bool("IsHolderNear", {"distance"}, &Autopilot::IsHolderNear)
            .Bool("RandomChance", {"chance"}, &Autopilot::RandomChance)
            .Void("ChaseClosest", {"minSeconds", "maxSeconds", "aimError"}, &Autopilot::ChaseClosest)
            .Void("FleeHolder", {"minSeconds", "maxSeconds", "aimError"}, &Autopilot::FleeHolder)
            .Void("Wander", {"minSeconds", "maxSeconds"}, &Autopilot::Wander)
            .Void("LetGo", {"minSeconds", "maxSeconds"}, &Autopilot::LetGo)
            .Bool("IsWaveToRide", {"reach"}, &Autopilot::IsWaveToRide)
            .Void("RideWave", {"maxSeconds"}, &Autopilot::RideWave)
            .Bool("IsBallToPlay", {"reach"}, &Autopilot::IsBallToPlay)
            .Void("PlayBall", {"maxSeconds"}, &Autopilot::PlayBall);
        return true;
    }();
    (void)filled;
    return tasks;
}

// State of one timed task from its start to its end. Wander keeps its goal in `point`; RideWave
// uses only its x, as a flag.
struct Autopilot::Run {
    float elapsed = 0.0f;
    float duration = 0.0f;
    float aimError = 0.0f; ///< degrees, kept for the whole run
    Engine::Vec3 point{0.0f};
};

void Autopilot::Awake() {
    auto& tree = gameObject().AddComponent<Engine::BT::BehaviourTree>();
    // Only Update moves the tree on, so the check for a living player comes before each tick and
    // the draws can be counted around it.
    tree.ManualTicking(true);
    if (!treeFile.empty()) tree.Load(treeFile, Tasks(), *this);
    _tree = &tree;
}

// Only the heading counts, not the distance: a level direction of any length gives a stick of
// length 1. With the camera at yaw 90 and a target along +x, turning by -90 about the up axis
// gives +z, so the stick reads (0, 1), straight ahead.
Engine::Vec2 Autopilot::StickFor(Engine::Vec3 worldDirection, float cameraYawDegrees) {
    Engine::Vec3 d{worldDirection.x, 0.0f, worldDirection.z};
    d = Engine::Normalized(d);
    // The player turns the stick by the camera's yaw; undo that turn.
    const Engine::Vec3 local = Engine::AngleAxis(glm::radians(-cameraYawDegrees), Engine::kUp) * d;
    return {local.x, local.z};
}

void Autopilot::WriteAxis(Engine::Vec2 stick) {
    auto& axis = *GameAssets::Get().joystickAxis;
    if (axis.Value() != stick) axis.Value(stick);
}

void Autopilot::Update() {
    const std::uint64_t drawsBefore = Engine::Random::Draws();
    if (!Tumbledome::GameManager::IsPlaying() || !Me() || !Me()->IsAlive()) {
        // The axis holds its value until the next write, so without this the last steering would
        // outlast the play or the player's life.
        WriteAxis(Engine::Vec2{0.0f});
        if (_tree) _tree->Reset();
    } else if (_tree) {
        _tree->Tick();
    }
    _tickDraws = static_cast<std::uint32_t>(Engine::Random::Draws() - drawsBefore);
}

Tumbledome::Character* Autopilot::Me() const {
    Tumbledome::Player* player = Tumbledome::PlayerOf(Tumbledome::Level::Instance());
    return player ? player->Character() : nullptr;
}

Tumbledome::Character* Autopilot::Holder() const {
    // The kept roster, walked without a copy (nothing here changes it).
    for (Tumbledome::Contestant* c : Tumbledome::Level::Instance().Characters()) {
        if (c->IsAlive() && c->HasBomb()) return Tumbledome::AsCharacter(c);
    }
    return nullptr;
}

bool Autopilot::IsPlaying() const { return Tumbledome::GameManager::IsPlaying(); }
bool Autopilot::HasBomb() const { return Me() && Me()->HasBomb(); }

bool Autopilot::IsHolderNear(float distance) const {
    Tumbledome::Character* holder = Holder();
    return holder && Me() && holder != Me() &&
           glm::distance(holder->Center().Position(), Me()->Center().Position()) <= distance;
}

bool Autopilot::RandomChance(float chance) const { return chance >= Engine::Random::Value(); }

Autopilot::Run& Autopilot::Begin(float minSeconds, float maxSeconds, float aimError) {
    auto& task = Engine::BT::Task::Current();
    Run* run = task.Item().Get<Run>();
    // A starting task gets a new Run even when the item still holds an old one; later ticks reuse
    // it, so length and aim stay fixed. An aimError of 15 draws a lean between -15 and 15 degrees.
    if (task.IsStarting() || !run) {
        run = &task.Item().Emplace<Run>();
        run->duration = Engine::Random::Range(minSeconds, maxSeconds);
        run->aimError = Engine::Random::Range(-aimError, aimError);
    }
    run->elapsed += Engine::Time::DeltaTime();
    return *run;
}

void Autopilot::Finish(Run& run) {
    if (run.elapsed >= run.duration) Engine::BT::Task::Current().Succeed();
}

void Autopilot::Steer(Engine::Vec3 worldDirection, float errorDegrees) {
    const Engine::Vec3 turned = Engine::AngleAxis(glm::radians(errorDegrees), Engine::kUp) * worldDirection;
    const Engine::Camera* camera = Engine::Camera::Main();
    const float yaw = camera ? camera->transform().EulerAngles().y : 0.0f;
    // The squared length is tested, so a direction shorter than about 0.001 centres the stick
    // instead of being normalised.
    WriteAxis(glm::dot(turned, turned) > 1e-6f ? StickFor(turned, yaw) : Engine::Vec2{0.0f});
}

void Autopilot::ChaseClosest(float minSeconds, float maxSeconds, float aimError) {
    Run& run = Begin(minSeconds, maxSeconds, aimError);
    Engine::Transform* nearest = Tumbledome::Level::Instance().GetClosestCharacterPositionTo(*Me());
    if (!nearest) {
        Engine::BT::Task::Current().Fail();
        return;
    }
    Steer(nearest->Position() - Me()->Center().Position(), run.aimError);
    Finish(run);
}

void Autopilot::FleeHolder(float minSeconds, float maxSeconds, float aimError) {
    Run& run = Begin(minSeconds, maxSeconds, aimError);
    Tumbledome::Character* holder = Holder();
    if (!holder || holder == Me()) {
        Engine::BT::Task::Current().Fail();
        return;
    }
    Tumbledome::Level& level = Tumbledome::Level::Instance();
    const Engine::Vec3 here = Me()->Center().Position();
    Engine::Vec3 away = here - holder->Center().Position();
    // Up the ramp is a trap: turn back toward the middle past half the band.
    if (level.RampRadiusNormalizedDistance(here) > 0.5f) away = level.Center().Position() - here;
    Steer(away, run.aimError);
    Finish(run);
}

void Autopilot::Wander(float minSeconds, float maxSeconds) {
    Run& run = Begin(minSeconds, maxSeconds, 0.0f);
    Tumbledome::Level& level = Tumbledome::Level::Instance();
    // Picks the goal on the first tick only: Begin has by then added one frame, so at 0.02 s a
    // frame elapsed is 0.02 on the first tick and 0.04 on the next, which keeps the goal. A swim
    // radius of 10 puts it within 8 of the centre.
    if (Engine::BT::Task::Current().IsStarting() || run.elapsed <= Engine::Time::DeltaTime() + 1e-6f) {
        const Engine::Vec2 p = Engine::Random::InsideUnitCircle() * level.SwimRadius() * 0.8f;
        run.point = level.Center().Position() + Engine::Vec3{p.x, 0.0f, p.y};
    }
    Steer(run.point - Me()->Center().Position(), 0.0f);
    Finish(run);
}

void Autopilot::LetGo(float minSeconds, float maxSeconds) {
    constexpr double kBetweenLetGos = 1.0;
    const double now = Engine::Time::TimeSinceStart();
    // Tested before Begin, so a refused let-go draws nothing. After one that ended at 12.0, a
    // start at 12.6 fails and one at 13.0 goes ahead.
    if (Engine::BT::Task::Current().IsStarting() && now - _letGoEnded < kBetweenLetGos) {
        Engine::BT::Task::Current().Fail();
        return;
    }
    Run& run = Begin(minSeconds, maxSeconds, 0.0f);
    WriteAxis(Engine::Vec2{0.0f});
    // Written on every tick, so it holds the last tick's time even when the tree breaks the task
    // off.
    _letGoEnded = now;
    Finish(run);
}

bool Autopilot::IsWaveToRide(float reach) const {
    return Me() && Tumbledome::WaveReading::WaveToRide(*Me(), reach) != nullptr;
}

void Autopilot::RideWave(float maxSeconds) {
    Run& run = Begin(maxSeconds, maxSeconds, 0.0f);
    Tumbledome::Character* me = Me();
    // The run's point remembers whether the surf began (x = 1).
    if (me->IsSurfing()) run.point.x = 1.0f;
    // Success needs a surf that began and is over; before it begins, not surfing just means
    // waiting.
    if (run.point.x > 0.0f && !me->IsSurfing()) {
        Engine::BT::Task::Current().Succeed();
        return;
    }
    const float ramp = Tumbledome::Level::Instance().RampRadiusNormalizedDistance(me->Center().Position());
    const Tumbledome::RideStep step = Tumbledome::WaveReading::Ride(*me, ramp);
    // The time limit applies only until the surf begins: with 4 seconds, a wait of 4.1 fails, but
    // a surf begun at 3.9 may run on.
    if (step.kind == Tumbledome::RideStep::Kind::None || (run.point.x == 0.0f && run.elapsed > run.duration)) {
        Engine::BT::Task::Current().Fail();
        return;
    }
    if (step.kind == Tumbledome::RideStep::Kind::Coast) {
        WriteAxis(Engine::Vec2{0.0f});
    } else {
        Steer(step.toward - me->Center().Position(), 0.0f);
    }
}

bool Autopilot::IsBallToPlay(float reach) const {
    return Me() && Tumbledome::BallReading::BallToPlay(*Me(), reach) != nullptr;
}

void Autopilot::PlayBall(float maxSeconds) {
    // A ball that rolls farther away than this is given up (the tree picks again).
    constexpr float kGiveUpBeyond = 20.0f;
    Run& run = Begin(maxSeconds, maxSeconds, 0.0f);
    Tumbledome::Character* me = Me();
    // The wide radius decides here, not the reach given to IsBallToPlay, so play need not stop
    // when the ball rolls past that reach.
    const Tumbledome::Ball* ball = Tumbledome::BallReading::BallToPlay(*me, kGiveUpBeyond);
    const Tumbledome::Goal* goal = Tumbledome::BallReading::GoalFor(Tumbledome::BallReading::TeamOf(*me));
    if (!ball || !goal) {
        Engine::BT::Task::Current().Fail();
        return;
    }
    Steer(Tumbledome::BallReading::PlayTarget(*me, *ball, *goal) - me->Center().Position(), 0.0f);
    Finish(run);
}

} // namespace Content
