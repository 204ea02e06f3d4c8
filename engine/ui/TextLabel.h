#pragma once
// A text label widget: its text and colour. UiDrawer draws it centred in the widget's
// rectangle, shrunk to fit, multiplied by the canvas groups' alpha.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>
#include <utility>

namespace Engine {

class TextLabel : public Component {
public:
    /// The text shown.
    const std::string& Text() const { return text_; }
    void Text(std::string text) { text_ = std::move(text); }
    /// Colour of the text (white by default); light colours are drawn with a dark rim.
    Rgba Color() const { return color_; }
    void Color(Rgba color) { color_ = color; }

private:
    std::string text_;
    Rgba color_{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace Engine
