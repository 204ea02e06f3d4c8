// Every screen fits its texts in every language: the real game scene, driven headless
// through the menu, the settings (every choice's value), the quit question, the round's
// start and its HUD (every banner, a knock-out message, the tutorial's hints), the pause
// and its leave question, the victory and the defeat, each looked at in each shipped
// language at a landscape window's size and two upright phones'. Text is measured with
// the interface's real font as the drawer sizes it (engine/ui/draw/TextFit): a text that
// runs over its box at the readability floor, off the screen, out of a clipping list, or
// over another text of the same layer fails. One process renders them all.
#include "content/PauseScreenBuilder.h"
#include "content/ReplayViewerBuilder.h"
#include "content/ResultScreensBuilder.h"
#include "content/look/BannerCue.h"
#include "content/replay/ReplayFile.h"
#include "content/replay/ReplayShelf.h"
#include "engine/platform/FontFile.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/draw/TextFit.h"
#include "engine/ui/draw/TextFonts.h"
#include "foundation/i18n/Localization.h"
#include "services/settings/GameSettings.h"
#include "services/tutorial/TutorialManager.h"
#include "ui/screens/KnockedOutMessage.h"
#include "ui/screens/PauseMenu.h"
#include "ui/screens/QuitQuestion.h"
#include "ui/screens/ReplaysScreen.h"
#include "ui/screens/ScreensFixture.h"
#include "ui/screens/SettingsScreen.h"

#include <fmt/format.h>

#include <algorithm>
#include <imgui.h>
#include <iostream>
#include <map>
#include <set>

namespace {

using namespace ScreensTesting;
using Engine::UiRect;
using Tumbledome::I18n::Localization;
using Tumbledome::Services::GameSettings;
namespace I18n = Tumbledome::I18n;

constexpr Vec2 kSizes[] = {{1280.0f, 720.0f}, {1080.0f, 2340.0f}, {540.0f, 1170.0f}};
// Texts closer than this (pixels) overlap: glyph boxes include the line's spacing.
constexpr float kOverlapSlack = 1.0f;

struct Shown {
    const Engine::TextLabel* label;
    UiRect box;
    UiRect text;
    const SceneObject* layer;
};

float Overlap1(float aLo, float aHi, float bLo, float bHi) { return std::min(aHi, bHi) - std::max(aLo, bLo); }

bool Inside(const UiRect& inner, const UiRect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.Max().x <= outer.Max().x + 0.5f && inner.Max().y <= outer.Max().y + 0.5f;
}

std::string PathOf(const SceneObject& object) {
    std::string path = object.Name();
    for (const Engine::Transform* t = object.transform().Parent(); t; t = t->Parent())
        path = t->gameObject().Name() + "/" + path;
    return path;
}

class ScreensFit : public ScreensTest {
protected:
    ScreensFit() {
        ImGui::CreateContext();
        font_ = Engine::FindFont({});
        if (!font_.empty()) Engine::TextFonts::Add(*ImGui::GetIO().Fonts, font_, 32.0f);
    }
    ~ScreensFit() override { ImGui::DestroyContext(); }

    bool HasFont() const { return !font_.empty(); }

    // The layer a label belongs to: the nearest ancestor that covers the screen and takes
    // its taps (an overlay's backdrop), or the canvas. Texts of different layers may sit
    // over each other, the upper one's panel hides the lower one.
    static const SceneObject* LayerOf(const SceneObject& object, Vec2 viewport) {
        const SceneObject* layer = nullptr;
        for (const Engine::Transform* t = &object.transform(); t; t = t->Parent()) {
            const SceneObject& o = t->gameObject();
            layer = &o;
            const auto* image = o.GetComponent<Engine::Image>();
            const auto* widget = o.GetComponent<Engine::Widget>();
            if (image && image->RaycastTarget() && widget && widget->ScreenRect().size.x >= viewport.x - 1.0f &&
                widget->ScreenRect().size.y >= viewport.y - 1.0f)
                return &o;
        }
        return layer;
    }

    // Whether a label is drawn on a screen canvas now.
    static bool OnScreen(const Engine::TextLabel& label) {
        const SceneObject& object = label.gameObject();
        if (!label.Enabled() || label.Text().empty() || !object.ActiveInHierarchy()) return false;
        if (Engine::CanvasGroup::EffectiveAlpha(object) <= 0.01f) return false;
        for (const Engine::Transform* t = &object.transform(); t; t = t->Parent()) {
            if (const auto* canvas = t->gameObject().GetComponent<Engine::Canvas>())
                return canvas->Enabled() && canvas->renderMode != Engine::CanvasRenderMode::WorldSpace;
        }
        return false;
    }

    // Looks at every text shown now, in every language at every size.
    void LookAt(const std::string& view) {
        if (!HasFont()) return;
        const Vec2 original = Engine::Screen::Size();
        const I18n::LanguageInfo& was = Localization::Current();
        for (const Vec2 size : kSizes) {
            Engine::Screen::Size(size);
            for (const I18n::LanguageInfo& language : I18n::Languages()) {
                Localization::Use(language);
                Check(fmt::format("{} at {}x{} in {}", view, size.x, size.y, language.code), size);
            }
        }
        Localization::Use(was);
        Engine::Screen::Size(original);
        ++views_;
    }

    void Check(const std::string& where, Vec2 viewport) {
        Engine::Canvas::LayoutAll(World(), viewport);
        const ImFont& font = *ImGui::GetIO().Fonts->Fonts[0];
        const float floor = Engine::MinimumTextSize(font, viewport);
        const UiRect screen{{0.0f, 0.0f}, viewport};
        std::vector<Shown> shown;
        for (const Engine::TextLabel* label : World().FindObjectsOfType<Engine::TextLabel>(true)) {
            if (!OnScreen(*label)) continue;
            const auto* widget = label->gameObject().GetComponent<Engine::Widget>();
            if (!widget) continue;
            const UiRect box = widget->ScreenRect();
            const Engine::TextFit fit = Engine::FitText(font, label->Text().c_str(), box.size, floor);
            const UiRect text{box.Center() - fit.extent * 0.5f, fit.extent};
            const std::string name = fmt::format("{}: \"{}\" ({})", where, label->Text(), PathOf(label->gameObject()));
            ++texts_;
            if (!fit.fits)
                ADD_FAILURE() << name << " overflows its " << box.size.x << "x" << box.size.y
                              << " box: " << fit.extent.x << "x" << fit.extent.y << " at " << fit.size << " px (floor "
                              << floor << ")";
            if (!Inside(text, screen)) ADD_FAILURE() << name << " runs off the screen";
            for (const Engine::Transform* t = label->gameObject().transform().Parent(); t; t = t->Parent()) {
                const auto* clip = t->gameObject().GetComponent<Engine::Widget>();
                if (!clip || !clip->ClipChildren()) continue;
                const UiRect area = clip->ScreenRect();
                const bool outside = Overlap1(text.min.x, text.Max().x, area.min.x, area.Max().x) <= 0.0f ||
                                     Overlap1(text.min.y, text.Max().y, area.min.y, area.Max().y) <= 0.0f;
                if (!outside && !Inside(text, area)) ADD_FAILURE() << name << " is cut by the list it scrolls in";
            }
            shown.push_back({label, box, text, LayerOf(label->gameObject(), viewport)});
        }
        for (std::size_t i = 0; i < shown.size(); ++i) {
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const Shown& a = shown[i];
                const Shown& b = shown[j];
                if (a.layer != b.layer) continue;
                if (Overlap1(a.text.min.x, a.text.Max().x, b.text.min.x, b.text.Max().x) > kOverlapSlack &&
                    Overlap1(a.text.min.y, a.text.Max().y, b.text.min.y, b.text.Max().y) > kOverlapSlack)
                    ADD_FAILURE() << where << ": \"" << a.label->Text() << "\" (" << PathOf(a.label->gameObject())
                                  << ") overlaps \"" << b.label->Text() << "\" (" << PathOf(b.label->gameObject())
                                  << ")";
            }
        }
    }

    int views_ = 0;
    int texts_ = 0;

private:
    std::string font_;
};

TEST_F(ScreensFit, EveryScreenFitsItsTextsInEveryLanguageAtEverySize) {
    if (!HasFont()) GTEST_SKIP() << "no interface font (fonts-dejavu-core) on this machine";
    AsNewcomer(); // the first play's hint is among the screens looked at
    RunSeconds(1.0f);
    LookAt("the menu");

    auto& settings = Find<UI::SettingsScreen>();
    Tap(Object("MainMenuScreen"), Content::kMenuSettingsButtonName);
    ASSERT_TRUE(settings.IsOpen());
    // Every value of every choice.
    for (int i = 0; i < 3; ++i) {
        GameSettings::Haptics(static_cast<Tumbledome::Services::HapticsLevel>(i));
        GameSettings::Stick(static_cast<Tumbledome::Services::StickSide>(i));
        GameSettings::CameraShake(i % 2 == 0);
        GameSettings::HolderShapeMark(i % 2 == 1);
        LookAt(fmt::format("the settings, choice {}", i));
    }
    settings.Close();

    auto& question = Find<UI::QuitQuestion>();
    question.Open();
    Step(1);
    LookAt("the quit question");
    question.Close();
    Step(1);

    TapPlay();
    // The countdown's cheer, while it shows.
    const auto& countdown = *Object("Countdown").GetComponent<Engine::TextLabel>();
    for (int i = 0; i < 5 * 60 && countdown.Text() != "GO!"; ++i) Step(1);
    ASSERT_EQ(countdown.Text(), "GO!");
    LookAt("the round's start");
    RunSeconds(0.5f);
    ASSERT_TRUE(GameManager::IsPlaying());
    LookAt("the first play's HUD");

    auto& cue = Find<Content::BannerCue>();
    for (const I18n::Key key : {I18n::Tx("YOU HAVE THE BOMB!"), I18n::Tx("PASSED!")}) {
        cue.Show(key, Content::BannerCue::kAlarm, 10.0f);
        LookAt(fmt::format("the banner \"{}\"", key.text));
    }
    cue.Show(I18n::Tx("PASS IT ON! {0}"), Content::BannerCue::kAlarm, 10.0f, 5);
    LookAt("the last seconds' banner");
    // The longest name an opponent has.
    Character* longest = nullptr;
    for (Character* c : Characters()) {
        if (!c->IsPlayer() && (!longest || c->CharacterName().size() > longest->CharacterName().size())) longest = c;
    }
    ASSERT_NE(longest, nullptr);
    Find<UI::KnockedOutMessage>().Show(longest);
    LookAt("a knock-out message");
    auto& tutorial = Kestrelworks::Internal::TutorialManager::TutorialManager::Instance();
    tutorial.SimpleMessage(true, std::string(I18n::Tx("TOUCH A RIVAL TO PASS THE BOMB!")), 0.0f);
    RunSeconds(0.6f);
    LookAt("the tutorial's message");

    auto& pause = Find<UI::PauseMenu>();
    pause.Pause();
    Step(1);
    LookAt("the pause");
    pause.AskLeave();
    Step(1);
    LookAt("the leave question");
    pause.CancelLeave();
    pause.Resume();
    RunSeconds(3.2f);

    KnockOutEveryOpponent();
    RunSeconds(2.0f);
    ASSERT_EQ(State(), "Win");
    LookAt("the victory while it counts");
    WaitForContinue(Result(Content::kVictoryScreenName));
    LookAt("the victory");
    Tap(Object(Content::kVictoryScreenName), Content::kResultContinueButtonName);
    RunSeconds(2.0f);

    PlayFirstRound();
    PlayerCharacter().Kill();
    RunSeconds(0.7f + GameManager::kKnockOutShowSeconds);
    ASSERT_EQ(State(), "Lose");
    WaitForContinue(Result(Content::kLoseScreenName));
    LookAt("the defeat");

    EXPECT_GE(views_, 16);
    EXPECT_GT(texts_, 2000) << "the views showed their texts";
    std::cout << views_ << " views, " << texts_ << " texts looked at\n";
}

TEST_F(ScreensFit, TheSavedMatchesAndTheReplayViewerFitInEveryLanguageAtEverySize) {
    if (!HasFont()) GTEST_SKIP() << "no interface font (fonts-dejavu-core) on this machine";
    const std::filesystem::path data = Engine::Preferences::Current().File().parent_path();
    for (int i = 0; i < 4; ++i) {
        Content::Replay replay;
        replay.matchStage = 2 + i % 2; // the longest stage names
        replay.won = i % 2 == 0;
        replay.recordedAt = 1'799'159'400 + i * 60;
        ASSERT_EQ(Content::KeepReplay(data, Content::Encode(replay)), "");
    }
    RunSeconds(1.0f);
    auto& replays = Find<UI::ReplaysScreen>();
    replays.Show();
    Step(1);
    LookAt("the saved matches");
    // The longest lines the message says.
    replays.Say(I18n::Tx("Saved in {0} as"), "~/Downloads", "tumbledome-replay-20270105-143000-2.tdreplay");
    LookAt("an export's message");
    for (const I18n::Key key : {I18n::Tx("The file is damaged or is not a replay."),
                                I18n::Tx("It was made by another version of the game.")}) {
        replays.Say(I18n::Tx("Not added:"), key);
        LookAt(fmt::format("the message \"{}\"", key.text));
    }
    for (const auto& file : Content::KeptReplays(data)) std::filesystem::remove(file);
    replays.Refresh();
    LookAt("no saved matches");
    replays.Close();
    Content::BuildReplayViewer(World());
    Step(1);
    LookAt("the replay viewer's controls");
}

// The menu's pieces (the title, the tournament's header, the stages' strip, the buttons,
// the volume, the wallet) each keep to a part of the screen of their own, and none covers
// the player's name on the bowl under them: in a landscape window, at landscape phones'
// sizes, where the canvas is shorter than the window's, and upright.
TEST_F(ScreensFit, TheMenusPiecesAndThePlayersNameNeverOverlapInAnyShape) {
    RunSeconds(1.0f);
    const SceneObject& content = Object(Content::kMenuPlayButtonName).transform().Parent()->gameObject();
    const Vec2 original = Engine::Screen::Size();
    for (const Vec2 size : {Vec2{1280.0f, 720.0f}, Vec2{2340.0f, 1080.0f}, Vec2{1170.0f, 540.0f},
                            Vec2{1080.0f, 2340.0f}, Vec2{540.0f, 1170.0f}}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        Engine::Screen::Size(size);
        Step(2); // the menu's view and the names follow the screen's shape
        Engine::Canvas::LayoutAll(World(), size);
        std::vector<std::pair<std::string, UiRect>> pieces;
        for (const Engine::Transform* child : content.transform().Children()) {
            const SceneObject& piece = child->gameObject();
            const auto* widget = piece.GetComponent<Engine::Widget>();
            if (!widget || !piece.ActiveInHierarchy() || Engine::CanvasGroup::EffectiveAlpha(piece) <= 0.01f) continue;
            pieces.emplace_back(piece.Name(), widget->ScreenRect());
        }
        ASSERT_GE(pieces.size(), 6u) << "the menu's pieces are shown";
        // The player's name as the menu's view draws it on the bowl.
        const Engine::TextLabel* name = PlayerCharacter().characterName.Get();
        const Engine::Camera* camera = Engine::Camera::Main();
        ASSERT_TRUE(name && camera);
        ASSERT_TRUE(name->gameObject().ActiveInHierarchy() &&
                    Engine::CanvasGroup::EffectiveAlpha(name->gameObject()) > 0.5f)
            << "the player's name shows on the menu";
        Vec2 lo{1e9f}, hi{-1e9f};
        for (const Engine::Vec3& corner : name->GetComponent<Engine::Widget>()->WorldCorners()) {
            const Engine::Vec3 at = camera->WorldToScreenPoint(corner, size);
            lo = glm::min(lo, Vec2{at.x, at.y});
            hi = glm::max(hi, Vec2{at.x, at.y});
        }
        pieces.emplace_back("the player's name", UiRect{lo, hi - lo});
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                const UiRect& a = pieces[i].second;
                const UiRect& b = pieces[j].second;
                if (Overlap1(a.min.x, a.Max().x, b.min.x, b.Max().x) > kOverlapSlack &&
                    Overlap1(a.min.y, a.Max().y, b.min.y, b.Max().y) > kOverlapSlack)
                    ADD_FAILURE() << pieces[i].first << " overlaps " << pieces[j].first;
            }
        }
    }
    Engine::Screen::Size(original);
}

TEST_F(ScreensFit, TheGoalsArenasScoreFitsInEveryLanguageAtEverySize) {
    if (!HasFont()) GTEST_SKIP() << "no interface font (fonts-dejavu-core) on this machine";
    RestartTheApplication(false, {}, std::filesystem::path(TD_SOURCE_DIR) / "assets" / "arena" / "goals.json");
    PlayFirstRound();
    const auto& score = *Object("Score").GetComponent<Engine::TextLabel>();
    ASSERT_FALSE(score.Text().empty()) << "the score shows";
    LookAt("the goals' score");
}

} // namespace
