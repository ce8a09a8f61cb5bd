#pragma once

#include "engine/sdl/WindowOptions.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/SceneRenderer.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SdlAssetDecoder;
class SdlAudio;
class SdlFont;
class SdlRenderer;
class SdlShell;

// The window and its frame loop: each frame turns SDL events into pointer and key events, advances the
// game by the real frame time (capped, so a stall never leaps the game forward), draws the scene and
// presents it in step with the display.
class SdlApp {
public:
    SdlApp();
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Opens the window, renderer, font, picture decoder and (failing soft) the sound device.
    bool Open(const WindowOptions& options);
    void Close();

    // One frame; false once the player closed the window. A browser build calls this once per frame.
    bool Frame();
    // Frames until the window closes.
    void Run();
    // Ends Run (as closing the window does) once `seconds` of real time have passed since Open.
    void QuitAfter(double seconds);
    // Draws the scene as it stands, without advancing the game, and shows it (presenting also releases
    // the renderer's queued commands, so every drawn frame must be presented).
    void Draw();
    // Draws the scene and writes it to a PNG file.
    bool SaveScreenshot(const std::string& path);
    // Draws the scene and reads its pixels (RGBA, row after row from the top).
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

    SDL_Renderer* renderer() const { return _renderer; }
    bool software() const { return _software; }
    bool audioOpen() const;
    DrawList& drawList() { return _list; }
    SdlFont* font() const { return _font.get(); }

    static constexpr int64_t maxFrameUs = 100000;  // the longest step one frame may take

private:
    void PollEvents();
    void Render();
    void HandleEvent(const SDL_Event& e);
    void UpdateScreenSize();
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _software = false;
    bool _quit = false;
    bool _fullscreen = false;
    int64_t _fingerId = -1;
    uint64_t _lastCounter = 0;
    uint64_t _openedCounter = 0;
    int64_t _quitAtUs = -1;  // microseconds after Open; -1: never
    std::unique_ptr<SdlFont> _font;
    std::unique_ptr<SdlAssetDecoder> _decoder;
    std::unique_ptr<SdlAudio> _audio;
    std::unique_ptr<SdlRenderer> _draw;
    std::unique_ptr<SdlShell> _shell;
    SceneRenderer _scene;
    DrawList _list;
};

} // namespace engine
