#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace engine {

class Text;
class GameObject;

// A one-line text entry. A press gives it the keyboard (the window then shows the on-screen keyboard
// where there is one); typed text is appended up to `characterLimit` characters (0: no limit),
// Backspace removes the last character, Enter or a press elsewhere ends the editing.
class InputField : public Selectable {
public:
    Text* textComponent = nullptr;
    GameObject* placeholder = nullptr;
    // Shown only while the field has the keyboard, so that the player sees which field takes the keys.
    GameObject* focusMark = nullptr;
    int characterLimit = 0;
    // Letters a-z are kept as A-Z, so the field shows what it holds (codes matched without regard to case).
    bool upperCase = false;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    void SetText(const std::string& value);
    bool isFocused() const;

    void OnPointerClick(const PointerEvent&) override;
    // Enter on a focused field gives it the keyboard, as a press does.
    bool Submit() override;
    void OnDisable() override;
    void Update() override;
    // The caret blinks while it has the keyboard.
    bool Animating() const override { return isFocused(); }

    // Keyboard input while focused (Input routes it here).
    void Append(const std::string& utf8);
    bool HandleKey(int key);
    void EndEdit();

private:
    std::string _text;
};

} // namespace engine
