#pragma once

namespace engine {

// The phone's on-screen keyboard in the browser. The canvas cannot raise it, so while a text field has the
// keyboard a hidden text box of the page (keyboard.js) takes the focus; what is typed there comes back as
// the same typed text and keys (Backspace, Enter, Escape) the desktop window gives, and the box closing
// (the keyboard put away, a tap elsewhere) ends the editing.
class ScreenKeyboard {
  public:
    // Makes text fields open and close the page's text box instead of the window's text input.
    static void Install();
};

} // namespace engine
