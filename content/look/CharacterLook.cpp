/*
 * Builds a contestant's visible parts as child objects under the given anchors and hands the
 * character references to them, so that other code can switch, tint or play them later.
 * DressCharacter runs the builders in turn: body first, then the player's ring, the labels and
 * bomb, the crown and stun stars, and last the effects. The order matters, because the effects use
 * the bubble reference and the bounce holder that the body step makes. Small helpers create the
 * child objects, meshes, labels and particle systems, and the palette functions at the end supply
 * the colours.
 */
#include "content/look/CharacterLook.h"

#include "characters/Character.h"
#include "content/GameAssets.h"
#include "content/look/DanceHop.h"
#include "content/look/Feedback.h"
#include "content/look/LookMotions.h"
#include "content/look/NameTags.h"
#include "content/look/Urgency.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/FaceCamera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Widget.h"
#include "engine/ui/draw/SpriteShapes.h"
#include "foundation/databank/DataListeners.h"
#include "ui/hud/BombCountdown.h"
#include "ui/hud/HolderShapeMark.h"

#include <array>
#include <cmath>

namespace Content {

using Engine::Material;
using Engine::Ref;
using Engine::Rgba;
using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;

namespace {

// Warm, clearly different hues: none of them reads as the player's blue.
constexpr std::array<Rgba, 7> kOpponentBodies{{
    {0.95f, 0.30f, 0.25f, 1.0f}, // tomato
    {1.00f, 0.60f, 0.15f, 1.0f}, // orange
    {0.98f, 0.84f, 0.22f, 1.0f}, // sunflower
    {0.96f, 0.45f, 0.66f, 1.0f}, // pink
    {0.80f, 0.18f, 0.42f, 1.0f}, // raspberry
    {0.62f, 0.82f, 0.25f, 1.0f}, // lime
    {0.80f, 0.52f, 0.32f, 1.0f}, // caramel
}};

// The player's own name stands a little taller, in the ring's yellow.
constexpr float kPlayerNameShare = 0.036f;
constexpr Rgba kPlayerNameColour{1.0f, 0.9f, 0.25f, 1.0f};
// The "You" ring round the player's bubble: turned to the camera, so it outlines the
// bubble from every side, bright over water and sand alike with a dark edge outside.
constexpr Rgba kYouRingColour{1.0f, 0.88f, 0.15f, 0.95f};
// Dark and partly see-through, so the yellow ring keeps a visible border on pale sand.
constexpr Rgba kYouRingEdge{0.05f, 0.05f, 0.12f, 0.7f};
constexpr float kYouRingDiameter = 1.1f; // of the bubble's

// Position and scale are local to the parent, so a child follows its anchor's movement, rotation
// and scaling. The new object belongs to the parent's world; the reference returned is only for
// further set-up.
SceneObject& Child(SceneObject& parent, const char* name, Vec3 local = Vec3{0.0f}, Vec3 scale = Vec3{1.0f}) {
    auto& child = parent.GetWorld().CreateObject(name, &parent.transform());
    child.transform().LocalPosition(local);
    child.transform().LocalScale(scale);
    return child;
}

// The material settings are taken by value, so a caller can reuse one set, as the crown does with
// its gold, although they are renamed and moved from here.
Engine::MeshRenderer& Shape(SceneObject& parent, const char* name, const char* mesh, Vec3 local, Vec3 scale,
                            Engine::MaterialSettings material) {
    auto& object = Child(parent, name, local, scale);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.Mesh(mesh);
    material.name = name;
    // A new material is created on each call, even for shapes with equal settings, so no two
    // shapes built here start out sharing one.
    renderer.sharedMaterial(Material::Create(std::move(material)));
    return renderer;
}

// A label that floats in the world, turned to the camera, `size` world units large.
Engine::TextLabel& FloatingLabel(SceneObject& parent, const char* name, Vec3 local, Vec2 size,
                                 Engine::Canvas** canvasOut = nullptr) {
    auto& object = Child(parent, name, local);
    // The canvas object does the turning and the text is its child, so the words turn with it.
    object.AddComponent<Engine::FaceCamera>();
    auto& canvas = object.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::CanvasRenderMode::WorldSpace;
    canvas.worldSize = size;
    if (canvasOut) *canvasOut = &canvas;
    auto& text = Child(object, "Text");
    auto& widget = text.AddComponent<Engine::Widget>();
    // Anchored to opposite corners with no size delta, the text fills the canvas and follows later
    // changes of its size.
    widget.Anchors({0.0f, 0.0f}, {1.0f, 1.0f});
    widget.SizeDelta({0.0f, 0.0f});
    return text.AddComponent<Engine::TextLabel>();
}

// One particle effect's look; a burst emits `count` at once, a stream `rate` per second.
struct ParticleLook {
    // No default colour is set, so each effect names its own; fields it leaves out take the values
    // below. The bubble burst, for example, gives no lifetime and gets 0.5 seconds.
    Rgba colour;
    float speed = 3.0f;
    float size = 0.2f;
    float lifetime = 0.5f;
    int count = 0;
    float rate = 0.0f;
    bool looping = false;
    float gravity = 0.0f;
    float coneAngle = 180.0f;
};

Engine::ParticleSystem& Particles(SceneObject& parent, const char* name, const ParticleLook& look) {
    auto& ps = Child(parent, name).AddComponent<Engine::ParticleSystem>();
    ps.Looping(look.looping);
    // A one-shot effect runs as long as one of its particles lives, while a looping one repeats a
    // one-second cycle.
    ps.Duration(look.looping ? 1.0f : look.lifetime);
    ps.Emission().rateOverTime = look.rate;
    // The burst fires at time 0 of the cycle. With a count of 0 no burst is set, and the effect
    // depends on its rate alone.
    if (look.count > 0) ps.Emission().bursts = {{0.0f, look.count}};
    ps.startColor = look.colour;
    ps.startSpeed = look.speed;
    ps.startSize = look.size;
    ps.startLifetime = look.lifetime;
    ps.shapeAngle = look.coneAngle;
    ps.gravityModifier = look.gravity;
    return ps;
}

// Returns the object rather than the particle system, because the fields that take it hold objects
// to be activated and played as a whole.
Ref<SceneObject> Burst(SceneObject& parent, const char* name, const ParticleLook& look) {
    return Ref<SceneObject>(Particles(parent, name, look).gameObject());
}

// Makes the bubble and the figure, and returns the holder between the squish anchor and the figure
// so that BuildEffects can give it to the feedback. The bubble hangs on the root and therefore
// rolls with the body, while the figure hangs on the squish anchor.
SceneObject& BuildBody(const CharacterAnchors& a, Tumbledome::Character& character, const CharacterColours& colours) {
    auto& bubble = Shape(*a.root, "Bubble", "Sphere", Vec3{0.0f}, Vec3{a.ballRadius * 2.0f},
                         {.color = colours.bubble, .transparent = true, .smoothness = 0.95f});
    character.bubble = Ref<SceneObject>(bubble.gameObject());
    // This list gets the bubble alone; the figure is reached through bodyRenderer instead.
    character.renderers = {Ref<Engine::Renderer>(&bubble)};

    // The figure fills most of the bubble, so its colour carries at a distance.
    // The figure squashes and stretches in its own holder, so the rules' squish of a
    // slammed character and the look's bounces never undo each other.
    auto& bounce = Child(*a.squish, "Bounce");
    auto& figure = Shape(bounce, "Figure", "Figure", Vec3{0.0f, 0.06f, 0.0f}, Vec3{a.ballRadius * 2.3f},
                         {.color = colours.body, .smoothness = 0.35f});
    character.bodyRenderer = &figure;
    // The hop moves the figure's position while the feedback scales its parent, so the two can run
    // together. The animator is read at this point, so it must be set on the character before
    // dressing. The figure already stands at its height of 0.06, which the hop takes as its rest.
    figure.gameObject().AddComponent<DanceHop>().animator = character.animator;
    // Only prepared here; the figure keeps its own colour until other code applies this material.
    character.deadMaterial =
        Material::Create({.name = "Dead", .color = {0.45f, 0.45f, 0.5f, 1.0f}, .smoothness = 0.2f});
    return bounce;
}

void BuildYouRing(const CharacterAnchors& a) {
    auto& object = Child(*a.root, "YouRing");
    object.AddComponent<Engine::FaceCamera>();
    auto& canvas = object.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::CanvasRenderMode::WorldSpace;
    // A ball radius of 0.5 gives a bubble 1.0 across and a ring of 1.1, which leaves a narrow gap
    // around the bubble.
    const float size = a.ballRadius * 2.0f * kYouRingDiameter;
    canvas.worldSize = {size, size};
    // Both rings use the same sprite centred on the canvas, and `grow` scales one against the
    // other.
    auto ring = [&](const char* name, float grow, Rgba colour) {
        auto& widgetObject = Child(object, name);
        auto& widget = widgetObject.AddComponent<Engine::Widget>();
        widget.Anchors({0.5f, 0.5f}, {0.5f, 0.5f});
        widget.SizeDelta({size * grow, size * grow});
        auto& image = widgetObject.AddComponent<Engine::Image>();
        image.Sprite(std::string(Engine::kSpriteThinRing));
        image.Color(colour);
    };
    // Created before the yellow ring and a tenth larger: 1.21 against 1.1 for a ball radius of
    // 0.5, so the dark rim shows outside it.
    ring("Edge", 1.1f, kYouRingEdge);
    ring("Ring", 1.0f, kYouRingColour);
}

// Builds the name tag and the bomb display on the anchor that does not roll, so both stay upright
// above the bubble. The player differs from opponents only in the height and colour of the name.
void BuildLabels(const CharacterAnchors& a, Tumbledome::Character& character, const GameAssets& assets, bool isPlayer) {
    // The name tag sizes and places its canvas every frame (NameTags.h).
    Engine::Canvas* nameCanvas = nullptr;
    auto& name = FloatingLabel(*a.above, "Name", {0.0f, 0.15f, 0.0f}, {3.0f, 0.5f}, &nameCanvas);
    character.characterName = &name;
    auto& tag = nameCanvas->gameObject().AddComponent<NameTag>();
    tag.canvas = nameCanvas;
    // The tag is given its own canvas group, so its opacity can change without touching the bomb
    // display, which has a separate canvas.
    tag.group = &nameCanvas->gameObject().AddComponent<Engine::CanvasGroup>();
    tag.label = &name;
    tag.character = &character;
    if (isPlayer) {
        tag.heightShare = kPlayerNameShare;
        name.Color(kPlayerNameColour);
    }

    // Above the name, so the holder's name stays readable under its bomb.
    auto& countdownObject = Child(*a.above, "BombCountdown", {0.0f, 0.8f, 0.0f});
    auto& countdown = countdownObject.AddComponent<Tumbledome::UI::BombCountdown>();
    countdownObject.AddComponent<Engine::FaceCamera>();
    auto& canvas = countdownObject.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::CanvasRenderMode::WorldSpace;
    canvas.worldSize = {1.4f, 0.5f};
    // The canvas starts disabled and the bomb model inactive. The countdown component gets
    // references to both, so a fresh character shows no bomb.
    canvas.Enabled(false);
    countdown.canvas = &canvas;

    // The bomb itself: a black ball with a fuse and a flickering spark.
    auto& bomb = Child(countdownObject, "Bomb");
    auto& shell = Shape(bomb, "Shell", "Sphere", Vec3{0.0f}, Vec3{0.55f},
                        {.color = {0.08f, 0.08f, 0.1f, 1.0f}, .smoothness = 0.8f});
    // It glows and beats faster as the seconds run out (Urgency.h).
    auto& halo = Shape(bomb, "Halo", "Sphere", Vec3{0.0f}, Vec3{0.8f},
                       {.color = {1.0f, 0.35f, 0.1f, 0.3f},
                        .transparent = true,
                        .emission = {1.0f, 0.3f, 0.05f, 1.0f},
                        .smoothness = 0.0f});
    // The pulse sits on the bomb object itself and is handed the two renderers it works on, the
    // shell and the larger, glowing halo.
    auto& pulse = bomb.AddComponent<BombPulse>();
    pulse.shell = &shell;
    pulse.halo = &halo;
    Shape(bomb, "Fuse", "Cylinder", {0.0f, 0.3f, 0.0f}, {0.07f, 0.16f, 0.07f},
          {.color = {0.55f, 0.42f, 0.25f, 1.0f}, .smoothness = 0.1f});
    auto& spark = Shape(bomb, "Spark", "Sphere", {0.0f, 0.42f, 0.0f}, Vec3{0.14f},
                        {.color = {1.0f, 0.8f, 0.3f, 1.0f}, .emission = {1.0f, 0.6f, 0.1f, 1.0f}, .smoothness = 0.0f});
    auto& flicker = spark.gameObject().AddComponent<Flicker>();
    flicker.renderer = &spark;
    // Repeats the scale the spark was built with; change both together, or the flicker will work
    // from a different size than the one set above.
    flicker.baseScale = 0.14f;
    bomb.SetActive(false);
    countdown.bomb = Ref<SceneObject>(bomb);

    auto& seconds = Child(countdownObject, "Seconds");
    auto& secondsWidget = seconds.AddComponent<Engine::Widget>();
    secondsWidget.Anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    secondsWidget.SizeDelta({1.6f, 0.7f});
    // Raised above the middle so that the digits do not lie over the ball.
    secondsWidget.AnchoredPosition({0.0f, 0.62f});
    countdown.text = &seconds.AddComponent<Engine::TextLabel>();
    // The holder's star, for those who cannot tell it by colour (a setting).
    auto& star = Child(countdownObject, "HolderStar");
    auto& starWidget = star.AddComponent<Engine::Widget>();
    starWidget.Anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    starWidget.SizeDelta({0.75f, 0.75f});
    // Sits above the digits: its lower edge is at 1.35 - 0.375 = 0.975, just over their upper edge
    // at 0.62 + 0.35 = 0.97. Enlarging either one means moving the star.
    starWidget.AnchoredPosition({0.0f, 1.35f});
    auto& starImage = star.AddComponent<Engine::Image>();
    starImage.Sprite(std::string(Engine::kSpriteStar));
    starImage.Color({1.0f, 0.92f, 0.2f, 1.0f});
    countdownObject.AddComponent<Tumbledome::UI::HolderShapeMark>().mark = &starImage;
    auto& secondsListener = countdownObject.AddComponent<DB::BasicTypes::IntDataListener>();
    // The listener watches the shared remaining seconds and passes each change to this countdown,
    // so every character's display follows the same clock.
    secondsListener.m_data = assets.remainingSeconds;
    secondsListener.OnChanged.AddListener(&countdown, &Tumbledome::UI::BombCountdown::OnTimerChanged);
    countdown.character = &character;
}

// Builds two ornaments that both start inactive. The character gets a reference to the outer
// object of each, so one switch shows or hides all of its parts.
void BuildCrownAndStars(const CharacterAnchors& a, Tumbledome::Character& character) {
    auto& crown = Child(*a.above, "Crown", {0.0f, 0.05f, 0.0f});
    crown.AddComponent<Spin>().degreesPerSecond = 45.0f;
    const Engine::MaterialSettings gold{
        .color = {1.0f, 0.78f, 0.2f, 1.0f}, .emission = {0.3f, 0.2f, 0.02f, 1.0f}, .smoothness = 0.85f};
    Shape(crown, "Band", "Cylinder", Vec3{0.0f}, {0.55f, 0.16f, 0.55f}, gold);
    for (int i = 0; i < 5; ++i) {
        // Spaces the five points evenly, 72 degrees apart. The one for i = 1 lands at x 0.077 and
        // z 0.238, on a circle of radius 0.25 near the band's edge.
        const float angle = 6.2831853f * static_cast<float>(i) / 5.0f;
        Shape(crown, "Point", "Sphere", {0.25f * std::cos(angle), 0.13f, 0.25f * std::sin(angle)}, Vec3{0.11f}, gold);
    }
    crown.SetActive(false);
    character.crown = Ref<SceneObject>(crown);

    auto& stun = Child(*a.above, "Stun");
    // The spin sits on this inner object, so the outer one can be switched without holding any
    // motion of its own. At 240 degrees a second a full turn takes 1.5 seconds.
    auto& stars = Child(stun, "Stars");
    stars.AddComponent<Spin>().degreesPerSecond = 240.0f;
    for (int i = 0; i < 3; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / 3.0f;
        Shape(stars, "Star", "Sphere", {0.45f * std::cos(angle), 0.0f, 0.45f * std::sin(angle)}, Vec3{0.14f},
              {.color = {1.0f, 0.95f, 0.4f, 1.0f}, .emission = {0.6f, 0.55f, 0.1f, 1.0f}, .smoothness = 0.2f});
    }
    stun.SetActive(false);
    character.stunEffect = Ref<SceneObject>(stun);
}

// Gives the character its trails and particle effects and sets up the feedback component.
// BuildBody must have run before, since character.bubble is copied from the character here and
// `bounce` is the holder it returned.
void BuildEffects(const CharacterAnchors& a, Tumbledome::Character& character, const CharacterColours& colours,
                  SceneObject& bounce) {
    auto& feedback = a.root->AddComponent<CharacterFeedback>();
    feedback.character = &character;
    feedback.bubble = character.bubble;
    feedback.bounce = Ref<SceneObject>(bounce);
    // Receiving the bomb: sparks of the fuse's colours; a push: a white flash of impact.
    feedback.passBurst =
        Burst(*a.above, "PassBurst",
              {.colour = {1.0f, 0.7f, 0.15f, 1.0f}, .speed = 4.5f, .size = 0.3f, .lifetime = 0.45f, .count = 24});
    // Hangs on the root, at the bubble itself, while the pass burst above plays over the head
    // where the bomb appears.
    feedback.impactBurst =
        Burst(*a.root, "ImpactBurst",
              {.colour = {1.0f, 1.0f, 1.0f, 0.95f}, .speed = 5.0f, .size = 0.35f, .lifetime = 0.3f, .count = 20});

    auto& trail = Child(*a.root, "Trail").AddComponent<Engine::TrailRenderer>();
    trail.Time(0.35f);
    trail.StartColor({colours.trail.r, colours.trail.g, colours.trail.b, 0.45f});
    // Same hue as the head with no opacity, so the tail fades out instead of ending in a hard
    // edge.
    trail.EndColor({colours.trail.r, colours.trail.g, colours.trail.b, 0.0f});
    character.trail = &trail;
    auto& fastTrail = Child(*a.root, "FastTrail").AddComponent<Engine::TrailRenderer>();
    fastTrail.Time(0.5f);
    // Starts white and fades through the contestant's own colour, which sets it apart from the
    // ordinary trail while still showing whose it is.
    fastTrail.StartColor({1.0f, 1.0f, 1.0f, 0.8f});
    fastTrail.EndColor({colours.trail.r, colours.trail.g, colours.trail.b, 0.0f});
    character.fastTrail = &fastTrail;

    character.superFastTrail = &Particles(
        *a.root, "SuperFastTrail",
        {.colour = {1.0f, 1.0f, 0.85f, 0.9f}, .speed = 1.5f, .size = 0.18f, .lifetime = 0.4f, .rate = 40.0f});
    character.bubbleBurstEffect =
        Burst(*a.root, "BubbleBurst", {.colour = {0.8f, 0.93f, 1.0f, 0.9f}, .speed = 4.0f, .size = 0.2f, .count = 28});
    character.bombEffect =
        Burst(*a.root, "BombExplosion",
              {.colour = {1.0f, 0.55f, 0.1f, 1.0f}, .speed = 7.0f, .size = 0.45f, .lifetime = 0.7f, .count = 48});
    // A slam is the biggest moment of a match: a shower of stars and a ring of dust.
    auto& slam = Child(*a.above, "Slam");
    // Stars and dust share one parent, so the single slamEffect reference covers both. The parent
    // is on the anchor that does not roll, which keeps the dust's direction steady.
    Particles(slam, "SlamStars",
              {.colour = {1.0f, 0.92f, 0.3f, 1.0f},
               .speed = 6.0f,
               .size = 0.45f,
               .lifetime = 0.8f,
               .count = 40,
               .gravity = 0.5f});
    Particles(slam, "SlamDust",
              {.colour = {1.0f, 1.0f, 1.0f, 0.85f},
               .speed = 8.0f,
               .size = 0.6f,
               .lifetime = 0.5f,
               .count = 32,
               .coneAngle = 90.0f});
    slam.SetActive(false);
    character.slamEffect = Ref<SceneObject>(slam);
    // Unlike the bursts, this splash loops and is passed on as a particle system, so its user can
    // start and stop the stream.
    character.surfEffect = &Particles(*a.root, "SurfSplash",
                                      {.colour = {0.85f, 0.95f, 1.0f, 0.85f},
                                       .size = 0.2f,
                                       .rate = 35.0f,
                                       .looping = true,
                                       .gravity = 0.6f,
                                       .coneAngle = 50.0f});
}

} // namespace

CharacterColours PlayerColours() {
    return {
        .body = {0.5f, 0.2f, 0.95f, 1.0f}, .bubble = {0.85f, 0.75f, 1.0f, 0.3f}, .trail = {0.75f, 0.55f, 1.0f, 1.0f}};
}

CharacterColours OpponentColours(int index) {
    const int n = static_cast<int>(kOpponentBodies.size());
    // The double modulo keeps negative indices in range, where a plain one would give a negative
    // result. With seven colours, -1 becomes 6, the caramel, and 7 wraps round to 0, the tomato.
    const Rgba body = kOpponentBodies[static_cast<std::size_t>(((index % n) + n) % n)];
    return {.body = body, .bubble = {0.92f, 0.96f, 1.0f, 0.18f}, .trail = body};
}

// Meant to run once per character: each call adds a new set of child objects and points the
// character's fields at them.
void DressCharacter(const CharacterAnchors& anchors, Tumbledome::Character& character, const GameAssets& assets,
                    const CharacterColours& colours) {
    SceneObject& bounce = BuildBody(anchors, character, colours);
    if (anchors.isPlayer) BuildYouRing(anchors);
    BuildLabels(anchors, character, assets, anchors.isPlayer);
    BuildCrownAndStars(anchors, character);
    BuildEffects(anchors, character, colours, bounce);
}

} // namespace Content
