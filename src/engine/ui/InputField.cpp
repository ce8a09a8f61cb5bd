/*
 * Holds the text of an entry field and shows it. Typed text and Backspace both end in SetText,
 * which filters the value and reports a change. Update then brings the label in line with the text
 * and adds the blinking caret. Which field has the keyboard is known to Input alone, so focus is
 * requested and queried there.
 */
#include "engine/ui/InputField.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Utf16.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Counts the bytes that do not continue a UTF-8 sequence (10xxxxxx), so a two-byte letter counts
// as one character.
size_t CodepointCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

void PopLastCodepoint(std::string& s) {
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) return;
    }
}
} // namespace

void InputField::SetText(const std::string& value) {
    std::string clean;
    for (char32_t cp : DecodeUtf8(value)) {
        // Control characters, line breaks among them, are dropped, and so is U+FFFD, which the
        // decoder puts in place of invalid bytes.
        if (cp < 0x20 || cp == 0xFFFD) continue;
        if (upperCase && cp >= 'a' && cp <= 'z') cp = cp - 'a' + 'A';
        if (characterLimit > 0 && CodepointCount(clean) >= static_cast<size_t>(characterLimit)) break;
        Utf16::AppendUtf8(clean, cp);
    }
    // No event for an unchanged value, so a listener that sets the same text again does not loop.
    if (clean == _text) return;
    _text = clean;
    onValueChanged.Invoke(_text);
}

bool InputField::isFocused() const { return Input::focused() == this; }

void InputField::OnPointerClick(const PointerEvent&) {
    if (interactable) Input::SetFocus(this);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (isFocused()) Input::SetFocus(nullptr);
}

void InputField::Append(const std::string& utf8) { SetText(_text + utf8); }

bool InputField::HandleKey(int key) {
    if (key == Key::Backspace) {
        std::string shorter = _text;
        PopLastCodepoint(shorter);
        SetText(shorter);
        return true;
    }
    if (key == Key::Enter || key == Key::Escape) {
        Input::SetFocus(nullptr);
        return true;
    }
    // Letters, digits and the space arrive as typed text: as keys they are the field's, not shortcuts.
    return key >= Key::Space && key < 0x7f;
}

bool InputField::Submit() {
    if (interactable) Input::SetFocus(this);
    return true;
}

void InputField::EndEdit() { onEndEdit.Invoke(_text); }

void InputField::Update() {
    if (placeholder) placeholder->SetActive(_text.empty() && !isFocused());
    if (focusMark) focusMark->SetActive(isFocused());
    if (!textComponent) return;
    textComponent->richText = false;
    const bool caret = isFocused() && (Clock::UnscaledTimeUs() / 500000) % 2 == 0;
    if (caret) {
        const std::string& shown = textComponent->text;
        // Compared in place, so the joined string is built only when the label really differs.
        if (shown.size() != _text.size() + 1 || shown.back() != '|' || shown.compare(0, _text.size(), _text) != 0)
            textComponent->text = _text + "|";
    } else if (textComponent->text != _text) {
        textComponent->text = _text;
    }
}

} // namespace engine
