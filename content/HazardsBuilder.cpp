#include "content/HazardsBuilder.h"

#include "arena/layout/BowlMesh.h"
#include "arena/props/Ball.h"
#include "arena/props/BallReading.h"
#include "arena/props/Bumper.h"
#include "arena/props/Goal.h"
#include "arena/waves/Wave.h"
#include "arena/waves/WaveManager.h"
#include "arena/waves/WaveSpawn.h"
#include "characters/Character.h"
#include "characters/CharacterRoster.h"
#include "content/GameAssets.h"
#include "content/PhysicsSetup.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/components/Collider.h"
#include "engine/physics/components/Collision.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Widget.h"
#include "foundation/helpers/StateAndTriggerHelpers.h"
#include "foundation/i18n/Localization.h"
#include "foundation/lifecycle/GameEvents.h"
#include "match/level/Level.h"
#include "match/level/Spawner.h"
#include "match/manager/GameManager.h"
#include "match/rounds/GameTimer.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace Content {

using Engine::PhysicsLayers;
using Engine::SceneObject;
using Engine::Vec3;

namespace {

constexpr float kBumperRadius = 0.75f;
constexpr float kBumperHeight = 1.8f;
constexpr float kBallRadius = 0.6f;
// A ball that scored stays in the net this long before it bursts and a new one appears.
constexpr float kBallRespawnSeconds = 1.5f;

SceneObject& Child(SceneObject& parent, const std::string& name, Vec3 local, int layer) {
    auto& child = parent.GetWorld().CreateObject(name, &parent.transform());
    child.transform().LocalPosition(local);
    child.Layer(layer);
    return child;
}

Engine::BoxCollider& Box(SceneObject& object, Vec3 size, bool trigger) {
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    box.friction = 0.3f;
    return box;
}

// The wave in its own frame (+z is where it travels, y = 0 its foot). It meets riders
// head-on: its leading face is the slope a charger coming the other way (down the far
// ramp, toward the middle) climbs, and over the crest the rider is thrown on toward the
// middle, behind the wave. The solid parts are that slope and a steep trailing wall, which
// meet only characters (the wave rises with its back over the ramp's foot). The
// trigger volumes: the foot ahead of the slope, the crest, the whole wave (its exit ends a
// surf), and a thin sensor at the slope's lip that meets only the bowl, so the wave sinks
// as soon as it runs into the far ramp.
void BuildWave(SceneObject& root, const Tumbledome::Tuning& tuning) {
    const WaveShape& s = kWaveShape;
    root.Layer(PhysicsLayers::kWave);
    auto& body = root.AddComponent<Engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& wave = root.AddComponent<Tumbledome::Wave>();
    wave.tuning = tuning;
    wave.body = &body;

    // No solid part leaves room under it for a body: one they appear around when the rise
    // ends is pushed out sideways or up, never down through the floor.
    constexpr float kWallBottom = 0.05f;
    const float solidWidth = s.width * 0.8f;
    auto& wall = Child(root, "Wall", {0.0f, (kWallBottom + s.crest) * 0.5f, -0.35f}, kWaveSlopeLayer);
    wave.collider.emplace_back(Box(wall, {solidWidth, s.crest - kWallBottom, 0.8f}, false));

    // The slope runs from under the floor ahead of the wave up to just before the crest; it
    // is thick, so even under the crest its underside is a metre below the floor and a
    // body inside it when it appears is nearer its top than its bottom.
    const Vec3 low{0.0f, s.lipHeight, s.backLength};
    const Vec3 high{0.0f, s.crest, 0.15f};
    const Vec3 up = Engine::Normalized(high - low);
    const Engine::Quat slopeRotation = Engine::LookRotation(up, Engine::kUp);
    constexpr float kThickness = 3.0f;
    const Vec3 slopeUp = slopeRotation * Engine::kUp;
    auto& slope = Child(root, "Slope", (low + high) * 0.5f - slopeUp * (kThickness * 0.5f), kWaveSlopeLayer);
    slope.transform().LocalRotation(slopeRotation);
    wave.collider.emplace_back(Box(slope, {solidWidth, kThickness, glm::length(high - low)}, false));

    // A surfer is pushed up the slope and thrown on the way it came, against the wave.
    auto& surf = Child(root, "SurfDirection", low, PhysicsLayers::kWave);
    surf.transform().LocalRotation(slopeRotation);
    wave.surfDirection = Engine::Ref<SceneObject>(surf);
    auto& jump = Child(root, "JumpPoint", {0.0f, s.crest, 0.0f}, PhysicsLayers::kWave);
    jump.transform().LocalRotation(Engine::EulerDegrees({0.0f, 180.0f, 0.0f}));
    wave.jumpPoint = Engine::Ref<SceneObject>(jump);

    const float triggerWidth = s.width * 0.9f;
    // Tall, so a charger leaving the ramp's edge airborne is caught as well, and deep, so
    // it is met while the charge lasts (a charge fades within metres in the water).
    auto& foot = Child(root, "Foot", {0.0f, 1.5f, s.backLength + 1.7f}, kWaveTriggerLayer);
    Box(foot, {triggerWidth, 3.0f, 4.4f}, true);
    // Entering it, or building a charge while in it (down the ramp's foot), starts a surf.
    auto& footRelay = foot.AddComponent<Tumbledome::TriggerListener>();
    footRelay.onEnter.AddListener(&wave, &Tumbledome::Wave::OnEnteredWaveBottom);
    footRelay.onStay.AddListener(&wave, &Tumbledome::Wave::OnEnteredWaveBottom);
    auto& crest = Child(root, "Crest", {0.0f, s.crest + 0.45f, 0.3f}, kWaveTriggerLayer);
    Box(crest, {triggerWidth, 1.1f, 1.4f}, true);
    crest.AddComponent<Tumbledome::TriggerListener>().onEnter.AddListener(&wave, &Tumbledome::Wave::OnReachedWaveTop);
    const float frontEnd = s.backLength + 4.2f, backEnd = -1.2f;
    auto& whole =
        Child(root, "Extent", {0.0f, (s.crest + 1.6f) * 0.5f, (backEnd + frontEnd) * 0.5f}, kWaveTriggerLayer);
    Box(whole, {s.width + 1.0f, s.crest + 1.6f, frontEnd - backEnd}, true);
    whole.AddComponent<Tumbledome::TriggerListener>().onExit.AddListener(&wave, &Tumbledome::Wave::OnExitWave);
    auto& lip = Child(root, "BowlSensor", {0.0f, 0.35f, s.backLength - 0.2f}, kWaveSensorLayer);
    Box(lip, {solidWidth, 0.4f, 0.4f}, true);

    auto& visual = Child(root, "Visual", Vec3{0.0f}, PhysicsLayers::kWave);
    DressWave(visual, s);
    wave.visual = Engine::Ref<SceneObject>(visual);
}

void BuildWaves(Engine::World& world, const Tumbledome::ArenaLayout& layout, Tumbledome::Level& level,
                const Tumbledome::Tuning& tuning) {
    if (layout.waveSpawns.empty()) return;
    auto& managerObject = world.CreateObject("WaveManager");
    auto& manager = managerObject.AddComponent<Tumbledome::WaveManager>();
    manager.tuning = tuning;
    auto& timer = managerObject.AddComponent<Tumbledome::GameTimer>();
    timer.onTimerOver.AddListener(&manager, &Tumbledome::WaveManager::OnWaveTimerOver);
    manager.waveTimer = &timer;
    manager.waveTemplate = MakeWaveTemplate(tuning);

    Engine::Transform* parent = level.spawner ? &level.spawner->transform() : nullptr;
    int index = 0;
    for (const Tumbledome::SpawnPose& pose : layout.waveSpawns) {
        auto& point = world.CreateObject("WaveSpawn " + std::to_string(++index), parent);
        point.transform().Position(pose.position);
        point.transform().Rotation(pose.Rotation());
        point.AddComponent<Tumbledome::WaveSpawn>();
    }
}

// A post: an upright cylinder of triangles with a flat top, reaching a little under the
// ramp it stands on so no slope leaves a gap at its foot.
void BuildBumpers(Engine::World& world, const Tumbledome::ArenaLayout& layout, const Tumbledome::Tuning& tuning) {
    const Tumbledome::MeshData side =
        Tumbledome::BowlMesh::BuildBand(Vec3{0.0f}, {kBumperRadius, -0.6f}, {kBumperRadius, kBumperHeight}, 16);
    const Tumbledome::MeshData top =
        Tumbledome::BowlMesh::BuildBand(Vec3{0.0f}, {0.0f, kBumperHeight}, {kBumperRadius, kBumperHeight}, 16);
    int index = 0;
    for (const Vec3& position : layout.bumpers) {
        auto& object = world.CreateObject("Bumper " + std::to_string(++index));
        object.Layer(kBumperLayer);
        object.transform().Position(position);
        auto& collider = object.AddComponent<Engine::MeshCollider>();
        collider.vertices = side.positions;
        collider.indices = side.indices;
        const auto offset = static_cast<std::uint32_t>(collider.vertices.size());
        collider.vertices.insert(collider.vertices.end(), top.positions.begin(), top.positions.end());
        for (std::uint32_t i : top.indices) collider.indices.push_back(i + offset);
        collider.restitution = 0.2f;
        auto& bumper = object.AddComponent<Tumbledome::Bumper>();
        bumper.tuning = tuning;
        auto& visual = world.CreateObject("Visual", &object.transform());
        bumper.renderer = &DressBumper(visual, kBumperRadius, kBumperHeight);
        bumper.visual = Engine::Ref<SceneObject>(visual);
        bumper.bumpScale = {1.25f, 0.82f, 1.25f};
    }
}

Engine::Template MakeBallTemplate(const Tumbledome::Tuning& tuning) {
    return {"Ball", [tuning](SceneObject& root) {
                root.Tag("Ball");
                root.Layer(PhysicsLayers::kDefault);
                auto& body = root.AddComponent<Engine::Rigidbody>();
                body.mass = 0.6f;
                body.drag = 0.15f;
                body.angularDrag = 0.3f;
                auto& sphere = root.AddComponent<Engine::SphereCollider>();
                sphere.radius = kBallRadius;
                sphere.restitution = 0.5f;
                sphere.friction = 0.4f;
                const BallDress dress = DressBall(root, kBallRadius);
                auto& ball = root.AddComponent<Tumbledome::Ball>();
                ball.tuning = tuning;
                ball.bump = Engine::Ref<SceneObject>(*dress.bump);
                ball.trail = dress.trail;
                ball.explosionFx = Engine::Ref<SceneObject>(*dress.explosion);
                root.AddComponent<BallSmasher>();
            }};
}

void BuildGoals(Engine::World& world, const Tumbledome::ArenaLayout& layout, const Tumbledome::Tuning& tuning) {
    if (layout.goals.empty()) return;
    for (const Tumbledome::GoalLayout& g : layout.goals) {
        auto& object = world.CreateObject(std::string("Goal ") + Tumbledome::ToString(g.team));
        object.Layer(PhysicsLayers::kDefault);
        object.transform().Position(g.pose.position);
        object.transform().Rotation(g.pose.Rotation());
        // The volume behind the mouth counts; the ball has to be wholly past the line.
        auto& box = Box(object, g.size, true);
        box.center = {0.0f, g.size.y * 0.5f, -g.size.z * 0.5f - kBallRadius};
        auto& goal = object.AddComponent<Tumbledome::Goal>();
        goal.goalCollider = &box;
        goal.team = g.team;
        goal.teamScored = GameAssets::Get().teamScored;
        goal.goalFx = Engine::Ref<SceneObject>(DressGoal(object, layout.teamColors.Get(g.team), g.size));
        auto& follow = world.CreateObject("Follow", &object.transform());
        follow.transform().LocalPosition({0.0f, g.size.y, g.size.z * 2.0f});
        goal.follow = Engine::Ref<SceneObject>(follow);
        auto& lookAt = world.CreateObject("LookAt", &object.transform());
        lookAt.transform().LocalPosition({0.0f, g.size.y * 0.5f, -g.size.z * 0.5f});
        goal.lookAt = Engine::Ref<SceneObject>(lookAt);
        auto& zone = Child(object, "SmashZone", {0.0f, g.size.y * 0.5f, g.size.z * 1.5f}, PhysicsLayers::kDefault);
        Box(zone, {g.size.x * 1.6f, g.size.y, g.size.z * 3.0f}, true);
        auto& relay = zone.AddComponent<Tumbledome::TriggerListener>();
        relay.onEnter.AddListener(&goal, &Tumbledome::Goal::EnteredSmashZone);
        relay.onExit.AddListener(&goal, &Tumbledome::Goal::ExitSmashZone);
        // The back and sides keep a ball from rolling through the net.
        for (const auto& [name, local, size] :
             {std::tuple{"Back", Vec3{0.0f, g.size.y * 0.5f, -g.size.z - 0.1f}, Vec3{g.size.x, g.size.y, 0.2f}},
              std::tuple{"Left", Vec3{-g.size.x * 0.5f - 0.1f, g.size.y * 0.5f, -g.size.z * 0.5f},
                         Vec3{0.2f, g.size.y, g.size.z}},
              std::tuple{"Right", Vec3{g.size.x * 0.5f + 0.1f, g.size.y * 0.5f, -g.size.z * 0.5f},
                         Vec3{0.2f, g.size.y, g.size.z}}}) {
            auto& wall = Child(object, name, local, PhysicsLayers::kDefault);
            Box(wall, size, false);
            wall.AddComponent<Tumbledome::Wall>();
        }
    }

    auto& rackObject = world.CreateObject("Balls");
    auto& rack = rackObject.AddComponent<BallRack>();
    rack.places = layout.balls;
    rack.ballTemplate = MakeBallTemplate(tuning);

    // The score, top centre, on its own canvas over the game.
    auto& canvasObject = world.CreateObject("GoalsHud");
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    canvas.referenceResolution = {1280.0f, 720.0f};
    canvas.matchWidthOrHeight = 0.5f;
    auto& labelObject = world.CreateObject("Score", &canvasObject.transform());
    auto& widget = labelObject.AddComponent<Engine::Widget>();
    widget.Anchors({0.5f, 1.0f}, {0.5f, 1.0f});
    widget.Pivot({0.5f, 1.0f});
    widget.SizeDelta({420.0f, 60.0f});
    widget.AnchoredPosition({0.0f, -24.0f});
    auto& board = canvasObject.AddComponent<GoalScoreboard>();
    board.label = &labelObject.AddComponent<Engine::TextLabel>();

    rackObject.AddComponent<TeamBubbles>().colors = layout.teamColors;
}

Tumbledome::Character* CharacterOf(Engine::Rigidbody* body) {
    return body ? body->GetComponent<Tumbledome::Character>() : nullptr;
}

} // namespace

Engine::Template MakeWaveTemplate(const Tumbledome::Tuning& tuning) {
    return {"Wave", [tuning](SceneObject& root) { BuildWave(root, tuning); }};
}

void BuildHazards(Engine::World& world, const Tumbledome::ArenaLayout& layout, Tumbledome::Level& level,
                  const Tumbledome::Tuning& tuning) {
    BuildWaves(world, layout, level, tuning);
    BuildBumpers(world, layout, tuning);
    BuildGoals(world, layout, tuning);
}

// --- BallRack ------------------------------------------------------------------------------

void BallRack::Awake() {
    Tumbledome::Events::RoundEvents::NextRoundStarted.Add(this, &BallRack::OnRoundStarted);
    Tumbledome::Goal::BallScored.Add(this, &BallRack::OnBallScored);
    _balls.resize(places.size());
}

void BallRack::OnDestroy() {
    Tumbledome::Events::RoundEvents::NextRoundStarted.Remove(this, &BallRack::OnRoundStarted);
    Tumbledome::Goal::BallScored.Remove(this, &BallRack::OnBallScored);
}

std::vector<Tumbledome::Ball*> BallRack::Balls() const {
    std::vector<Tumbledome::Ball*> out;
    for (const auto& b : _balls) out.push_back(b.Get());
    return out;
}

void BallRack::PutBall(std::size_t place) {
    if (Tumbledome::Ball* old = _balls[place].Get()) gameObject().GetWorld().Destroy(&old->gameObject());
    SceneObject& ball = gameObject().GetWorld().Instantiate(ballTemplate, places[place], Engine::kIdentity);
    _balls[place] = ball.GetComponent<Tumbledome::Ball>();
}

void BallRack::OnRoundStarted() {
    for (std::size_t i = 0; i < places.size(); ++i) PutBall(i);
}

void BallRack::OnBallScored(Tumbledome::Goal*, Tumbledome::Ball* ball) {
    for (std::size_t i = 0; i < _balls.size(); ++i) {
        if (_balls[i].Get() != ball) continue;
        Engine::Ref<Tumbledome::Ball> scored(*ball);
        Engine::Tweens::DelayedCall(kBallRespawnSeconds, [this, scored, i] {
            // A new round may have put a fresh ball here meanwhile.
            if (!scored || _balls[i].Get() != scored.Get()) return;
            scored->Kill();
            _balls[i] = nullptr;
            PutBall(i);
        }).SetLink(*this);
    }
}

// --- TeamBubbles ------------------------------------------------------------------------------

void TeamBubbles::LateUpdate() {
    for (Tumbledome::Character* c : Tumbledome::CharactersOf(Tumbledome::Level::Instance())) {
        Engine::Renderer* film = c->bubble ? c->bubble->GetComponent<Engine::Renderer>() : nullptr;
        if (!film) continue;
        const std::shared_ptr<Engine::Material> material = film->material();
        Engine::Rgba colour = colors.Get(Tumbledome::BallReading::TeamOf(*c));
        colour.a = kBubbleFilm;
        if (material && material->Color() != colour) material->Color(colour);
    }
}

// --- GoalScoreboard --------------------------------------------------------------------------

void GoalScoreboard::Awake() {
    Tumbledome::Events::GameEvents::GamePreStart.Add(this, &GoalScoreboard::OnMatchStart);
    Tumbledome::Events::GameEvents::GameOver.Add(this, &GoalScoreboard::OnMatchOver);
    Tumbledome::Goal::BallScored.Add(this, &GoalScoreboard::OnBallScored);
    if (label) label->gameObject().SetActive(false);
}

void GoalScoreboard::OnDestroy() {
    Tumbledome::Events::GameEvents::GamePreStart.Remove(this, &GoalScoreboard::OnMatchStart);
    Tumbledome::Events::GameEvents::GameOver.Remove(this, &GoalScoreboard::OnMatchOver);
    Tumbledome::Goal::BallScored.Remove(this, &GoalScoreboard::OnBallScored);
}

void GoalScoreboard::OnMatchStart() {
    _goals = {0, 0};
    Show();
    if (label) label->gameObject().SetActive(true);
}

void GoalScoreboard::OnBallScored(Tumbledome::Goal* goal, Tumbledome::Ball*) {
    if (!goal) return;
    ++_goals[static_cast<std::size_t>(goal->Team())];
    Show();
}

void GoalScoreboard::Show() {
    if (!label) return;
    using Tumbledome::I18n::Localization;
    label->Source([blue = _goals[0], orange = _goals[1]] {
        return fmt::format("{} {}  :  {} {}", Localization::Text(TeamName(Tumbledome::Team::Team1)),
                           Localization::Number(blue), Localization::Number(orange),
                           Localization::Text(TeamName(Tumbledome::Team::Team2)));
    });
}

void GoalScoreboard::OnMatchOver(bool) {
    if (label) label->gameObject().SetActive(false);
}

// --- relays --------------------------------------------------------------------------------

void CollisionKillRelay::OnCollisionEnter(const Engine::Collision& collision) {
    auto* self = GetComponent<Tumbledome::Character>();
    Tumbledome::Character* other = CharacterOf(collision.rigidbody);
    if (self && other && other != self) self->HandleExplosionCheck(*other);
}

void BallSmasher::OnCollisionEnter(const Engine::Collision& collision) {
    if (!Tumbledome::GameManager::IsPlaying()) return;
    Tumbledome::Character* c = CharacterOf(collision.rigidbody);
    auto* ball = GetComponent<Tumbledome::Ball>();
    if (!c || !ball || !c->IsCharging()) return;
    Vec3 heading = c->Forward().Forward();
    heading.y = 0.0f;
    ball->Smash(Engine::Normalized(heading), kBallSmashForce);
}

} // namespace Content
