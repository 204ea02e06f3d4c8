#pragma once
// The real game scene headless with a pointer for taps, and what the screen tests ask of
// it: objects by name, the current state, the fade cover's state, taps on buttons, the
// first round played, a restart of the application on the same preferences file.
#include "characters/GameFixture.h"
#include "content/ResultScreensBuilder.h"
#include "content/ScreensBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Widget.h"
#include "foundation/persistence/PlayerSave.h"
#include "foundation/statemachine/IStateBehaviour.h"
#include "foundation/statemachine/StateMachineManager.h"
#include "foundation/statemachine/StateMachineRunner.h"
#include "ui/framework/LevelTransition.h"
#include "ui/screens/ResultScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ScreensTesting {

using Engine::SceneObject;
using Engine::Vec2;
using Tumbledome::Character;
using Tumbledome::GameManager;
using Tumbledome::Data::PlayerSave;
namespace UI = Tumbledome::UI;

// The save object outlives a test; each test must read its own fresh store. Runs before
// the game fixture builds the scene, whose menu entry reads the save.
struct FreshSave {
    FreshSave() { PlayerSave::ResetInternal(); }
    ~FreshSave() { PlayerSave::ResetInternal(); }
};

class ScreensTest : private FreshSave, public GameTest::GameFixture {
protected:
    ScreensTest() { pointer = std::make_unique<Engine::PointerInput>(World()); }
    ~ScreensTest() override {
        pointer.reset();
        if (restarted_) {
            // The scene of the restart goes with the store it was made on.
            runtime.reset();
            Engine::AudioSystem::SetCurrent(previousAudio_);
            Engine::Preferences::SetCurrent(previousPrefs_);
        }
        Engine::Screen::Size(Engine::Screen::kDefaultSize);
    }

    template <class T>
    T& Find() {
        T* found = World().FindObjectOfType<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    SceneObject& Object(const std::string& name) {
        for (auto* widget : World().FindObjectsOfType<Engine::Widget>(true)) {
            if (widget->gameObject().Name() == name) return widget->gameObject();
        }
        ADD_FAILURE() << "no widget named " << name;
        return World().CreateObject("missing");
    }
    /// The object `name` below `root` (inactive ones too).
    /// What the lose screen says ended the match.
    std::string LoseReason() {
        return Named(Object(Content::kLoseScreenName), "Reason").GetComponent<Engine::TextLabel>()->Text();
    }
    SceneObject& Named(SceneObject& root, const std::string& name) {
        for (auto* widget : root.GetComponentsInChildren<Engine::Widget>(true)) {
            if (widget->gameObject().Name() == name) return widget->gameObject();
        }
        ADD_FAILURE() << "no widget named " << name << " below " << root.Name();
        return root;
    }
    UI::ResultScreen& Result(const char* name) { return *Object(name).GetComponent<UI::ResultScreen>(); }
    /// Runs until the result screen's continue control is out (the victory screen's once
    /// its coins have landed); fails after 20 s.
    void WaitForContinue(UI::ResultScreen& screen) {
        for (int i = 0; i < 20 * 60 && !screen.IsContinueShown(); ++i) Step(1);
        ASSERT_TRUE(screen.IsContinueShown());
        Step(1); // laid out and reachable
    }

    std::string State() {
        auto* runner = Find<Kestrelworks::Internal::GameState::StateMachineManager>().Runner();
        return runner && runner->CurrentState() ? runner->CurrentState()->Name() : std::string{};
    }
    std::string CoverState() { return std::string(UI::LevelTransition::Instance().animator->CurrentStateName()); }
    /// Clicks the button object `name` of the screen whose content holds it, as a finger would.
    void Tap(SceneObject& parentScreen, const std::string& name) {
        Engine::Canvas::LayoutAll(World(), Engine::Screen::Size());
        const Vec2 at = Named(parentScreen, name).GetComponent<Engine::Widget>()->ScreenRect().Center();
        pointer->Press(0, at);
        pointer->Release(0, at);
        Step(1);
    }
    void TapPlay() { Tap(Object("MainMenuScreen"), Content::kMenuPlayButtonName); }
    /// Presses and releases the slider object `name` at `fraction` of its length, as a
    /// finger would.
    void PressSliderAt(const std::string& name, float fraction) {
        Engine::Canvas::LayoutAll(World(), Engine::Screen::Size());
        const Engine::UiRect r = Object(name).GetComponent<Engine::Widget>()->ScreenRect();
        const Vec2 at{r.min.x + r.size.x * fraction, r.Center().y};
        pointer->Press(0, at);
        pointer->Release(0, at);
        Step(1);
    }
    /// From the fixture's menu: wait for the reveal, tap play, wait for the start sequence.
    void PlayFirstRound() {
        RunSeconds(1.0f);
        TapPlay();
        RunSeconds(3.05f);
        ASSERT_TRUE(GameManager::IsPlaying());
    }
    /// Every opponent out, the last one holding the bomb: the round ends and the match is won.
    void KnockOutEveryOpponent() {
        std::vector<Character*> opponents;
        for (Character* c : Characters()) {
            if (!c->IsPlayer()) opponents.push_back(c);
        }
        ASSERT_FALSE(opponents.empty());
        for (std::size_t i = 0; i + 1 < opponents.size(); ++i) opponents[i]->Kill();
        PlayerCharacter().HasBomb(false);
        opponents.back()->HasBomb(true);
        opponents.back()->Kill();
    }

    /// The application restarts: the scene goes, a new store opens the same preferences
    /// file (with a new audio system reading it, as the app makes one), a new save, a
    /// new scene (with the tester's configurator when `tester`, in the `language` of a
    /// --lang and on the `arena` file when given). The fixture keeps the new store until
    /// the test ends.
    void RestartTheApplication(bool tester = false, std::optional<std::string> language = {},
                               std::optional<std::filesystem::path> arena = {}) {
        const std::filesystem::path file = Engine::Preferences::Current().File();
        pointer.reset(); // before the world it is registered with
        runtime.reset();
        auto prefs = std::make_unique<Engine::Preferences>(file);
        Engine::Preferences* previousPrefs = Engine::Preferences::SetCurrent(prefs.get());
        auto audio = std::make_unique<Engine::AudioSystem>(); // reads the store just installed
        Engine::AudioSystem* previousAudio = Engine::AudioSystem::SetCurrent(audio.get());
        if (!restarted_) {
            previousPrefs_ = previousPrefs;
            previousAudio_ = previousAudio;
            restarted_ = true;
        }
        reopenedAudio_ = std::move(audio);
        reopenedPrefs_ = std::move(prefs);
        PlayerSave::ResetInternal();
        Content::RuntimeOptions options;
        options.assets = std::filesystem::path(TD_SOURCE_DIR) / "assets";
        options.tester = tester;
        options.language = std::move(language);
        options.arena = std::move(arena);
        runtime = std::make_unique<Content::GameRuntime>(options);
        runtime->LoadGame();
        pointer = std::make_unique<Engine::PointerInput>(World());
        Step(1);
    }

    std::unique_ptr<Engine::PointerInput> pointer;

private:
    bool restarted_ = false;
    Engine::Preferences* previousPrefs_ = nullptr;
    Engine::AudioSystem* previousAudio_ = nullptr;
    std::unique_ptr<Engine::Preferences> reopenedPrefs_;
    std::unique_ptr<Engine::AudioSystem> reopenedAudio_;
};

} // namespace ScreensTesting
