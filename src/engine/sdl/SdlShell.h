#pragma once

#include "engine/Shell.h"

namespace engine {

// Web pages through SDL's URL opening (the system's browser); quitting as closing the window would, except
// in a browser page, which the browser closes.
class SdlShell : public ShellBackend {
  public:
    bool OpenURL(const std::string& url) override;
    void Quit() override;
    bool CanQuit() const override;
};

} // namespace engine
