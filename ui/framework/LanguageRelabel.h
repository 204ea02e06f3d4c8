#pragma once
// On the screen canvas: when the language changes, every label of the world that takes
// its text from a source writes it again, on shown and hidden screens alike, so the
// change applies at once without a restart.
#include "engine/core/Component.h"

namespace Tumbledome::UI {

class LanguageRelabel : public Engine::Component {
public:
    /// Writes every sourced label of the world again (also what a change calls).
    void RelabelAll();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Tumbledome::UI
