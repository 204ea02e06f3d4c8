#pragma once
// The state behaviour the game uses: raises one data-bank event per phase, to which
// scene listeners bind the game's operations (GameManager.OnGameEnter, screens, ...).
#include "foundation/databank/Event.h"
#include "foundation/statemachine/IStateBehaviour.h"

#include <string>
#include <utility>

namespace Kestrelworks::Internal::GameState::StateBehaviours {

class EventStateBehaviour : public IStateBehaviour {
public:
    EventStateBehaviour() = default;
    explicit EventStateBehaviour(std::string name) : _name(std::move(name)) {}

    std::string _name;                        ///< returned by Name (authored)
    DataBank::Event* onEnter = nullptr;       ///< raised on entry; may be absent
    DataBank::Event* onUpdate = nullptr;      ///< raised every frame while current; may be absent
    DataBank::Event* onExit = nullptr;        ///< raised on exit; may be absent
    DataBank::Event* onFixedUpdate = nullptr; ///< raised per physics step if driven; may be absent

    const std::string& Name() const override { return _name; }
    void OnEnterState() override;
    void OnExitState() override;
    void OnUpdateState() override;
    void OnFixedUpdate() override;
};

} // namespace Kestrelworks::Internal::GameState::StateBehaviours
