/*
 * Edits a UTF-8 string for whichever field holds the focus, a single reference shared by all
 * instances. ActivateInput takes the focus, TypeText and Backspace need it, and DeactivateInput
 * gives it up and raises onEndEdit. Submitting, disabling and pressing elsewhere all end in
 * DeactivateInput, while destruction only clears the reference. Edits reach the label through Show
 * before onValueChanged is raised.
 */
#include "engine/ui/TextInput.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace Engine {

namespace {

Ref<TextInput> gFocused;

// UTF-8 bytes of the form 10xxxxxx continue a character, so counting the other bytes counts code
// points: "é" is two bytes but counts as one.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::size_t CodePoints(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += IsContinuation(c) ? 0 : 1;
    return n;
}

// The first `count` code points of `text`.
std::string CutToCodePoints(std::string text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
        // Checked only at the first byte of a character, so the cut never splits one. For "aéb"
        // and a count of 2 it is reached at byte 3, leaving "aé".
        if (seen == count) {
            text.resize(i);
            return text;
        }
        ++seen;
    }
    return text;
}

} // namespace

TextInput::~TextInput() {
    if (gFocused.Get() == this) gFocused = nullptr;
}

TextInput* TextInput::Focused() { return gFocused.Get(); }

void TextInput::SetTextWithoutNotify(std::string text) {
    if (characterLimit_ > 0) text = CutToCodePoints(std::move(text), static_cast<std::size_t>(characterLimit_));
    text_ = std::move(text);
    Show();
}

void TextInput::Text(std::string text) {
    const std::string before = text_;
    SetTextWithoutNotify(std::move(text));
    // Compares the text after the cut: with a limit of 3, setting "abcd" over "abc" raises
    // nothing.
    if (text_ != before) onValueChanged.Invoke(text_);
}

void TextInput::TextComponent(TextLabel* label) {
    label_ = label;
    Show();
}

void TextInput::Show() {
    if (TextLabel* label = label_.Get()) label->Text(text_);
}

void TextInput::ActivateInput() {
    if (!IsInteractable() || IsFocused()) return;
    // The other field's onEndEdit runs before this one takes the focus.
    if (TextInput* other = Focused()) other->DeactivateInput();
    gFocused = this;
}

void TextInput::DeactivateInput() {
    if (!IsFocused()) return;
    // Cleared before the event, so a listener that calls DeactivateInput again returns at the
    // check above instead of recursing.
    gFocused = nullptr;
    onEndEdit.Invoke(text_);
}

bool TextInput::Accepts(const std::string& current, char c) const {
    switch (contentType_) {
    case TextContentType::Standard:
        return true;
    case TextContentType::IntegerNumber:
        return (c >= '0' && c <= '9') || (c == '-' && current.empty());
    case TextContentType::DecimalNumber:
        return (c >= '0' && c <= '9') || (c == '-' && current.empty()) ||
               (c == '.' && current.find('.') == std::string::npos);
    }
    return false;
}

void TextInput::TypeText(std::string_view utf8) {
    if (!IsFocused()) return;
    // Built in a copy, so one call updates the label and raises onValueChanged at most once,
    // however many characters it brings.
    std::string next = text_;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        // Continuation bytes skip the limit so that the last character admitted is completed. With
        // a limit of 2 and "a" held, typing "éb" adds both bytes of "é" and stops at "b".
        if (characterLimit_ > 0 && !IsContinuation(static_cast<unsigned char>(c)) &&
            CodePoints(next) >= static_cast<std::size_t>(characterLimit_))
            break;
        if (contentType_ == TextContentType::Standard) {
            next.push_back(c);
        } else if (Accepts(next, c)) {
            next.push_back(c); // number types take ASCII only: multi-byte characters fail Accepts
        }
    }
    if (next != text_) {
        text_ = std::move(next);
        Show();
        onValueChanged.Invoke(text_);
    }
}

void TextInput::Backspace() {
    if (!IsFocused() || text_.empty()) return;
    // Steps back to the first byte of the last character: "aé" is cut from three bytes to one.
    std::size_t end = text_.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text_[end]))) --end;
    text_.resize(end);
    Show();
    onValueChanged.Invoke(text_);
}

void TextInput::OnPointerClick(const PointerEventData&) { ActivateInput(); }

void TextInput::OnDisable() { DeactivateInput(); }

void TextInput::PointerPressedInternal(SceneObject* hit) {
    TextInput* focused = Focused();
    if (!focused) return;
    // Walks up from the hit object, so a press on a child of the field keeps the focus; a null hit
    // skips the loop and ends the edit.
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent()) {
        if (&t->gameObject() == &focused->gameObject()) return; // pressed on the field itself
    }
    focused->DeactivateInput();
}

} // namespace Engine
