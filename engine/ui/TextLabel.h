#pragma once
// A text label widget. For now it holds its text; drawing, font and layout come with
// the widget layer.
#include "engine/core/Component.h"

#include <string>
#include <utility>

namespace Engine {

class TextLabel : public Component {
public:
    /// The text shown.
    const std::string& Text() const { return text_; }
    void Text(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

} // namespace Engine
