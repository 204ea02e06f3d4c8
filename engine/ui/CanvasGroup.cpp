/*
 * Works out the opacity and pointer switches that apply to an object by walking the enabled groups
 * from it towards the root. Each query walks afresh and caches nothing, so a changed setting
 * counts from the next call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Engine {

namespace {

// Walks the groups from `object` up, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const SceneObject& object, F&& visit) {
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
        // Skipped whole: a disabled group's IgnoreParentGroups does not end the walk either.
        if (!group || !group->Enabled()) continue;
        visit(*group);
        if (group->IgnoreParentGroups()) return;
    }
}

} // namespace

void CanvasGroup::Alpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    // Nested alphas of 0.5 and 0.4 give 0.2; without groups the result stays 1.
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.Interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.BlocksRaycasts(); });
    return allowed;
}

} // namespace Engine
