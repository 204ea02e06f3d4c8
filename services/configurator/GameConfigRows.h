#pragma once
// The configurator's entries for the tuning configuration: its marked fields (45 in
// the shipped table), in declaration order, reading and writing `config` in place.
// `config` must outlive the entries.
#include "services/configurator/ConfiguratorField.h"

#include <vector>

namespace Tumbledome {
struct GameConfig;
}

namespace Kestrelworks::Internal::ParametersEditor {

std::vector<ConfiguratorField> GameConfigRows(Tumbledome::GameConfig& config);

} // namespace Kestrelworks::Internal::ParametersEditor
