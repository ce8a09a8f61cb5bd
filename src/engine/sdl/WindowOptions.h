#pragma once

#include <string>

namespace engine {

// How the game's window opens.
struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool software = false;  // the software renderer (forced for screenshots: identical pixels everywhere)
    bool gl = false;        // keep the GL renderer even when its driver draws on the CPU
    bool vsync = true;
    bool hidden = false;
    bool audio = true;
    bool pictureCache = true;  // drawings rasterised once and kept in the user's cache folder
    std::string title = "Soulstair";
    // A named pipe driving a virtual game controller (scripted checks of controller play); empty: none.
    std::string virtualPad;
};

} // namespace engine
