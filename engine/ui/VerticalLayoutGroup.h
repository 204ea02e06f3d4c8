#pragma once
// Stacks the active child widgets of its widget from the top down, in sibling order, with
// padding and spacing; optionally stretches them to its width and grows its own height to
// fit them (the content of a scrolling list). It runs in the canvas's layout pass and
// takes over the children's vertical anchors (pinned to the top) and positions.
//
//   auto& rows = content.AddComponent<VerticalLayoutGroup>();
//   rows.spacing = 8.0f;  rows.fitHeightToContent = true;
#include "engine/core/Component.h"

namespace Engine {

class VerticalLayoutGroup : public Component {
public:
    struct Padding {
        float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    };

    Padding padding;
    float spacing = 0.0f;
    /// Children span the group's width inside the padding.
    bool stretchChildrenWidth = true;
    /// The group's height becomes the height of its content.
    bool fitHeightToContent = false;

    /// Padding, children's heights and spacing, top to bottom.
    float ContentHeight() const;

    /// Places the children (and sizes the group); called by the canvas's layout pass.
    void ArrangeInternal();
};

} // namespace Engine
