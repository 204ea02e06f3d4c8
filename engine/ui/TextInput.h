#pragma once
// A one-line text field. A click while interactable focuses it (one field at a time); a
// focused field takes typed text from the keyboard layer (TypeText, Backspace) until it is
// submitted or a press lands elsewhere, which ends the edit and raises onEndEdit. Every
// change of the text raises onValueChanged. The content type filters typed characters;
// text set in code is taken as given. An optional label shows the text.
//
//   input.ContentType(TextContentType::DecimalNumber);
//   input.Text(fmt::format("{}", value));
//   input.onEndEdit.AddListener([&](const std::string& text) { Parse(text); });
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <string_view>

namespace Engine {

class SceneObject;
class TextLabel;

enum class TextContentType {
    Standard,      ///< any character
    IntegerNumber, ///< digits, and a minus sign first
    DecimalNumber, ///< digits, one decimal point, and a minus sign first
};

class TextInput : public Selectable, public PointerClickHandler {
public:
    ~TextInput() override;

    const std::string& Text() const { return text_; }
    /// Replaces the text (cut to the character limit); raises onValueChanged when it changes.
    void Text(std::string text);
    void SetTextWithoutNotify(std::string text);
    TextContentType ContentType() const { return contentType_; }
    void ContentType(TextContentType type) { contentType_ = type; }
    /// Most characters (UTF-8 code points) the text may hold; 0: no limit.
    int CharacterLimit() const { return characterLimit_; }
    void CharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }
    /// The label that shows the text (may be absent).
    void TextComponent(TextLabel* label);

    /// The field being edited, or null.
    static TextInput* Focused();
    bool IsFocused() const { return Focused() == this; }
    /// Focuses the field (ending the edit of another one).
    void ActivateInput();
    /// Ends the edit: raises onEndEdit with the text.
    void DeactivateInput();

    /// Typed characters (UTF-8) for the focused field; those the content type refuses are
    /// dropped. Ignored when not focused.
    void TypeText(std::string_view utf8);
    /// Removes the last character. Ignored when not focused.
    void Backspace();
    /// Enter: ends the edit.
    void Submit() { DeactivateInput(); }

    CallbackList<const std::string&> onValueChanged;
    CallbackList<const std::string&> onEndEdit;

    void OnPointerClick(const PointerEventData& event) override;

    /// A press landed on `hit` (PointerInput calls it before routing the press): a press
    /// outside the focused field ends its edit.
    static void PointerPressedInternal(SceneObject* hit);

protected:
    void OnDisable() override;

private:
    bool Accepts(const std::string& current, char c) const;
    void Show();

    std::string text_;
    TextContentType contentType_ = TextContentType::Standard;
    int characterLimit_ = 0;
    Ref<TextLabel> label_;
};

} // namespace Engine
