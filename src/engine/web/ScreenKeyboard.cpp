/*
 * Links the game's focused text field with a text box on the page. Install registers Open and
 * Close as Input's text input hooks; in the other direction, the exported functions turn the
 * page's characters, keys and closing into Input calls.
 */
#include "engine/web/ScreenKeyboard.h"

#include "engine/Input.h"
#include "engine/Utf16.h"
#include "engine/ui/InputField.h"

#include <emscripten/emscripten.h>

#include <string>

namespace engine {

namespace {
void Open() {
    const InputField* field = Input::focused();
    const std::string text = field ? field->text() : std::string();
    EM_ASM(
        {
            if (Module.soulstairKeyboard) Module.soulstairKeyboard.open(UTF8ToString($0));
        },
        text.c_str());
}

void Close() {
    EM_ASM({
        if (Module.soulstairKeyboard) Module.soulstairKeyboard.close();
    });
}
} // namespace

void ScreenKeyboard::Install() {
    Input::SetTextInputHooks(Open, Close);
}

} // namespace engine

// Called by the page's text box (keyboard.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void soulstair_keyboard_char(int codepoint) {
    std::string utf8;
    engine::Utf16::AppendUtf8(utf8, static_cast<char32_t>(codepoint));
    engine::Input::TextInput(utf8);
}

// The page's key codes of Backspace, Enter and Escape are the game's own.
EMSCRIPTEN_KEEPALIVE void soulstair_keyboard_key(int key) {
    // Other key codes from the page are dropped.
    if (key == engine::Key::Backspace || key == engine::Key::Enter || key == engine::Key::Escape)
        engine::Input::KeyDown(key);
}

EMSCRIPTEN_KEEPALIVE void soulstair_keyboard_closed() {
    // A closing reported after the field has already lost focus changes nothing.
    if (engine::Input::focused()) engine::Input::SetFocus(nullptr);
}
}
