#pragma once
// A text label widget: its text and colour. UiDrawer draws it centred in the widget's
// rectangle, shrunk to fit, multiplied by the canvas groups' alpha. A label may take its
// text from a source (the game's translated texts): Refresh writes it again from there,
// so every label follows a change of language at once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <utility>

namespace Engine {

class TextLabel : public Component {
public:
    /// The text shown.
    const std::string& Text() const { return text_; }
    /// Sets a fixed text (any source is dropped).
    void Text(std::string text) {
        text_ = std::move(text);
        source_ = nullptr;
    }
    /// Takes the text from `source` now and on every Refresh.
    void Source(std::function<std::string()> source) {
        source_ = std::move(source);
        Refresh();
    }
    bool HasSource() const { return static_cast<bool>(source_); }
    /// Writes the text again from its source (nothing without one).
    void Refresh() {
        if (source_) text_ = source_();
    }
    /// Colour of the text (white by default); light colours are drawn with a dark rim.
    Rgba Color() const { return color_; }
    void Color(Rgba color) { color_ = color; }

private:
    std::string text_;
    std::function<std::string()> source_;
    Rgba color_{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace Engine
