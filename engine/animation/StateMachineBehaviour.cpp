/*
 * Keeps one process-wide map from type name to factory, which Create looks up to build a behaviour
 * from its authored description.
 */
#include "engine/animation/StateMachineBehaviour.h"

#include <map>

namespace Engine {

namespace {

std::map<std::string, StateBehaviourFactory, std::less<>>& Factories() {
    // Built on first use, so registration works even from another file's static initializer.
    static std::map<std::string, StateBehaviourFactory, std::less<>> factories;
    return factories;
}

} // namespace

void StateMachineBehaviours::Register(std::string type, StateBehaviourFactory factory) {
    Factories()[std::move(type)] = std::move(factory);
}

void StateMachineBehaviours::Unregister(std::string_view type) {
    auto& factories = Factories();
    if (auto it = factories.find(type); it != factories.end()) factories.erase(it);
}

bool StateMachineBehaviours::IsRegistered(std::string_view type) { return Factories().contains(type); }

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviours::Create(const StateBehaviourDescription& description) {
    auto& factories = Factories();
    auto it = factories.find(description.type);
    // An empty factory counts as unregistered here, since calling it would throw; exceptions from
    // a real factory reach the caller.
    if (it == factories.end() || !it->second) return nullptr;
    return it->second(description);
}

} // namespace Engine
