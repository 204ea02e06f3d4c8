/*
 * Keeps the focus on one control, marks it with a frame, moves it by direction or in reading
 * order, and presses it. Move, Next and PressFocused work on Candidates, which is built anew at
 * each call from the frontmost layer that has a reachable control, so opened or closed panels
 * count at once. Focus changes the focused control and its frame together. LateUpdate drops a
 * focus that can no longer be reached and gives it to a default answer when that answer's panel is
 * in front.
 */
#include "ui/screens/FocusNavigator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widget.h"
#include "engine/ui/draw/SpriteShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tumbledome::UI {

namespace {

using Engine::Selectable;
using Engine::Vec2;

constexpr const char* kFrameName = "FocusFrame";
constexpr float kFrameMargin = 8.0f; // canvas units outside the control
constexpr Engine::Rgba kFrameColour{1.0f, 1.0f, 1.0f, 1.0f};

Vec2 CentreOf(const Selectable& s) {
    const auto* widget = s.GetComponent<Engine::Widget>();
    return widget ? widget->ScreenRect().Center() : Vec2{0.0f};
}

// The walk starts at the object itself, so an excluded root is excluded along with its
// descendants.
bool Below(const Engine::SceneObject& object, const Engine::SceneObject& root) {
    for (const Engine::Transform* t = &object.transform(); t; t = t->Parent()) {
        if (&t->gameObject() == &root) return true;
    }
    return false;
}

// Reading order: rows from the top (a few pixels of slack), then left to right.
void SortReadingOrder(std::vector<Selectable*>& items) {
    // Centres at (300, 500) and (100, 495) differ by 5 in height, so they share a row and the
    // second comes first. Equal places keep the order in which they were found.
    std::stable_sort(items.begin(), items.end(), [](const Selectable* a, const Selectable* b) {
        const Vec2 pa = CentreOf(*a), pb = CentreOf(*b);
        if (std::fabs(pa.y - pb.y) > 8.0f) return pa.y > pb.y;
        return pa.x < pb.x;
    });
}

// A control focused inside a scrolled list is scrolled into view.
void ScrollIntoView(const Selectable& s) {
    const auto* widget = s.GetComponent<Engine::Widget>();
    if (!widget) return;
    // Only the nearest enclosing scroll view with content and a viewport is moved; outer ones stay
    // as they are.
    for (const Engine::Transform* t = s.gameObject().transform().Parent(); t; t = t->Parent()) {
        auto* scroll = t->gameObject().GetComponent<Engine::ScrollView>();
        if (!scroll || !scroll->Content() || !scroll->Viewport()) continue;
        const Engine::UiRect view = scroll->Viewport()->ScreenRect();
        const Engine::UiRect item = widget->ScreenRect();
        // The height by which the content exceeds the view. When it is not positive there is
        // nothing to scroll, and the division below would be meaningless.
        const float range = scroll->Content()->ScreenRect().size.y - view.size.y;
        if (range <= 0.0f) return;
        float shift = 0.0f; // pixels the content must come down (positive) or go up
        if (item.Max().y > view.Max().y)
            shift = item.Max().y - view.Max().y;
        else if (item.min.y < view.min.y)
            shift = item.min.y - view.min.y;
        // With content 1000 high in a view of 400 the range is 600. An item reaching 60 below the
        // view gives a shift of -60, so a position of 0.5 becomes 0.4.
        scroll->VerticalNormalizedPosition(
            std::clamp(scroll->VerticalNormalizedPosition() + shift / range, 0.0f, 1.0f));
        return;
    }
}

} // namespace

bool FocusNavigator::Reachable(const Selectable& s) const {
    // A control can be interactable itself and still be shut off by a canvas group, so both are
    // asked.
    if (!s.IsInteractable() || !Engine::CanvasGroup::AllowsRaycasts(s.gameObject())) return false;
    for (const auto& skip : excluded) {
        if (skip && Below(s.gameObject(), *skip)) return false;
    }
    return true;
}

std::vector<Selectable*> FocusNavigator::ReachableUnder(Engine::SceneObject& root) const {
    std::vector<Selectable*> out;
    for (Selectable* s : root.GetComponentsInChildren<Selectable>()) {
        if (Reachable(*s)) out.push_back(s);
    }
    SortReadingOrder(out);
    return out;
}

std::vector<Selectable*> FocusNavigator::Candidates() const {
    // The order of the layers is their priority. An active layer with nothing reachable is passed
    // over, and the next one gets the focus.
    for (const auto& layer : layers) {
        Engine::SceneObject* root = layer.Get();
        if (!root || !root->ActiveInHierarchy()) continue;
        std::vector<Selectable*> items = ReachableUnder(*root);
        if (!items.empty()) return items;
    }
    return {};
}

void FocusNavigator::Focus(Selectable* selectable) {
    // The old frame is only switched off. It stays under its control and is found again by name
    // when the focus returns, so a control gets no second frame.
    if (Engine::Image* old = _frame.Get()) old->Enabled(false);
    _focused = selectable;
    _frame = nullptr;
    if (!selectable) return;
    Engine::SceneObject& owner = selectable->gameObject();
    Engine::SceneObject* frameObject = nullptr;
    for (Engine::Transform* child : owner.transform().Children()) {
        if (child->gameObject().Name() == kFrameName) frameObject = &child->gameObject();
    }
    if (!frameObject) {
        frameObject = &owner.GetWorld().CreateObject(kFrameName, &owner.transform());
        auto& widget = frameObject->AddComponent<Engine::Widget>();
        widget.Anchors({0.0f, 0.0f}, {1.0f, 1.0f});
        // The anchors stretch the frame over its control and the size delta adds the margin on
        // both sides: a 200 by 60 control gets a 216 by 76 frame.
        widget.SizeDelta(Vec2{2.0f * kFrameMargin});
        widget.AnchoredPosition({0.0f, 0.0f});
        auto& image = frameObject->AddComponent<Engine::Image>();
        image.Sprite(std::string(Engine::kSpriteFrame));
        image.Color(kFrameColour);
        // The frame lies over the control, so it must not take the pointer's hits in its place.
        image.RaycastTarget(false);
    }
    _frame = frameObject->GetComponent<Engine::Image>();
    if (Engine::Image* image = _frame.Get()) image->Enabled(true);
    ScrollIntoView(*selectable);
}

bool FocusNavigator::Move(int dx, int dy) {
    std::vector<Selectable*> items = Candidates();
    if (items.empty()) return false;
    Selectable* current = _focused.Get();
    const auto at = std::find(items.begin(), items.end(), current);
    // With no focus, or one outside the front panel, the first move only lands on the first
    // control and its direction is ignored.
    if (!current || at == items.end()) {
        Focus(items.front());
        return true;
    }
    // Sideways moves on a slider change its value and keep the focus: a tenth of its range, so 0.5
    // on a range of 0 to 5, or 1 for whole numbers. Up and down still leave it.
    if (dy == 0 && dx != 0) {
        if (auto* slider = dynamic_cast<Engine::Slider*>(current)) {
            const float step = slider->WholeNumbers() ? 1.0f : (slider->MaxValue() - slider->MinValue()) * 0.1f;
            slider->Value(slider->Value() + static_cast<float>(dx) * step);
            return true;
        }
    }
    // The nearest control that way, favouring those straight ahead: one more that way
    // than aside (within 45 degrees) before any other, so that right from a button goes
    // to the button beside it rather than to a slider a little to the right below it.
    const Vec2 from = CentreOf(*current);
    const Vec2 direction{static_cast<float>(dx), static_cast<float>(dy)};
    Selectable* best = nullptr;
    bool bestAhead = false;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* candidate : items) {
        if (candidate == current) continue;
        const Vec2 d = CentreOf(*candidate) - from;
        const float along = d.x * direction.x + d.y * direction.y;
        // Controls behind, or level to within a pixel along the direction, are not that way at
        // all.
        if (along <= 1.0f) continue;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        const bool ahead = along >= across;
        const float score = along + 2.0f * across;
        // Moving right, a control at offset (200, 0) is ahead with score 200, and one at (40, -60)
        // is not ahead with score 40 + 120 = 160. The first wins despite its higher score, as the
        // score decides only between two of the same kind.
        if ((ahead && !bestAhead) || (ahead == bestAhead && score < bestScore)) {
            bestScore = score;
            bestAhead = ahead;
            best = candidate;
        }
    }
    if (!best) return Next(dx > 0 || dy < 0); // nothing that way: on along the reading order
    Focus(best);
    return true;
}

bool FocusNavigator::Next(bool forward) {
    std::vector<Selectable*> items = Candidates();
    if (items.empty()) return false;
    const auto at = std::find(items.begin(), items.end(), _focused.Get());
    if (!_focused.Get() || at == items.end()) {
        Focus(forward ? items.front() : items.back());
        return true;
    }
    const auto index = static_cast<std::ptrdiff_t>(at - items.begin());
    const auto count = static_cast<std::ptrdiff_t>(items.size());
    // Wraps at both ends. Going back adds count - 1 instead of subtracting 1, which keeps the
    // remainder from being negative: index 0 of 5 gives 4.
    Focus(items[static_cast<std::size_t>((index + (forward ? 1 : count - 1)) % count)]);
    return true;
}

bool FocusNavigator::PressFocused() {
    Selectable* current = _focused.Get();
    // Only a control of the panel in front: never one behind a question that opened since.
    const std::vector<Selectable*> items = Candidates();
    if (!current || std::find(items.begin(), items.end(), current) == items.end()) return false;
    if (auto* button = dynamic_cast<Engine::Button*>(current)) {
        button->Press();
    } else if (auto* toggle = dynamic_cast<Engine::Toggle*>(current)) {
        toggle->IsOn(!toggle->IsOn());
    } else if (auto* input = dynamic_cast<Engine::TextInput*>(current)) {
        input->ActivateInput();
    } else {
        // A slider, for one, has no press action, so the caller is told that nothing happened.
        return false;
    }
    return true;
}

void FocusNavigator::LateUpdate() {
    // Reachable does not look at layers, so a control behind an open question can keep the focus
    // here; the loop below moves it.
    if (Selectable* current = _focused.Get(); current && !Reachable(*current)) Focus(nullptr);
    for (const auto& answer : defaultAnswers) {
        Selectable* s = answer.Get();
        // Most frames no question is open: only then is the panel in front looked up.
        if (!s || !s->gameObject().ActiveInHierarchy()) continue;
        const std::vector<Selectable*> items = Candidates();
        if (std::find(items.begin(), items.end(), s) == items.end()) continue;
        // The answer takes the focus only when it is not yet in this panel, so the player can move
        // on to another answer without being pulled back each frame.
        if (std::find(items.begin(), items.end(), _focused.Get()) == items.end()) Focus(s);
        return;
    }
}

} // namespace Tumbledome::UI
