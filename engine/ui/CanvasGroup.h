#pragma once
// Group settings for a widget subtree: an opacity multiplied into everything below, and
// switches for pointer input. A group's settings combine with those of groups above it
// (alpha multiplies, the switches must all be on) unless it ignores its parents. A
// disabled group component has no effect.
//
//   group.Alpha(0.0f);             // hide the panel without deactivating it
//   group.BlocksRaycasts(false);   // pointers pass through the panel to what is beneath
//   group.Interactable(false);     // buttons, toggles... below stop reacting
#include "engine/core/Component.h"

namespace Engine {

class SceneObject;

class CanvasGroup : public Component {
public:
    /// Opacity 0..1 (values outside are clamped).
    float Alpha() const { return alpha_; }
    void Alpha(float alpha);
    /// Selectables below react to pointers.
    bool Interactable() const { return interactable_; }
    void Interactable(bool value) { interactable_ = value; }
    /// Widgets below can be hit by pointers (off: pointers pass through the subtree).
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void BlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    /// The groups above this one have no say below it.
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void IgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    /// The combined opacity of the groups on `object` and above it.
    static float EffectiveAlpha(const SceneObject& object);
    /// Whether the groups on `object` and above let selectables there react.
    static bool AllowsInteraction(const SceneObject& object);
    /// Whether the groups on `object` and above let pointers hit widgets there.
    static bool AllowsRaycasts(const SceneObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace Engine
