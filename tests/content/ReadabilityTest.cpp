// Can a player read the screen at a glance? Whole seeded matches of the real game,
// played by the autopilot through the real scenes and the real camera, looked at every
// half second at a landscape window's size and two upright phones': the player's bubble
// and the holder's bomb are big enough, every text drawn during play (names, the bomb's
// seconds, the clock, the leaderboard, the banners) shows capitals of at least 2 % of
// the screen's shorter side, names and the bomb's seconds never overlap, no panel or
// message covers the player or the bomb holder, and the holder is on screen or its red
// arrow points to it. Texts are measured with the interface's real font as the drawer
// sizes and draws them (engine/ui/draw/TextFit): the capital height of the font, and
// the ink of the drawn glyphs for overlaps.
#include "characters/Character.h"
#include "characters/CharacterRoster.h"
#include "characters/controls/Player.h"
#include "content/GameRuntime.h"
#include "content/ScreensBuilder.h"
#include "content/headless/HeadlessSession.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/FontFile.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/OffScreenIndicator.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Widget.h"
#include "engine/ui/draw/TextFit.h"
#include "engine/ui/draw/TextFonts.h"
#include "foundation/persistence/PlayerSave.h"
#include "match/level/Level.h"
#include "match/manager/GameManager.h"
#include "services/roostkit/Roostkit.h"
#include "ui/hud/BombCountdown.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <imgui.h>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

using Engine::UiRect;
using Engine::Vec2;
using Engine::Vec3;
using Tumbledome::Character;
using Tumbledome::Player;

// What the player must be able to read, as shares of the screen's shorter side.
constexpr float kMinBubbleShare = 0.10f;
constexpr float kMinBombShare = 0.02f;
constexpr float kMinCapitalShare = 0.02f;
// A widget covers a character when it hides more than this share of the square round
// the character's bubble on screen.
constexpr float kMaxCoveredShare = 0.25f;
// Names fainter than this do not count as shown (they are fading out).
constexpr float kShownAlpha = 0.5f;
constexpr int kFramesPerSample = 30; // half a second at 60 frames a second

// A character's bubble in screen pixels; a radius of 0 means its centre is behind the camera.
struct Circle {
    Vec2 centre{0.0f};
    float radius = 0.0f;
};

// Area shared by two rectangles. Each side is cut to zero on its own, because two negative sides
// would multiply to a positive area: squares 10 wide that lie 10 apart on both axes would give -10
// * -10 = 100.
float Overlap(const UiRect& a, const UiRect& b) {
    const Vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.Max(), b.Max());
    return std::max(0.0f, hi.x - lo.x) * std::max(0.0f, hi.y - lo.y);
}

UiRect Around(const Circle& c) { return {c.centre - Vec2{c.radius}, Vec2{2.0f * c.radius}}; }

// The rectangle a world-space widget covers on screen; false when any corner is behind
// the camera.
bool ProjectedRect(const Engine::Widget& widget, const Engine::Camera& camera, Vec2 viewport, UiRect& out) {
    // Starts inside out, so the first corner sets both ends.
    Vec2 lo{1e9f}, hi{-1e9f};
    for (const Vec3& corner : widget.WorldCorners()) {
        const Vec3 p = camera.WorldToScreenPoint(corner, viewport);
        // A point behind the camera has no usable screen position, so one such corner rejects the
        // whole widget and leaves `out` untouched.
        if (p.z <= 0.0f) return false;
        lo = glm::min(lo, Vec2{p.x, p.y});
        hi = glm::max(hi, Vec2{p.x, p.y});
    }
    out = {lo, hi - lo};
    return true;
}

// A text as drawn: its capitals' height and its ink on screen (pixels, y up).
struct DrawnText {
    float capital = 0.0f;
    UiRect ink;
};

DrawnText Drawn(const ImFont& font, const std::string& text, const UiRect& box, Vec2 viewport) {
    const Engine::TextFit fit = Engine::FitText(font, text.c_str(), box.size, Engine::MinimumTextSize(font, viewport));
    const Engine::TextInk ink = Engine::InkOf(font, text.c_str(), fit.size);
    return {fit.size * Engine::CapitalHeightPerSize(font), {box.Center() + ink.min, ink.max - ink.min}};
}

class Sampler {
public:
    Sampler(Engine::World& world, Vec2 viewport, const ImFont& font)
        : world_(world), viewport_(viewport), font_(font) {}

    void Frame() {
        if (!Tumbledome::GameManager::IsPlaying() || ++frame_ % kFramesPerSample != 0) return;
        const Engine::Camera* camera = Engine::Camera::Main();
        Tumbledome::Player* player = Tumbledome::PlayerOf(Tumbledome::Level::Instance());
        if (!camera || !player || !player->Character()) return;
        ++samples;
        const float shorter = std::min(viewport_.x, viewport_.y);
        time_ = world_.GetClock().unscaledTime;
        const std::vector<UiRect> panels = ScreenPanels();

        Character& me = *player->Character();
        const Circle mine = Bubble(me, *camera);
        if (me.IsAlive()) {
            smallestBubble = std::min(smallestBubble, 2.0f * mine.radius / shorter);
            const float across = 2.0f * mine.radius;
            if (across < kMinBubbleShare * shorter)
                Fault("small bubble", fmt::format("the player's bubble is {:.0f} px across", across));
            CheckUncovered(mine, panels, "the player");
        }
        for (Character* c : Tumbledome::AliveCharactersOf(Tumbledome::Level::Instance())) {
            if (!c->HasBomb() || c == &me) continue;
            CheckHolder(*c, *camera, panels);
        }
        CheckBomb(*camera, shorter);
        CheckTexts(*camera, shorter);
    }

    int samples = 0;
    float smallestBubble = 1.0f;
    float smallestBomb = 1.0f;
    /// The smallest capitals seen, as shares of the shorter side, by kind of text.
    std::map<std::string, float> smallestCapital;
    std::vector<std::string> faults;
    std::map<std::string, int> faultsByKind;

private:
    void Fault(const std::string& kind, const std::string& what) {
        ++faultsByKind[kind];
        faults.push_back(fmt::format("{:.1f} s: {}", time_, what));
    }

    Circle Bubble(const Character& c, const Engine::Camera& camera) const {
        const Vec3 centre = c.Center().Position();
        // Half the world scale is the radius, which takes the bubble's mesh to be one unit across.
        const float radius = c.bubble->transform().LossyScale().x * 0.5f;
        const Vec3 a = camera.WorldToScreenPoint(centre, viewport_);
        // The second point lies to the camera's right, square to its view, so the distance on
        // screen shows the radius without foreshortening.
        const Vec3 b = camera.WorldToScreenPoint(centre + camera.transform().Right() * radius, viewport_);
        return {{a.x, a.y}, a.z > 0.0f ? glm::distance(Vec2{a.x, a.y}, Vec2{b.x, b.y}) : 0.0f};
    }

    // Every visible piece of the interface on the screen canvases: images with some colour
    // and texts with something to say.
    std::vector<UiRect> ScreenPanels() const {
        std::vector<UiRect> out;
        for (Engine::Canvas* canvas : Engine::Canvas::ScreenCanvases(world_)) Collect(canvas->transform(), out);
        return out;
    }

    // Walks a canvas from parent to child. An inactive node or one faded to 0.05 or less ends the
    // walk for its whole branch, while a node without an enabled widget is only passed over and
    // its children are still visited.
    static void Collect(Engine::Transform& node, std::vector<UiRect>& out) {
        Engine::SceneObject& object = node.gameObject();
        if (!object.ActiveInHierarchy()) return;
        const float alpha = Engine::CanvasGroup::EffectiveAlpha(object);
        if (alpha <= 0.05f) return;
        if (const auto* widget = object.GetComponent<Engine::Widget>(); widget && widget->Enabled()) {
            const auto* image = object.GetComponent<Engine::Image>();
            const auto* label = object.GetComponent<Engine::TextLabel>();
            // The group's fading multiplies the piece's own alpha: an image at 0.5 in a group at
            // 0.15 comes to 0.075 and does not count.
            const bool shows = (image && image->Enabled() && image->Color().a * alpha > 0.1f) ||
                               (label && label->Enabled() && !label->Text().empty() && label->Color().a * alpha > 0.1f);
            if (shows) out.push_back(widget->ScreenRect());
        }
        for (Engine::Transform* child : node.Children()) Collect(*child, out);
    }

    void CheckUncovered(const Circle& c, const std::vector<UiRect>& panels, const std::string& who) {
        const UiRect square = Around(c);
        const float area = square.size.x * square.size.y;
        if (area <= 0.0f) return;
        for (const UiRect& panel : panels) {
            if (Overlap(square, panel) > kMaxCoveredShare * area) {
                Fault("covered", fmt::format("a widget at ({:.0f}, {:.0f}) {:.0f}x{:.0f} covers {}", panel.min.x,
                                             panel.min.y, panel.size.x, panel.size.y, who));
                return;
            }
        }
    }

    void CheckHolder(const Character& holder, const Engine::Camera& camera, const std::vector<UiRect>& panels) {
        const Engine::OffScreenIndicator* arrow = holder.target.Get();
        if (!arrow) return Fault("no red arrow", "the holder has no indicator");
        const auto place = arrow->Place(camera, viewport_);
        // In view, the holder itself has to be visible and the arrow does not matter; out of view,
        // only the arrow counts.
        if (place.inView) {
            CheckUncovered(Bubble(holder, camera), panels, "the holder " + holder.CharacterName());
            return;
        }
        const Engine::Rgba colour = arrow->Color();
        const bool shown = arrow->Enabled() && arrow->gameObject().ActiveInHierarchy();
        // Red enough means strong red, little green and blue, and almost no transparency: (1, 0.2,
        // 0.2, 1) passes, the same colour at alpha 0.8 does not.
        if (!shown || colour.r < 0.8f || colour.g > 0.35f || colour.b > 0.35f || colour.a < 0.9f)
            Fault("no red arrow", "the holder " + holder.CharacterName() + " is out of view without a red arrow");
    }

    // The bomb over its holder's head, wherever it is on screen.
    void CheckBomb(const Engine::Camera& camera, float shorter) {
        for (Tumbledome::UI::BombCountdown* countdown : world_.OfType<Tumbledome::UI::BombCountdown>()) {
            Engine::SceneObject* bomb = countdown->bomb.Get();
            if (!countdown->IsShown() || !bomb || bomb->transform().Children().empty()) continue;
            const Engine::Transform& shell = *bomb->transform().Children().front();
            const Vec3 centre = shell.Position();
            const float radius = 0.5f * shell.LossyScale().x;
            const Vec3 a = camera.WorldToScreenPoint(centre, viewport_);
            if (a.z <= 0.0f || !UiRect{{0.0f, 0.0f}, viewport_}.Contains({a.x, a.y})) continue;
            const Vec3 b = camera.WorldToScreenPoint(centre + camera.transform().Right() * radius, viewport_);
            const float across = 2.0f * glm::distance(Vec2{a.x, a.y}, Vec2{b.x, b.y});
            smallestBomb = std::min(smallestBomb, across / shorter);
            if (across < kMinBombShare * shorter)
                Fault("small bomb", fmt::format("the bomb is {:.1f} px across", across));
        }
    }

    void Capital(const std::string& kind, const std::string& text, float capital, float shorter) {
        auto [it, fresh] = smallestCapital.try_emplace(kind, 1.0f);
        it->second = std::min(it->second, capital / shorter);
        if (capital < kMinCapitalShare * shorter)
            Fault("small text", fmt::format("the {} \"{}\" has capitals {:.1f} px tall", kind, text, capital));
    }

    // Every text drawn now: those of the screen's canvases, the names and the bomb's
    // seconds floating over the arena.
    void CheckTexts(const Engine::Camera& camera, float shorter) {
        for (const Engine::TextLabel* label : world_.FindObjectsOfType<Engine::TextLabel>(false)) {
            const Engine::SceneObject& object = label->gameObject();
            if (!label->Enabled() || label->Text().empty() || !object.ActiveInHierarchy()) continue;
            if (Engine::CanvasGroup::EffectiveAlpha(object) * label->Color().a < kShownAlpha) continue;
            const Engine::Canvas* canvas = nullptr;
            for (const Engine::Transform* t = &object.transform(); t && !canvas; t = t->Parent())
                canvas = t->gameObject().GetComponent<Engine::Canvas>();
            const auto* widget = object.GetComponent<Engine::Widget>();
            if (!canvas || !canvas->Enabled() || !widget) continue;
            if (canvas->renderMode == Engine::CanvasRenderMode::WorldSpace) continue;
            const DrawnText drawn = Drawn(font_, label->Text(), widget->ScreenRect(), viewport_);
            Capital(canvas->gameObject().Name() + " text", label->Text(), drawn.capital, shorter);
        }

        struct Shown {
            UiRect ink;
            std::string text;
        };
        std::vector<Shown> shown;
        auto floating = [&](const Engine::TextLabel* label, const std::string& kind) {
            if (!label || !label->gameObject().ActiveInHierarchy() || label->Text().empty()) return;
            if (Engine::CanvasGroup::EffectiveAlpha(label->gameObject()) * label->Color().a < kShownAlpha) return;
            const auto* widget = label->GetComponent<Engine::Widget>();
            UiRect box;
            if (!widget || !ProjectedRect(*widget, camera, viewport_, box)) return;
            if (!UiRect{{0.0f, 0.0f}, viewport_}.Contains(box.Center())) return;
            const DrawnText drawn = Drawn(font_, label->Text(), box, viewport_);
            Capital(kind, label->Text(), drawn.capital, shorter);
            for (const Shown& other : shown) {
                if (Overlap(drawn.ink, other.ink) > 0.0f)
                    Fault("texts overlap",
                          fmt::format("the {} \"{}\" and \"{}\" overlap", kind, label->Text(), other.text));
            }
            shown.push_back({drawn.ink, label->Text()});
        };
        for (const Tumbledome::UI::BombCountdown* countdown : world_.OfType<Tumbledome::UI::BombCountdown>()) {
            if (countdown->IsShown()) floating(countdown->text.Get(), "bomb's seconds");
        }
        for (Character* c : Tumbledome::AliveCharactersOf(Tumbledome::Level::Instance()))
            floating(c->characterName.Get(), "name");
        // The player's own name comes first: it steps aside, it never hides.
        Player* player = Tumbledome::PlayerOf(Tumbledome::Level::Instance());
        const Engine::TextLabel* mine =
            player && player->Character() ? player->Character()->characterName.Get() : nullptr;
        UiRect box;
        const auto* widget = mine ? mine->GetComponent<Engine::Widget>() : nullptr;
        if (widget && mine->gameObject().ActiveInHierarchy() && ProjectedRect(*widget, camera, viewport_, box) &&
            UiRect{{0.0f, 0.0f}, viewport_}.Contains(box.Center()) &&
            Engine::CanvasGroup::EffectiveAlpha(mine->gameObject()) < kShownAlpha)
            Fault("own name hidden", "the player's name is hidden");
    }

    Engine::World& world_;
    Vec2 viewport_;
    const ImFont& font_;
    long long frame_ = 0;
    double time_ = 0.0;
};

struct Case {
    Vec2 size;
    std::uint64_t seed;
};

class Readability : public ::testing::TestWithParam<Case> {
protected:
    Readability() {
        dir_ = std::filesystem::temp_directory_path() / ("td-readable-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        previousSink_ = Engine::Log::SetSink([](Engine::LogLevel, Engine::LogCategory, std::string_view) {});
        // The interface's font, as the window loads it: the name tags measure with it too.
        ImGui::CreateContext();
        font_ = Engine::FindFont({});
        if (!font_.empty()) Engine::TextFonts::Add(*ImGui::GetIO().Fonts, font_, 32.0f);
    }
    ~Readability() override {
        ImGui::DestroyContext();
        Engine::Screen::Size(Engine::Screen::kDefaultSize);
        Engine::Log::SetSink(previousSink_);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    Engine::Log::Sink previousSink_;
    std::string font_;
};

TEST_P(Readability, EverySampledFrameOfAMatchReadsAtAGlance) {
    const Case c = GetParam();
    if (font_.empty()) GTEST_SKIP() << "no interface font (fonts-dejavu-core) on this machine";
    Engine::Screen::Size(c.size);
    Engine::Preferences prefs(Engine::Preferences::FileIn(dir_));
    Engine::Preferences::SetCurrent(&prefs);
    Tumbledome::Data::PlayerSave::ResetInternal();
    Kestrelworks::Roostkit::Roostkit::EventsFile(dir_ / "analytics.jsonl");
    Engine::Random::InitState(c.seed);
    {
        Content::RuntimeOptions options;
        options.assets = std::filesystem::path(TD_SOURCE_DIR) / "assets";
        Content::GameRuntime runtime(options);
        Content::HeadlessSession session(runtime);
        Sampler sampler(runtime.World(), c.size, *ImGui::GetIO().Fonts->Fonts[0]);
        EXPECT_TRUE(session.PlayMatches(1, 60LL * 60 * 10, [&] { sampler.Frame(); }));
        EXPECT_GT(sampler.samples, 20) << "too little play to judge";
        std::string shown;
        for (const auto& [kind, count] : sampler.faultsByKind) shown += fmt::format("\n  {}: {}", kind, count);
        for (std::size_t i = 0; i < std::min<std::size_t>(12, sampler.faults.size()); ++i)
            shown += "\n  " + sampler.faults[i];
        std::string capitals;
        for (const auto& [kind, share] : sampler.smallestCapital) capitals += fmt::format(", {} {:.4f}", kind, share);
        // The figures, also when all is well: the readability's record.
        std::cout << fmt::format("smallest of the shorter side: bubble {:.4f}, bomb {:.4f}{}\n", sampler.smallestBubble,
                                 sampler.smallestBomb, capitals);
        EXPECT_TRUE(sampler.faults.empty())
            << sampler.faults.size() << " faults in " << sampler.samples << " samples:" << shown;
    }
    Tumbledome::Data::PlayerSave::ResetInternal();
    Engine::Preferences::SetCurrent(nullptr);
}

INSTANTIATE_TEST_SUITE_P(LandscapeAndUpright, Readability,
                         ::testing::Values(Case{{1280.0f, 720.0f}, 3}, Case{{1280.0f, 720.0f}, 17},
                                           Case{{1080.0f, 2340.0f}, 3}, Case{{1080.0f, 2340.0f}, 17},
                                           Case{{540.0f, 1170.0f}, 3}, Case{{540.0f, 1170.0f}, 17}),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return fmt::format("{}x{}_seed{}", static_cast<int>(param.param.size.x),
                                                static_cast<int>(param.param.size.y), param.param.seed);
                         });

} // namespace
