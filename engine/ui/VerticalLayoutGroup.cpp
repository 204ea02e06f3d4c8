#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Widget.h"

namespace Engine {

namespace {

// A child's height as the group will stack it: a fitting group inside counts its content.
float StackedHeight(const Widget& child) {
    const auto* group = child.GetComponent<VerticalLayoutGroup>();
    if (group && group->Enabled() && group->fitHeightToContent) return group->ContentHeight();
    return child.SizeDelta().y; // the vertical anchors are pinned together, so this is the height
}

template <class F>
void ForEachStacked(const SceneObject& object, F&& visit) {
    for (Transform* child : object.transform().Children()) {
        SceneObject& c = child->gameObject();
        if (!c.ActiveSelf() || c.IsDestroyRequested()) continue;
        if (Widget* widget = c.GetComponent<Widget>()) visit(*widget);
    }
}

} // namespace

float VerticalLayoutGroup::ContentHeight() const {
    float height = padding.top + padding.bottom;
    int count = 0;
    ForEachStacked(gameObject(), [&](Widget& child) {
        height += StackedHeight(child);
        ++count;
    });
    if (count > 1) height += spacing * static_cast<float>(count - 1);
    return height;
}

void VerticalLayoutGroup::ArrangeInternal() {
    Widget* own = GetComponent<Widget>();
    if (!own) return;
    if (fitHeightToContent) {
        // Own height = content: take away what stretched anchors already give.
        Vec2 delta = own->SizeDelta();
        const float fromAnchors = own->Size().y - delta.y;
        delta.y = ContentHeight() - fromAnchors;
        own->SetFieldsInternal(own->AnchorMin(), own->AnchorMax(), own->Pivot(), own->AnchoredPosition(), delta);
    }
    float top = -padding.top; // measured down from the group's top edge
    ForEachStacked(gameObject(), [&](Widget& child) {
        const float height = StackedHeight(child);
        Vec2 anchorMin = child.AnchorMin();
        Vec2 anchorMax = child.AnchorMax();
        Vec2 sizeDelta = child.SizeDelta();
        Vec2 anchored = child.AnchoredPosition();
        const Vec2 pivot = child.Pivot();
        anchorMin.y = 1.0f;
        anchorMax.y = 1.0f;
        sizeDelta.y = height;
        anchored.y = top - height * (1.0f - pivot.y);
        if (stretchChildrenWidth) {
            anchorMin.x = 0.0f;
            anchorMax.x = 1.0f;
            sizeDelta.x = -(padding.left + padding.right);
            anchored.x = padding.left * (1.0f - pivot.x) - padding.right * pivot.x;
        }
        child.SetFieldsInternal(anchorMin, anchorMax, pivot, anchored, sizeDelta);
        top -= height + spacing;
    });
}

} // namespace Engine
