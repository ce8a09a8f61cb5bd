#include "engine/web/ScreenKeyboard.h"

#include "engine/Input.h"
#include "engine/MainQueue.h"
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

// Called by the page's text box (keyboard.js). Each goes through the main queue, which also wakes a
// resting frame loop.
extern "C" {

EMSCRIPTEN_KEEPALIVE void soulstair_keyboard_char(int codepoint) {
    std::string utf8;
    engine::Utf16::AppendUtf8(utf8, static_cast<char32_t>(codepoint));
    engine::MainQueue::Post([utf8] { engine::Input::TextInput(utf8); });
}

// The page's key codes of Backspace, Enter and Escape are the game's own.
EMSCRIPTEN_KEEPALIVE void soulstair_keyboard_key(int key) {
    if (key == engine::Key::Backspace || key == engine::Key::Enter || key == engine::Key::Escape)
        engine::MainQueue::Post([key] { engine::Input::KeyDown(key); });
}

EMSCRIPTEN_KEEPALIVE void soulstair_keyboard_closed() {
    engine::MainQueue::Post([] {
        if (engine::Input::focused()) engine::Input::SetFocus(nullptr);
    });
}
}
