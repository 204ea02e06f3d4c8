#pragma once
// A game state: a data asset holding the behaviours told of its entry, updates and exit.
#include "engine/core/DataAsset.h"
#include "foundation/statemachine/IStateBehaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace Kestrelworks::Internal::GameState {

class State : public Engine::DataAsset, public IStateBehaviour {
public:
    /// Behaviours of the state (authored), told in list order.
    std::vector<std::unique_ptr<IStateBehaviour>> stateBehaviours;

    /// The asset's name.
    const std::string& Name() const override { return Engine::DataAsset::Name(); }
    void OnEnterState() override;
    void OnExitState() override;
    void OnUpdateState() override;
    void OnFixedUpdate() override;
};

} // namespace Kestrelworks::Internal::GameState
