#pragma once
// A world with helpers to author a state machine the way the game's scene does:
// states whose EventStateBehaviour raises data-bank events, recorded here as
// "enter <role>", "exit <role>", "update <role>" and "fixed <role>".
#include "../databank/DataBankFixture.h"
#include "foundation/databank/Event.h"
#include "foundation/statemachine/EventStateBehaviour.h"
#include "foundation/statemachine/State.h"
#include "foundation/statemachine/StateMachineDescription.h"
#include "foundation/statemachine/StateMachineManager.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace StateMachineSupport {

namespace GS = Kestrelworks::Internal::GameState;
namespace DB = Kestrelworks::Internal::DataBank;

class StateMachineWorldTest : public DataBankTest::DataBankWorldTest {
protected:
    ~StateMachineWorldTest() override {
        for (auto& [event, key] : subscriptions_) event->OnInvoked().Remove(key);
    }

    /// A state asset with one EventStateBehaviour whose four events are recorded.
    GS::State& MakeState(const std::string& role) {
        auto& state = DataBankTest::MakeAsset<GS::State>(role);
        auto behaviour = std::make_unique<GS::StateBehaviours::EventStateBehaviour>(role);
        behaviour->onEnter = &Recorded("enter " + role);
        behaviour->onExit = &Recorded("exit " + role);
        behaviour->onUpdate = &Recorded("update " + role);
        behaviour->onFixedUpdate = &Recorded("fixed " + role);
        state.stateBehaviours.push_back(std::move(behaviour));
        roles_[&state] = role;
        return state;
    }

    GS::StateMachineDescription& MakeDescription(GS::State* start) {
        auto& description = DataBankTest::MakeAsset<GS::StateMachineDescription>("machine");
        description._startingState = start;
        return description;
    }

    /// A manager for `description`, not yet started (it starts in the next frame).
    GS::StateMachineManager& AddManager(GS::StateMachineDescription* description) {
        return Spawn<GS::StateMachineManager>([&](GS::StateMachineManager& m) { m.description = description; },
                                              "state machine");
    }

    /// A manager that has run its first frame; the recorded calls are cleared.
    GS::StateMachineManager& StartedManager(GS::StateMachineDescription& description) {
        auto& manager = AddManager(&description);
        Step();
        calls.clear();
        return manager;
    }

    /// The role of the runner's current state ("" when none).
    std::string Current(const GS::StateMachineManager& manager) const {
        const GS::IStateBehaviour* state = manager.Runner() ? manager.Runner()->CurrentState() : nullptr;
        return state ? RoleOf(state) : "";
    }

    std::string RoleOf(const GS::IStateBehaviour* state) const {
        for (const auto& [s, role] : roles_) {
            if (static_cast<const GS::IStateBehaviour*>(s) == state) return role;
        }
        return "?";
    }

    /// Runs `fn` on each raise of `state`'s entry event (after the recording).
    void OnEnter(GS::State& state, std::function<void()> fn) { Also(Behaviour(state)->onEnter, std::move(fn)); }
    /// Runs `fn` on each raise of `state`'s exit event (after the recording).
    void OnExit(GS::State& state, std::function<void()> fn) { Also(Behaviour(state)->onExit, std::move(fn)); }

private:
    static GS::StateBehaviours::EventStateBehaviour* Behaviour(GS::State& state) {
        return static_cast<GS::StateBehaviours::EventStateBehaviour*>(state.stateBehaviours.front().get());
    }
    void Also(DB::Event* event, std::function<void()> fn) {
        auto handler = DB::Handler<>::Tagged(this, &extraTags_.emplace_back(), std::move(fn));
        event->OnInvoked().Add(handler);
        subscriptions_.emplace_back(event, handler.key);
    }

    DB::Event& Recorded(const std::string& text) {
        auto& event = DataBankTest::MakeAsset<DB::Event>(text);
        auto handler = DB::Handler<>::Tagged(this, &event, [this, text] { calls.push_back(text); });
        event.OnInvoked().Add(handler);
        subscriptions_.emplace_back(&event, handler.key);
        return event;
    }

    std::vector<std::pair<DB::Event*, Engine::HandlerKey>> subscriptions_;
    std::map<const GS::State*, std::string> roles_;
    std::deque<int> extraTags_;
};

} // namespace StateMachineSupport
