#include "characters/controls/Enemy.h"

#include "characters/Character.h"
#include "characters/CharacterRoster.h"
#include "characters/controls/OpponentField.h"
#include "characters/controls/Player.h"
#include "characters/names/NameGenerator.h"
#include "engine/bt/BehaviourTree.h"
#include "engine/core/FloatMath.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "foundation/persistence/PlayerSave.h"
#include "foundation/tween/VectorExtensions.h"
#include "match/level/Level.h"
#include "match/manager/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tumbledome {

namespace {

using Kestrelworks::Internal::Utilities::VectorExtensions;

/// Within this distance of its point, a swimmer has arrived.
constexpr float kSwimArrivalDistance = 2.0f;
/// The turn, either way, given to a flee that is sent back toward the centre, so that
/// several fleeing opponents do not all come down the ramp on the same line.
constexpr float kComeBackSpreadDegrees = 10.0f;
/// Ramp position from which a flee that is too slow to climb turns back.
constexpr float kSlowComeBackRampPosition = 0.5f;

} // namespace

// --- task registration ----------------------------------------------------------------

const Engine::BT::TaskRegistry<Enemy>& Enemy::Tasks() {
    static Engine::BT::TaskRegistry<Enemy> tasks;
    static const bool registered = [] {
        const std::vector<std::string> bounds{"minDuration", "maxDuration"};
        tasks.Bool("IsGameStarted", &Enemy::IsGameStarted)
            .Bool("IsAlive", &Enemy::IsAlive)
            .Bool("IsSwimming", &Enemy::IsSwimming)
            .Bool("HasBomb", &Enemy::HasBomb)
            .Bool("IsCharging", &Enemy::IsCharging)
            .Bool("RandomChance", {"chance"}, &Enemy::RandomChance)
            .Bool("IsCloseToEnemy", &Enemy::IsCloseToEnemy)
            .Bool("IsCloseToBombOwner", &Enemy::IsCloseToBombOwner)
            .Void("FleeClosestEnemyForSeconds", bounds, &Enemy::FleeClosestEnemyForSeconds)
            .Void("FleeBombOwnerForSeconds", bounds, &Enemy::FleeBombOwnerForSeconds)
            .Void("MoveTowardsClosestEnemyForSeconds", bounds, &Enemy::MoveTowardsClosestEnemyForSeconds)
            .Void("MoveTowardsRandomEnemyForSeconds", bounds, &Enemy::MoveTowardsRandomEnemyForSeconds)
            .Void("MoveTowardsRandomSwimPosition", &Enemy::MoveTowardsRandomSwimPosition)
            .Bool("IsWaveToRide", {"reach"}, &Enemy::IsWaveToRide)
            .Void("RideWave", {"maxDuration"}, &Enemy::RideWave)
            .Bool("IsBallToPlay", {"reach"}, &Enemy::IsBallToPlay)
            .Void("PlayBall", {"maxDuration"}, &Enemy::PlayBall);
        return true;
    }();
    (void)registered;
    return tasks;
}

void Enemy::ReportWrongTaskItem(Engine::BT::Task& task, const std::string& expected) {
    Engine::Log::Error(fmt::format("task \"{}\" found a {} in its item slot where it keeps a {}; it starts with a "
                                   "new one",
                                   task.TaskName(), task.Item().TypeName(), expected),
                       Engine::LogCategory::Ai);
}

// --- lifecycle ------------------------------------------------------------------------

void Enemy::OnAwake() {
    CharacterControls::OnAwake();
    if (nameGenerator && character) {
        _name = nameGenerator->Take();
        character->CharacterName(_name);
    }
    _behaviour = GetComponent<Engine::BT::BehaviourTree>();
    if (_behaviour) {
        _behaviour->ManualTicking(true);
        _behaviour->Enabled(false);
    }
    if (agent) {
        agent->updatePosition = false;
        agent->updateRotation = false;
        agent->Enabled(false);
    }
    _fleeTarget = Engine::Ref<Engine::SceneObject>(gameObject().GetWorld().CreateObject("FleeTarget", &transform()));
}

void Enemy::OnPlayStart() {
    CharacterControls::OnPlayStart();
    if (_behaviour) _behaviour->Enabled(true);
    if (agent) agent->Enabled(true);
    // The first opponent to start fills the shared field for everybody.
    _field = &OpponentField::Of(gameObject().GetWorld());
    _field->BeginPlay(gameObject().GetWorld());
    _inPlay = true;
}

void Enemy::OnPlayStop(bool win) {
    CharacterControls::OnPlayStop(win);
    if (_behaviour) _behaviour->Enabled(false);
    if (agent) agent->Enabled(false);
    _inPlay = false;
}

void Enemy::OnDestroy() {
    CharacterControls::OnDestroy();
    if (nameGenerator && !_name.empty()) nameGenerator->Release(_name);
}

void Enemy::OnMenuEnter() {
    if (agent) agent->Enabled(false);
}

void Enemy::Update() {
    Tumbledome::Character* c = character.Get();
    // Steering first, with the axis the previous tick left. A pushed or bumped body is
    // left to fly: the base step would brake it dead on the ground (its zero move), and
    // the tree, which keeps choosing an axis meanwhile, would have it braked again on
    // every frame of the push.
    SharpenToStage();
    if (!c || (!c->IsPushed() && !c->IsBumped())) UpdateControls();
    if (_behaviour && _behaviour->Enabled() && tuning->iaAlive) _behaviour->Tick();
    if (c) GetUnstuck(*c);
    if (!c || c->IsBumped()) return;
    if (agent) agent->NextPosition(VectorExtensions::Flat(c->Center().Position()));
    if (!GameManager::IsPlaying()) Axis = _wantedAxis = Engine::Vec2{0.0f};
}

void Enemy::GetUnstuck(const Tumbledome::Character& c) {
    // Slower than this while steering at least this hard counts as stuck; this long stuck
    // starts the way out, which lasts this long.
    constexpr float kStuckSpeed = 0.5f;
    constexpr float kSteering = 0.5f;
    constexpr float kStuckAfter = 1.5f;
    constexpr float kWayOut = 1.0f;
    const float dt = Engine::Time::DeltaTime();
    if (!GameManager::IsPlaying() || !c.IsAlive() || !tuning->iaAlive) {
        _stuckSeconds = _unstickSeconds = 0.0f;
        return;
    }
    if (_unstickSeconds > 0.0f) {
        _unstickSeconds -= dt;
        _wantedAxis = _wayOut;
        return;
    }
    const bool stuck = glm::length(_wantedAxis) >= kSteering && glm::length(c.Velocity()) < kStuckSpeed;
    _stuckSeconds = stuck ? _stuckSeconds + dt : 0.0f;
    if (_stuckSeconds < kStuckAfter) return;
    // Toward the middle but well to one side, the side changing every time: what blocks
    // the way is most often between the body and the middle (a goal's back wall).
    const Engine::Vec3 home = Level::Instance().Center().Position() - c.Center().Position();
    const Engine::Vec2 in = glm::length(Engine::Vec2{home.x, home.z}) > 1e-3f
                                ? glm::normalize(Engine::Vec2{home.x, home.z})
                                : Engine::Vec2{1.0f, 0.0f};
    _unstickLeft = !_unstickLeft;
    const float turn = glm::radians(_unstickLeft ? 70.0f : -70.0f);
    _wayOut = {in.x * Engine::Cos(turn) - in.y * Engine::Sin(turn),
               in.x * Engine::Sin(turn) + in.y * Engine::Cos(turn)};
    _stuckSeconds = 0.0f;
    _unstickSeconds = kWayOut;
}

int Enemy::Stage() { return Data::PlayerSave::Instance().CurrentLevel(); }

float Enemy::AlertDistance() const { return GameConfig::ForStage(tuning->opponentAlertDistance, Stage()); }

void Enemy::SharpenToStage() {
    const GameConfig& config = *tuning;
    const int stage = Stage();
    // A slow mind: the steering follows each decision with a lag instead of at once.
    forceScale = GameConfig::ForStage(config.opponentSpeedFactor, stage);
    const float lag = GameConfig::ForStage(config.opponentReactionSeconds, stage);
    const float dt = Engine::Time::DeltaTime();
    // With the mind switched off the steering stays where it was.
    if (config.iaAlive) Axis = lag > 0.0f ? Axis + (_wantedAxis - Axis) * std::min(1.0f, dt / lag) : _wantedAxis;
    // A loose aim: an error of the heading, drawn anew every second (no draw when none is
    // wanted, so the random sequence of a sharp stage is that of no error at all).
    const float error = GameConfig::ForStage(config.opponentAimErrorDegrees, stage);
    if (error <= 0.0f) {
        _aimError = 0.0f;
        return;
    }
    _aimErrorSeconds -= dt;
    if (_aimErrorSeconds <= 0.0f) {
        _aimError = glm::radians(Engine::Random::Range(-error, error));
        _aimErrorSeconds = 1.0f;
    }
}

// --- conditions -----------------------------------------------------------------------

bool Enemy::IsGameStarted() { return GameManager::IsPlaying(); }

bool Enemy::IsAlive() { return character && character->IsAlive(); }

bool Enemy::IsSwimming() { return character && character->IsSwimming(); }

bool Enemy::HasBomb() { return character && character->HasBomb(); }

bool Enemy::IsCharging() { return character && character->IsCharging(); }

bool Enemy::RandomChance(float chance) { return chance >= Engine::Random::Value(); }

bool Enemy::IsCloseToEnemy() {
    Tumbledome::Character* e = GetClosestEnemy();
    return e && character && glm::distance(e->Center().Position(), character->Center().Position()) <= AlertDistance();
}

bool Enemy::IsCloseToBombOwner() {
    // Only the closest enemy counts: a farther bomb holder is not this opponent's worry.
    Tumbledome::Character* e = GetClosestEnemy();
    return e && character && e->HasBomb() &&
           glm::distance(e->Center().Position(), character->Center().Position()) <= AlertDistance();
}

// --- actions --------------------------------------------------------------------------

void Enemy::MoveTowardsTargetForSeconds(Engine::SceneObject* target, float duration) {
    Engine::BT::Task& task = Engine::BT::Task::Current();
    MoveTowardsTargetData& data = GetTaskInfo<MoveTowardsTargetData>(task.IsStarting());
    const float dt = Engine::Time::DeltaTime();
    if (task.IsStarting()) {
        data.Target = target;
        data.ElapsedTime -= dt; // so that it reads 0 on the first tick
    }
    data.ElapsedTime += dt;
    if (!IsAgentEnabled() || !data.Target) {
        task.Fail();
        return;
    }
    SetAxisTowardsPosition(data.Target->transform().Position());
    if (Engine::BT::Task::IsInspected()) task.DebugFormat("{:.2f}", std::max(duration - data.ElapsedTime, 0.0f));
    if (data.ElapsedTime >= duration) {
        task.DebugInfo("0.000");
        task.Succeed();
    }
}

void Enemy::FleeForSeconds(Tumbledome::Character* from, float minDuration, float maxDuration) {
    Tumbledome::Character* self = character.Get();
    if (!from || !self) {
        Engine::BT::Task::Current().Fail();
        return;
    }
    const Engine::Vec3 centre = self->Center().Position();
    Engine::Vec3 direction =
        Engine::Normalized(VectorExtensions::Flat(centre) - VectorExtensions::Flat(from->Center().Position()));
    // Come back toward the middle rather than flee over the rim, or up a ramp too slowly
    // to make it. In water the ramp position is 0, so the water test is only needed once
    // the ramp test has passed.
    const float ramp = RampNormalizedPosition();
    const bool tooHigh = ramp >= tuning->iaRampNormalizedDistanceToComeBack;
    const bool tooSlow = ramp >= kSlowComeBackRampPosition && IsTooSlowToTakeRamp();
    if ((tooHigh || tooSlow) && !self->IsInWater()) {
        Engine::Vec3 home = Engine::Normalized(Level::Instance().Center().Position() - centre);
        home.y = 0.0f;
        const float turn = Engine::Random::Range(-kComeBackSpreadDegrees, kComeBackSpreadDegrees);
        direction = Engine::AngleAxis(glm::radians(turn), Engine::kUp) * home;
    }
    if (Engine::SceneObject* target = _fleeTarget.Get())
        target->transform().Position(VectorExtensions::Flat(centre) + direction);
    MoveTowardsTargetForSeconds(_fleeTarget.Get(), Engine::Random::Range(minDuration, maxDuration));
}

void Enemy::FleeClosestEnemyForSeconds(float minDuration, float maxDuration) {
    FleeForSeconds(GetClosestEnemy(), minDuration, maxDuration);
}

void Enemy::FleeBombOwnerForSeconds(float minDuration, float maxDuration) {
    FleeForSeconds(GetBombOwner(), minDuration, maxDuration);
}

void Enemy::MoveTowardsClosestEnemyForSeconds(float minDuration, float maxDuration) {
    Tumbledome::Character* e = GetClosestEnemy();
    if (!e) {
        Engine::BT::Task::Current().Fail();
        return;
    }
    MoveTowardsTargetForSeconds(&e->gameObject(), Engine::Random::Range(minDuration, maxDuration));
}

void Enemy::MoveTowardsRandomEnemyForSeconds(float minDuration, float maxDuration) {
    // Asked by every opponent starting a chase: the roster is walked as it is kept.
    const std::vector<Tumbledome::Contestant*>& everyone = Level::Instance().Characters();
    if (everyone.empty()) {
        Engine::BT::Task::Current().Fail();
        return;
    }
    const int pick = Engine::Random::Range(0, static_cast<int>(everyone.size()));
    Tumbledome::Character* e = Tumbledome::AsCharacter(everyone[static_cast<std::size_t>(pick)]);
    MoveTowardsTargetForSeconds(&e->gameObject(), Engine::Random::Range(minDuration, maxDuration));
}

void Enemy::MoveTowardsRandomSwimPosition() {
    Engine::BT::Task& task = Engine::BT::Task::Current();
    MoveTowardsTargetData& data = GetTaskInfo<MoveTowardsTargetData>(task.IsStarting());
    if (task.IsStarting()) {
        data.Goal = GetRandomSwimPosition();
        data.Target = _fleeTarget;
    }
    Tumbledome::Character* self = character.Get();
    if (!IsAgentEnabled() || !data.Target || !self) {
        task.Fail();
        return;
    }
    // The helper rides on the swimmer: left alone it would move off with it and never
    // be reached.
    data.Target->transform().Position(data.Goal);
    const Engine::Vec3 centre = self->Center().Position();
    Engine::Vec3 goal = data.Target->transform().Position();
    SetAxisTowardsPosition(goal);
    goal.y = centre.y;
    const float distance = glm::distance(centre, goal);
    if (Engine::BT::Task::IsInspected()) task.DebugFormat("{:.2f}", distance);
    if (distance <= kSwimArrivalDistance) task.Succeed();
}

// --- steering and queries ---------------------------------------------------------------

bool Enemy::IsAgentEnabled() const { return agent && agent->Enabled(); }

void Enemy::SetAxisTowardsPosition(Engine::Vec3 position) {
    Tumbledome::Character* self = character.Get();
    if (!self) return;
    const Engine::Vec3 d =
        Engine::Normalized(VectorExtensions::Flat(position) - VectorExtensions::Flat(self->Center().Position()));
    // The signed angle from +x, counter-clockwise positive; 0 for a point straight above
    // or below, which steers along +x.
    const float angle = ((d.x == 0.0f && d.z == 0.0f) ? 0.0f : Engine::Atan2(d.z, d.x)) + _aimError;
    _wantedAxis = Engine::Vec2{Engine::Cos(angle), Engine::Sin(angle)};
    // Without a lag the decision steers at once (the next frame), as it always did.
    if (GameConfig::ForStage(tuning->opponentReactionSeconds, Stage()) <= 0.0f) Axis = _wantedAxis;
}

Tumbledome::Character* Enemy::GetClosestEnemy() {
    Tumbledome::Character* self = character.Get();
    if (!self || !_inPlay) return nullptr;
    const Engine::Vec3 centre = self->Center().Position();
    Tumbledome::Character* nearest = _field->Nearest(centre, self);
    // Later stages single the player out: the player counts as nearer than it is, so the
    // holder of the bomb, the rammer and the jostler pick the player more often.
    const float focus = GameConfig::ForStage(tuning->opponentPlayerFocus, Stage());
    Player* controls = focus < 1.0f ? Tumbledome::PlayerOf(Level::Instance()) : nullptr;
    Tumbledome::Character* player = controls ? controls->Character() : nullptr;
    if (nearest && player && player != nearest && player != self && player->IsAlive() &&
        glm::distance(player->Center().Position(), centre) * focus <
            glm::distance(nearest->Center().Position(), centre))
        return player;
    return nearest;
}

Tumbledome::Character* Enemy::GetBombOwner() const {
    Tumbledome::Character* self = character.Get();
    if (!self || !_inPlay) return nullptr;
    return _field->BombHolder(self->Center().Position(), self);
}

Engine::Vec3 Enemy::GetRandomSwimPosition() const {
    const Level& level = Level::Instance();
    const Engine::Vec2 p = Engine::Random::InsideUnitCircle() * level.SwimRadius();
    // Around the level's centre, so that an arena built off the origin still gets
    // points in its water.
    const Engine::Vec3 centre = level.Center().Position();
    const float height = character ? character->Position().y : centre.y;
    return {centre.x + p.x, height, centre.z + p.y};
}

float Enemy::RampNormalizedPosition() const {
    if (!character) return 0.0f;
    return Level::Instance().RampRadiusNormalizedDistance(character->Center().Position());
}

float Enemy::ForwardSpeed() const {
    if (!character) return 0.0f;
    const Engine::Transform& heading = character->Forward();
    const Engine::Vec3 local = glm::inverse(heading.Rotation()) * character->Velocity();
    const float scale = heading.LossyScale().z;
    return scale != 0.0f ? local.z / scale : 0.0f;
}

bool Enemy::IsTooSlowToTakeRamp() const { return ForwardSpeed() <= tuning->iaVelocityThresholdToTakeRamp; }

std::vector<Tumbledome::Character*> Enemy::CharactersInRange() const {
    const Tumbledome::Character* self = character.Get();
    if (!self || !_inPlay) return {};
    return _field->InPlayByDistance(self->Center().Position(), self);
}

} // namespace Tumbledome
