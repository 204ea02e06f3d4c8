#pragma once
// The tester's configurator of the tuning (built only for runs with --tester): a small
// control at the left edge opens a panel that lists the tuning's marked fields, each
// kept in the preferences store under its name; the panel's restart control loads the
// game scene afresh (back to the menu), whose configurator applies the stored values
// again. It has a canvas of its own above the screens and below the fade cover.
namespace Engine {
class World;
}

namespace Tumbledome {
class GameManager;
}

namespace Content {

inline constexpr const char* kConfiguratorName = "Configurator";
inline constexpr const char* kConfiguratorOpenButtonName = "TuneButton";
inline constexpr const char* kConfiguratorCloseButtonName = "TuneCloseButton";
inline constexpr const char* kConfiguratorRestartButtonName = "TuneRestartButton";

void BuildConfigurator(Engine::World& world, Tumbledome::GameManager& gameManager);

} // namespace Content
