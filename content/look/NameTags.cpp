#include "content/look/NameTags.h"

#include "characters/Character.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Widget.h"
#include "engine/ui/draw/TextFit.h"
#include "ui/hud/BombCountdown.h"

#include <algorithm>
#include <array>

namespace Content {

namespace {

// The drawer sizes text at this share of its box's height.
constexpr float kTextOfBox = 0.6f;
// Without the interface's font (no drawer): the widest glyph in heights, for an estimate.
constexpr float kGlyphWidth = 0.65f;
constexpr float kCapitalFallback = 0.73f;
// Room kept round every ink, in text heights.
constexpr float kPadding = 0.12f;
// Alpha a second with which a name comes back (it leaves at once: it never lingers over
// another).
constexpr float kFadeInPerSecond = 4.0f;
// The bomb sits this far above its holder's name box, in bomb radii, and its shell's
// radius in the countdown's units.
constexpr float kBombShellRadius = 0.275f;
constexpr float kBombAboveName = 1.5f;
constexpr float kBombLowest = 0.8f; ///< where the bomb is authored, in the anchor's units
// A camera looking straight down shows no rise at all: the bomb then rises as if the view
// showed a tenth of it.
constexpr float kLeastRise = 0.1f;

// The places a name may take, in its own ink's widths and heights from where it belongs:
// its own, above, beside, two above, further beside, beside and above.
constexpr std::array<Engine::Vec2, 9> kPlaces{{{0.0f, 0.0f},
                                               {0.0f, 1.0f},
                                               {-1.1f, 0.0f},
                                               {1.1f, 0.0f},
                                               {0.0f, 2.0f},
                                               {-1.7f, 0.0f},
                                               {1.7f, 0.0f},
                                               {-1.1f, 1.0f},
                                               {1.1f, 1.0f}}};

// Further places only the player's own name takes, when every common one is covered: it
// steps further aside rather than hide.
constexpr std::array<Engine::Vec2, 5> kPlayerPlaces{
    {{0.0f, 3.0f}, {-2.3f, 0.0f}, {2.3f, 0.0f}, {0.0f, -1.6f}, {0.0f, 4.0f}}};

// How many places a name of `rank` may take (the player's, rank 0, has the further ones).
int PlaceCount(int rank) { return static_cast<int>(kPlaces.size() + (rank == 0 ? kPlayerPlaces.size() : 0)); }

// The shift of place `place`, in sizes of the name's ink.
Engine::Vec2 PlaceShift(int place) {
    const auto i = static_cast<std::size_t>(place);
    return i < kPlaces.size() ? kPlaces[i] : kPlayerPlaces[i - kPlaces.size()];
}

// The ink of `text` in a box of `box` pixels centred at `at`, padded.
bool MeasuredInk(const char* text, Engine::Vec2 at, Engine::Vec2 box, Engine::Vec2 viewport, Engine::Vec2& min,
                 Engine::Vec2& max, float& size) {
    Engine::TextFit fit;
    Engine::TextInk ink;
    if (Engine::InterfaceTextInBox(text, box, viewport, fit, ink)) {
        size = fit.size;
        if (ink.Empty()) return false;
        const Engine::Vec2 pad{kPadding * size};
        min = at + ink.min - pad;
        max = at + ink.max + pad;
        return true;
    }
    size = std::clamp(box.y * kTextOfBox, 6.0f, 96.0f);
    const float letters = static_cast<float>(std::string_view(text).size());
    const Engine::Vec2 half =
        0.5f * Engine::Vec2{size * (kGlyphWidth * letters + 2.0f * kPadding), size * (1.0f + 2.0f * kPadding)};
    min = at - half;
    max = at + half;
    return letters > 0.0f;
}

} // namespace

NameTag::~NameTag() = default;

bool NameTagLayout::Free(const Ink& ink) const {
    return std::none_of(_taken.begin(), _taken.end(), [&](const Ink& other) {
        return ink.min.x < other.max.x && other.min.x < ink.max.x && ink.min.y < other.max.y && other.min.y < ink.max.y;
    });
}

void NameTagLayout::PlaceCountdowns(const Engine::Camera& camera, Engine::Vec2 viewport, float tanShorter) {
    const float shorter = std::min(viewport.x, viewport.y);
    const Engine::Vec3 eye = camera.transform().Position();
    const Engine::Vec3 ahead = camera.transform().Forward();
    const float capital =
        Engine::InterfaceCapitalHeightPerSize() > 0.0f ? Engine::InterfaceCapitalHeightPerSize() : kCapitalFallback;
    for (Tumbledome::UI::BombCountdown* countdown : gameObject().GetWorld().OfType<Tumbledome::UI::BombCountdown>()) {
        Engine::TextLabel* seconds = countdown->text.Get();
        if (!countdown->IsShown() || !seconds) continue;
        Engine::Transform& t = countdown->transform();
        const Engine::Transform* parent = t.Parent();
        const float parentScale = parent ? std::max(parent->LossyScale().y, 1e-4f) : 1.0f;
        const float depth = glm::dot(t.Position() - eye, ahead);
        const auto* widget = seconds->GetComponent<Engine::Widget>();
        if (depth <= camera.NearClipPlane() || !widget) continue;
        // The seconds' capitals at the authored size, in pixels; the bomb and its seconds
        // grow together until they read.
        const float pixelsPerUnit = shorter / (2.0f * depth * tanShorter);
        const float authored = widget->Rect().size.y * parentScale * kTextOfBox * capital * pixelsPerUnit;
        const float grow = authored > 0.0f ? std::max(1.0f, kSecondsCapitalShare * shorter / authored) : 1.0f;
        t.LocalScale(Engine::Vec3{grow});
        // Over the holder's name box, whatever height the name has at this distance. The
        // bomb rises along the world's up, the name's box stands along the camera's: on
        // the screen a step up goes `rise` pixels for each unit, less from a camera
        // looking down steeply.
        const Engine::Vec3 base = parent ? parent->Position() : t.Position();
        const float rise =
            camera.WorldToScreenPoint(base + Engine::kUp, viewport).y - camera.WorldToScreenPoint(base, viewport).y;
        const float radiusPixels = kBombShellRadius * grow * parentScale * pixelsPerUnit;
        float nameTopPixels = 0.0f;
        if (const Tumbledome::Character* holder = countdown->character.Get()) {
            const Engine::TextLabel* name = holder->characterName.Get();
            const Engine::Transform* nameCanvas = name ? name->transform().Parent() : nullptr;
            if (const NameTag* tag = nameCanvas ? nameCanvas->gameObject().GetComponent<NameTag>() : nullptr) {
                const float boxPixels = tag->heightShare * shorter / kTextOfBox;
                nameTopPixels = (0.5f * boxPixels / pixelsPerUnit + tag->lift) * rise + 0.5f * boxPixels;
            }
        }
        const float wanted =
            (nameTopPixels + kBombAboveName * radiusPixels) / std::max(rise, kLeastRise * pixelsPerUnit);
        const float bombY = std::max(kBombLowest, wanted / parentScale);
        t.LocalPosition({0.0f, bombY, 0.0f});

        // What no name may cover: the seconds' ink and the bomb.
        Engine::Vec2 lo{1e9f}, hi{-1e9f};
        bool inFront = true;
        for (const Engine::Vec3& corner : widget->WorldCorners()) {
            const Engine::Vec3 p = camera.WorldToScreenPoint(corner, viewport);
            inFront = inFront && p.z > 0.0f;
            lo = glm::min(lo, Engine::Vec2{p.x, p.y});
            hi = glm::max(hi, Engine::Vec2{p.x, p.y});
        }
        if (!inFront) continue;
        Ink ink;
        float size = 0.0f;
        if (MeasuredInk(seconds->Text().c_str(), 0.5f * (lo + hi), hi - lo, viewport, ink.min, ink.max, size))
            _taken.push_back(ink);
        const Engine::Vec3 bomb = camera.WorldToScreenPoint(t.Position(), viewport);
        if (bomb.z > 0.0f)
            _taken.push_back(
                {Engine::Vec2{bomb.x, bomb.y} - radiusPixels, Engine::Vec2{bomb.x, bomb.y} + radiusPixels});
    }
}

void NameTagLayout::LateUpdate() {
    if (!gameObject().GetWorld().Presented()) return;
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    const Engine::Vec2 viewport = Engine::Screen::Size();
    const float shorter = std::min(viewport.x, viewport.y);
    const Engine::Vec2 tans = camera->TanHalfAngles(viewport);
    const float tanShorter = viewport.x < viewport.y ? tans.x : tans.y;
    const Engine::Vec3 eye = camera->transform().Position();
    const Engine::Vec3 ahead = camera->transform().Forward();

    _taken.clear();
    PlaceCountdowns(*camera, viewport, tanShorter);

    std::vector<Placed>& placed = _placed;
    placed.clear();
    // The world keeps the tags listed (those on active objects: a knocked-out contestant's
    // name is switched off with its object).
    for (NameTag* tag : gameObject().GetWorld().OfType<NameTag>()) {
        Engine::Canvas* canvas = tag->canvas.Get();
        Engine::CanvasGroup* group = tag->group.Get();
        Engine::TextLabel* label = tag->label.Get();
        if (!canvas || !group || !label) continue;
        Engine::Transform& t = tag->transform();
        const Engine::Transform* parent = t.Parent();
        const float parentScale = parent ? std::max(parent->LossyScale().y, 1e-4f) : 1.0f;
        // Where it belongs, before the depth is read: a name stepped aside last frame is
        // judged from its own place.
        const Engine::Vec3 local = t.LocalPosition();
        t.LocalPosition({0.0f, local.y, 0.0f});
        const float depth = glm::dot(t.Position() - eye, ahead);
        if (depth <= camera->NearClipPlane()) {
            group->Alpha(0.0f);
            continue;
        }
        // Pixels a world unit covers at this depth, and the box that holds text of the
        // wanted height there.
        const float pixelsPerUnit = shorter / (2.0f * depth * tanShorter);
        const float textPixels = tag->heightShare * shorter;
        const float boxHeight = textPixels / kTextOfBox / pixelsPerUnit;
        const Engine::Vec3 scale = t.LossyScale();
        const float sy = scale.y > 1e-4f ? scale.y : 1.0f;
        canvas->worldSize = {boxHeight * kBoxWidth / sy, boxHeight / sy};
        t.LocalPosition({0.0f, (0.5f * boxHeight + tag->lift) / parentScale, 0.0f});

        const Engine::Vec3 at = camera->WorldToScreenPoint(t.Position(), viewport);
        const Engine::Vec2 centre{at.x, at.y};
        Ink ink;
        float size = 0.0f;
        if (!MeasuredInk(label->Text().c_str(), centre, Engine::Vec2{kBoxWidth, 1.0f} * boxHeight * pixelsPerUnit,
                         viewport, ink.min, ink.max, size)) {
            group->Alpha(0.0f);
            continue;
        }
        const Tumbledome::Character* who = tag->character.Get();
        const int rank = who && who->IsPlayer() ? 0 : who && who->HasBomb() ? 1 : 2;
        const float far = std::clamp((depth - kFarFade) / (kFarGone - kFarFade), 0.0f, 1.0f);
        placed.push_back({tag, depth, rank, centre, ink, rank < 2 ? 1.0f : 1.0f - far, pixelsPerUnit});
    }
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.rank != b.rank ? a.rank < b.rank : a.depth < b.depth; });

    const float step = kFadeInPerSecond * Engine::Time::UnscaledDeltaTime();
    const Engine::Vec3 right = camera->transform().Right();
    const Engine::Vec3 up = camera->transform().Up();
    for (const Placed& p : placed) {
        NameTag& tag = *p.tag;
        Engine::CanvasGroup& group = *tag.group;
        if (p.alpha <= 0.0f) {
            group.Alpha(0.0f);
            continue;
        }
        // The place taken last frame first, so a name does not hop while it has room.
        const Engine::Vec2 size = p.ink.max - p.ink.min;
        int chosen = -1;
        for (int i = -1; i < PlaceCount(p.rank) && chosen < 0; ++i) {
            const int place = i < 0 ? std::clamp(tag.placeInternal, 0, PlaceCount(p.rank) - 1) : i;
            const Engine::Vec2 shift = PlaceShift(place) * size;
            if (Free({p.ink.min + shift, p.ink.max + shift})) chosen = place;
        }
        // The player's own name never hides: with no room anywhere it keeps its place, and
        // the others, placed after it, make room.
        if (chosen < 0 && p.rank == 0) chosen = std::clamp(tag.placeInternal, 0, PlaceCount(p.rank) - 1);
        if (chosen < 0) {
            group.Alpha(0.0f);
            continue;
        }
        // A name that moves comes in afresh; the player's own moves as it is.
        if (chosen != tag.placeInternal && p.rank > 0) group.Alpha(0.0f);
        tag.placeInternal = chosen;
        const Engine::Vec2 shift = PlaceShift(chosen) * size;
        _taken.push_back({p.ink.min + shift, p.ink.max + shift});
        if (chosen != 0) {
            Engine::Transform& t = tag.transform();
            t.Position(t.Position() + (right * shift.x + up * shift.y) / p.pixelsPerUnit);
        }
        group.Alpha(std::min(p.alpha, group.Alpha() + step));
    }
}

} // namespace Content
