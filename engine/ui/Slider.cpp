/*
 * Keeps one number inside a range and mirrors it to a fill image and a handle. Changes from code
 * and from the pointer both end in Set, which cleans the number, stops if nothing changed,
 * refreshes the visuals and then notifies. A press or drag first becomes a fraction of the
 * widget's rectangle, then a value in the range.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

#include <algorithm>

namespace Engine {

float Slider::Clean(float value) const {
    // The limits may be given in reverse, but std::clamp needs the lower one first.
    const float lo = std::min(min_, max_);
    const float hi = std::max(min_, max_);
    float v = std::clamp(value, lo, hi);
    if (wholeNumbers_) v = static_cast<float>(RoundToInt(v));
    return v;
}

void Slider::Set(float value, bool notify) {
    const float v = Clean(value);
    // A listener that sets the same value again ends here, so it cannot cause an endless round of
    // events.
    if (v == value_) return;
    value_ = v;
    ShowValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::MinValue(float value) {
    min_ = value;
    Set(value_, true);
}

void Slider::MaxValue(float value) {
    max_ = value;
    // Lowering the maximum to 1 while the value is 2 moves the value to 1 and notifies.
    Set(value_, true);
}

void Slider::WholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::Value(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const { return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_); }

void Slider::NormalizedValue(float normalized) { Value(min_ + (max_ - min_) * std::clamp(normalized, 0.0f, 1.0f)); }

void Slider::FillImage(Image* image) {
    fill_ = image;
    ShowValue();
}

void Slider::HandleRect(Widget* handle) {
    handle_ = handle;
    ShowValue();
}

void Slider::ShowValue() {
    const float t = NormalizedValue();
    if (Image* fill = fill_.Get()) fill->FillAmount(t);
    if (Widget* handle = handle_.Get()) {
        const bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
        const bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
        // Anchors count from the left and bottom, so a quarter-full TopToBottom slider puts its
        // handle at 0.75.
        const float at = reversed ? 1.0f - t : t;
        Vec2 lo = handle->AnchorMin(), hi = handle->AnchorMax();
        (vertical ? lo.y : lo.x) = at;
        (vertical ? hi.y : hi.x) = at;
        handle->Anchors(lo, hi);
    }
}

void Slider::SetFromPointer(const PointerEventData& event) {
    // Checked on every event, so a slider disabled in mid-drag stops following the pointer.
    if (!IsInteractable()) return;
    const Widget* widget = GetComponent<Widget>();
    if (!widget) return;
    const UiRect r = widget->Rect();
    const bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    const float extent = vertical ? r.size.y : r.size.x;
    if (extent <= 0.0f) return;
    // The rectangle need not start at zero: with min.x -50 and width 200, local x 0 gives 0.25.
    // Points beyond the ends are clamped in NormalizedValue.
    float t = vertical ? (event.localPosition.y - r.min.y) / extent : (event.localPosition.x - r.min.x) / extent;
    if (direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom) t = 1.0f - t;
    NormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& event) { SetFromPointer(event); }

void Slider::OnDrag(const PointerEventData& event) { SetFromPointer(event); }

} // namespace Engine
