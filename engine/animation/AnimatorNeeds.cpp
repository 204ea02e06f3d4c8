/*
 * Compares a loaded controller with the names its user relies on and throws ContentError at the
 * first mismatch, so a normal return means that every check passed. States are tested first, then
 * parameters, then the trigger lists of the behaviours that the needs single out. Both arguments
 * are only read.
 */
#include "engine/animation/AnimatorNeeds.h"

#include "engine/core/AuthoredFile.h"
#include "engine/core/ContentError.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {

namespace {

std::string ParameterDescription(std::string_view name, AnimatorParameterType type) {
    return fmt::format("a {} parameter \"{}\"", ToString(type), name);
}

} // namespace

void CheckAnimatorNeeds(const AnimatorController& controller, const std::string& file, const AnimatorNeeds& needs) {
    for (std::string_view state : needs.states) {
        if (controller.FindState(state) < 0) {
            throw ContentError(file, "key \"states\"",
                               fmt::format("expected a state \"{}\", which the game plays", state));
        }
    }
    const auto& parameters = controller.Parameters();
    for (const auto& [name, type] : needs.parameters) {
        const int index = controller.FindParameter(name);
        // The lookup goes by name alone, so the type is compared here, and a parameter of the
        // right name but another type fails like a missing one. The index test has to come first:
        // a negative index cast to size_t would read far outside the list.
        if (index < 0 || parameters[static_cast<std::size_t>(index)].type != type) {
            throw ContentError(file, "key \"parameters\"",
                               fmt::format("expected {}, which the game sets", ParameterDescription(name, type)));
        }
    }
    const auto& states = controller.States();
    // Indexes rather than range loops, because both numbers go into the error's key: the third
    // behaviour of the first state is reported as states[0].behaviours[2].triggers.
    for (std::size_t s = 0; s < states.size(); ++s) {
        for (std::size_t b = 0; b < states[s].behaviours.size(); ++b) {
            const StateBehaviourDescription& behaviour = states[s].behaviours[b];
            const auto& resetters = needs.triggerResetBehaviours;
            // Behaviours of other types are passed over, whatever their settings hold; with no
            // resetters listed, no behaviour is checked.
            if (std::find(resetters.begin(), resetters.end(), behaviour.type) == resetters.end()) continue;
            for (const std::string& trigger : behaviour.Strings("triggers")) {
                const int index = controller.FindParameter(trigger);
                if (index >= 0 && parameters[static_cast<std::size_t>(index)].type == AnimatorParameterType::Trigger)
                    continue;
                throw ContentError(
                    file, fmt::format("key \"states[{}].behaviours[{}].triggers\"", s, b),
                    fmt::format("expected the name of a declared trigger, got \"{}\"", Excerpt(trigger)));
            }
        }
    }
}

} // namespace Engine
