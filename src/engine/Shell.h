#pragma once

#include <string>

namespace engine {

// What the operating system offers a game's menu: a web page opened in the system's browser, and the
// end of the program. Each platform's backend implements it.
class ShellBackend {
  public:
    virtual ~ShellBackend() = default;
    // False when the page could not be handed to a browser.
    virtual bool OpenURL(const std::string& url) = 0;
    // Asks the program to end after the current frame.
    virtual void Quit() = 0;
    // Whether the program may end itself (a browser page is closed by the browser, never by the game).
    virtual bool CanQuit() const { return true; }
};

class Shell {
  public:
    // The backend in use; nullptr (headless) opens nothing and quits nothing, and says so in the log.
    static void SetBackend(ShellBackend* backend);
    static ShellBackend* Backend();
    // Only web addresses (http or https) are opened: a setting can never start another program.
    static bool OpenURL(const std::string& url);
    static void Quit();
    // Whether a Quit button has anything to do here (headless: yes, it says so in the log).
    static bool CanQuit();
    static bool IsWebAddress(const std::string& url);
};

} // namespace engine
