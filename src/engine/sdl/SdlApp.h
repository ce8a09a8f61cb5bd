#pragma once

#include "engine/FrameRest.h"
#include "engine/sdl/WindowOptions.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/SceneRenderer.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SdlAssetDecoder;
class SdlAudio;
class SdlFont;
class SdlPads;
class SdlVirtualPad;
class SdlRenderer;
class SdlShell;

// The window and its frame loop: each frame turns SDL events into pointer and key events, advances the
// game by the real frame time (capped, so a stall never leaps the game forward), draws the scene and
// presents it in step with the display. When the screen stands still and nothing is due, the loop sleeps
// until an event or the next timed wait; while the app is away (minimised, unfocused, in the background)
// it neither ticks nor draws, and it goes on from where it was when it returns.
class SdlApp {
public:
    SdlApp();
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Opens the window, renderer, font, picture decoder and (failing soft) the sound device.
    bool Open(const WindowOptions& options);
    void Close();

    // One frame; false once the player closed the window (or a timed run is over). A browser build calls
    // this once per frame.
    bool Frame();
    // Frames until the window closes, sleeping while nothing can change.
    void Run();
    // For a loop driven from outside, as the browser's is: called after a frame, how long the caller may
    // stop calling Frame (0: call it at the next refresh as usual; Loop::forever: until woken). While it
    // rests, the first event (input, resize, focus) or work posted to the main thread calls `wake` once;
    // the next Frame ends the rest, its step reaching a timed wait that ended it.
    int64_t BeginRest(std::function<void()> wake);
    // Ends Run (as closing the window does) once `seconds` of real time have passed since Open.
    void QuitAfter(double seconds);
    // Frames drawn and shown so far (any thread may ask).
    uint64_t presentedFrames() const { return _presented.load(); }
    // The last two frames drawn were the same picture.
    bool still() const { return _rest.still(); }
    // Draws the scene as it stands, without advancing the game, and shows it (presenting also releases
    // the renderer's queued commands, so every drawn frame must be presented); the same picture as the one
    // on the screen is not drawn again.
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

    static constexpr int64_t maxFrameUs = FrameRest::maxFrameUs;  // the longest step one frame may take

private:
    enum Away { minimised = 1, unfocused = 2, background = 4 };
    void PollEvents();
    void SetAway(int reason, bool away);
    // The window's and the app's own events (quit, size, minimise, focus, background); false for others.
    bool HandleAppEvent(const SDL_Event& e);
    void WaitForChange();
    // How long the picture can stand as it is (0: draw the next frame); marks the sleep as begun.
    int64_t QuietAfterFrame();
    static int WatchRest(void* app, SDL_Event* e);
    bool WaitEvent(int64_t us);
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
    uint64_t _quitAt = 0;          // performance counter at which Run ends, 0: never
    int _away = 0;                 // the reasons the app is away (Away bits)
    FrameRest _rest;               // when the loop may sleep, and the step after a sleep
    bool _redraw = true;           // the window needs its picture drawn even if it has not changed
    bool _eventsWake = false;      // the video driver can sleep until an event comes
    int64_t _restUs = 0;           // the rest the outside loop is taking (0: none)
    std::function<void()> _wake;   // ends that rest
    std::atomic<uint64_t> _presented{0};
    std::unique_ptr<SdlFont> _font;
    std::unique_ptr<SdlAssetDecoder> _decoder;
    std::unique_ptr<SdlAudio> _audio;
    std::unique_ptr<SdlRenderer> _draw;
    std::unique_ptr<SdlShell> _shell;
    std::unique_ptr<SdlPads> _pads;
    std::unique_ptr<SdlVirtualPad> _virtualPad;
    SceneRenderer _scene;
    DrawList _list;
    DrawList _shown;  // the frame shown before, to tell a still screen
};

} // namespace engine
