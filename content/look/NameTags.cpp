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

#include <algorithm>

namespace Content {

namespace {

// The drawer sizes text at this share of its box's height.
constexpr float kTextOfBox = 0.6f;
// The widest glyph of the interface font, in heights, and room left round every name.
constexpr float kGlyphWidth = 0.65f;
constexpr float kPadding = 0.35f;
// Alpha a second with which a name comes back (it leaves at once: it never lingers over
// another).
constexpr float kFadeInPerSecond = 4.0f;

bool Overlaps(Engine::Vec2 aMin, Engine::Vec2 aSize, Engine::Vec2 bMin, Engine::Vec2 bSize) {
    return aMin.x < bMin.x + bSize.x && bMin.x < aMin.x + aSize.x && aMin.y < bMin.y + bSize.y &&
           bMin.y < aMin.y + aSize.y;
}

} // namespace

NameTag::~NameTag() = default;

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
        const Engine::Transform* parent = t.Parent();
        const float parentScale = parent ? std::max(parent->LossyScale().y, 1e-4f) : 1.0f;
        t.LocalPosition({0.0f, (0.5f * boxHeight + tag->lift) / parentScale, 0.0f});

        const Engine::Vec3 at = camera->WorldToScreenPoint(t.Position(), viewport);
        const float letters = static_cast<float>(label->Text().size());
        const Engine::Vec2 ink{textPixels * (kGlyphWidth * letters + kPadding), textPixels * (1.0f + kPadding)};
        const Tumbledome::Character* who = tag->character.Get();
        const int rank = who && who->IsPlayer() ? 0 : who && who->HasBomb() ? 1 : 2;
        const float far = std::clamp((depth - kFarFade) / (kFarGone - kFarFade), 0.0f, 1.0f);
        placed.push_back({tag, depth, rank, Engine::Vec2{at.x, at.y} - ink * 0.5f, ink, rank < 2 ? 1.0f : 1.0f - far});
    }
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.rank != b.rank ? a.rank < b.rank : a.depth < b.depth; });

    const float step = kFadeInPerSecond * Engine::Time::UnscaledDeltaTime();
    _taken.clear();
    for (const Placed& p : placed) {
        Engine::CanvasGroup& group = *p.tag->group;
        const bool crowded = std::any_of(_taken.begin(), _taken.end(), [&](const Placed& other) {
            return Overlaps(other.min, other.size, p.min, p.size);
        });
        if (crowded || p.alpha <= 0.0f) {
            group.Alpha(0.0f);
            continue;
        }
        _taken.push_back(p);
        group.Alpha(std::min(p.alpha, group.Alpha() + step));
    }
}

} // namespace Content
