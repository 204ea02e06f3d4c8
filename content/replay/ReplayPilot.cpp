#include "content/replay/ReplayPilot.h"

#include "characters/controls/Player.h"
#include "content/GameAssets.h"
#include "content/headless/MenuDriver.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "match/manager/GameManager.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/ResultScreen.h"

namespace Content {

void ReplayPilot::Arm() {
    if (!replay || !replay->window) return;
    _armed = true;
    if (MenuDriver* held = driver.Get()) {
        held->pressPlay = false;
        held->pressContinue = false;
    }
    gameObject().GetWorld().pauseProbeInternal = [this](Engine::Clock& clock, Engine::World::PausePoint point) {
        OnPause(clock, point);
    };
}

void ReplayPilot::OnDestroy() {
    if (_armed) gameObject().GetWorld().pauseProbeInternal = nullptr;
}

void ReplayPilot::OnPause(Engine::Clock& clock, Engine::World::PausePoint point) {
    // At the frame's start the count has not moved on yet.
    const std::uint64_t frame =
        point == Engine::World::PausePoint::FrameStart ? clock.frameCount + 1 : clock.frameCount;
    if (frame == 0 || frame > replay->frameList.size()) {
        // Past the recording (a result screen the window closed on): the game goes on by
        // itself, its own camera steering and the driver back to the menu.
        if (point == Engine::World::PausePoint::FrameStart) {
            Tumbledome::Player::SteeringYawInternal(std::nullopt);
            if (MenuDriver* held = driver.Get()) held->pressContinue = true;
        }
        return;
    }
    const ReplayFrame& recorded = replay->frameList[frame - 1];
    if (point == Engine::World::PausePoint::FrameStart) {
        clock.frameSeconds = recorded.seconds;
        clock.paused = recorded.pausedAtStart;
        Tumbledome::Player::SteeringYawInternal(recorded.steeringYaw);
    } else {
        clock.paused = recorded.pausedAtRoutines;
    }
}

void ReplayPilot::Make(Tumbledome::Events::PlayerChoice choice) {
    Engine::World& world = gameObject().GetWorld();
    switch (choice) {
    case Tumbledome::Events::PlayerChoice::Play:
        if (auto* menu = world.FindObjectOfType<Tumbledome::UI::MainMenuScreen>(true)) menu->GoToGame();
        break;
    case Tumbledome::Events::PlayerChoice::Continue:
        for (auto* screen : world.FindObjectsOfType<Tumbledome::UI::ResultScreen>(true)) {
            if (screen->IsVisible()) screen->Continue();
        }
        break;
    case Tumbledome::Events::PlayerChoice::Leave:
        if (Tumbledome::GameManager::HasInstance()) Tumbledome::GameManager::Instance().Forfeit();
        break;
    }
}

// A deferred choice takes effect in the frame after the one it is made in, whatever
// phase of that frame: made here, at the end of the frame before.
void ReplayPilot::LateUpdate() {
    if (!_armed) return;
    const std::uint64_t frame = gameObject().GetWorld().GetClock().frameCount;
    while (_nextChoice < replay->choices.size() && replay->choices[_nextChoice].frame <= frame) ++_nextChoice;
    while (_nextChoice < replay->choices.size() && replay->choices[_nextChoice].frame == frame + 1)
        Make(replay->choices[_nextChoice++].kind);
}

void ReplayPilot::Update() {
    if (!replay) return;
    const std::uint64_t frame = gameObject().GetWorld().GetClock().frameCount;
    while (_next < replay->inputs.size() && replay->inputs[_next].frame < frame) ++_next;
    if (_next >= replay->inputs.size() || replay->inputs[_next].frame != frame) return;
    const ReplayInput& input = replay->inputs[_next++];
    Engine::Random::Skip(input.draws);
    auto& axis = *GameAssets::Get().joystickAxis;
    if (axis.Value() != input.axis) axis.Value(input.axis);
}

} // namespace Content
