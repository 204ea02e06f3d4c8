#pragma once
// A value between MinValue and MaxValue set by pressing or dragging along the widget's
// rectangle (in its Direction). Every change raises onValueChanged. An optional fill image
// shows the normalized value as its fill amount, and an optional handle (a child widget)
// sits at the value: its anchors along the direction are set to the normalized value.
//
//   slider.MinValue(0.0f);  slider.MaxValue(2.0f);
//   slider.SetValueWithoutNotify(stored);
//   slider.onValueChanged.AddListener([&](float v) { Apply(v); });
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Image;
class Widget;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public PointerDownHandler, public DragHandler {
public:
    float MinValue() const { return min_; }
    void MinValue(float value);
    float MaxValue() const { return max_; }
    void MaxValue(float value);
    /// Values are whole numbers (rounded half to even).
    bool WholeNumbers() const { return wholeNumbers_; }
    void WholeNumbers(bool whole);
    SliderDirection Direction() const { return direction_; }
    void Direction(SliderDirection direction) { direction_ = direction; }

    float Value() const { return value_; }
    /// Sets the value, kept in range (and whole when asked); raises onValueChanged when it changes.
    void Value(float value);
    void SetValueWithoutNotify(float value);
    /// The value as 0..1 of the range (0 when the range is empty).
    float NormalizedValue() const;
    void NormalizedValue(float normalized);
    /// An image whose fill amount follows the normalized value (may be absent).
    void FillImage(Image* image);
    /// A widget (a child of the slider's) placed at the value (may be absent).
    void HandleRect(Widget* handle);

    CallbackList<float> onValueChanged;

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    bool UseDragThreshold() const override { return false; }

private:
    float Clean(float value) const;
    void Set(float value, bool notify);
    void SetFromPointer(const PointerEventData& event);
    void ShowValue();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<Image> fill_;
    Ref<Widget> handle_;
};

} // namespace Engine
