#include "engine/sdl/SdlApp.h"

#include "engine/Assets.h"
#include "engine/AudioDevice.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/MainQueue.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/Shell.h"
#include "engine/sdl/GlRendererName.h"
#include "engine/sdl/SdlAssetDecoder.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlFont.h"
#include "engine/sdl/SdlPads.h"
#include "engine/sdl/SdlVirtualPad.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlShell.h"
#include "engine/sdl/SvgRasterCache.h"
#include "engine/ui/FontMetrics.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>

namespace engine {

namespace {
constexpr int64_t frameUs = FrameRest::frameUs;
constexpr int64_t lookInMs = 8;  // how often a sleep looks for events where the video driver cannot wake it

// Video drivers on which SDL can sleep until an event comes (the others make it look every millisecond).
bool DriverWakesOnEvents() {
    const char* d = SDL_GetCurrentVideoDriver();
    const std::string name = d ? d : "";
    return name == "x11" || name == "wayland" || name == "windows" || name == "cocoa";
}

// Work posted to the main thread while the loop sleeps wakes it with an event of this type.
std::atomic<Uint32> gWakeEvent{0};
std::atomic<bool> gSleeping{false};
void WakeUp() {
    if (!gSleeping.exchange(false)) return;
    SDL_Event e{};
    e.type = gWakeEvent.load();
    SDL_PushEvent(&e);
}

int64_t CounterToUs(uint64_t ticks) {
    return static_cast<int64_t>(ticks * 1000000 / SDL_GetPerformanceFrequency());
}

int MapKey(SDL_Keycode k, Uint16 mod) {
    switch (k) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return (mod & KMOD_SHIFT) ? Key::BackTab : Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_DELETE: return Key::Delete;
    default: break;
    }
    if ((k >= 'a' && k <= 'z') || (k >= '0' && k <= '9')) return static_cast<int>(k);
    return 0;
}
} // namespace

SdlApp::SdlApp() = default;

SdlApp::~SdlApp() { Close(); }

bool SdlApp::Open(const WindowOptions& o) {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A click that brings the window to the front is a tap on the board too, not swallowed.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Drawn in software, the window's pixels need no GPU stand-in behind them (that alone costs ~75 MB).
    if (o.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("cannot start the video system: ") + SDL_GetError());
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    _fullscreen = o.fullscreen;
    _window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!_window) {
        Log::Error(std::string("cannot open the window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(_window, 640, 360);
    const Uint32 vsync = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!o.software) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | vsync);
    // Without a GPU the GL renderer runs on a software rasteriser, many times slower than SDL's own.
    if (const std::string gl = _renderer ? GlRendererName::Current() : ""; !o.gl && GlRendererName::IsSoftware(gl)) {
        Log::Info("the GL driver (" + gl + ") draws on the CPU: using the software renderer (--gl keeps GL)");
        SDL_DestroyRenderer(_renderer);
        _renderer = nullptr;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    _software = _renderer == nullptr;
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        Log::Error(std::string("cannot make a renderer: ") + SDL_GetError());
        return false;
    }
    _audio = std::make_unique<SdlAudio>();
    _font = std::make_unique<SdlFont>(_renderer);
    if (!_font->Open()) return false;
    FontMetrics::Set(_font.get());
    SvgRasterCache::SetFolder(o.pictureCache ? SvgRasterCache::DefaultFolder() : "");
    _decoder = std::make_unique<SdlAssetDecoder>(_renderer, _audio.get(), _software);
    _draw = std::make_unique<SdlRenderer>(_renderer, _font.get(), _software);
    _decoder->onRelease = [this](SdlTexture* tex) { _draw->ForgetScaled(tex); };
    Assets::SetDecoder(_decoder.get());
    _shell = std::make_unique<SdlShell>();
    Shell::SetBackend(_shell.get());
    _pads = std::make_unique<SdlPads>();
    _pads->Open();
    // After every other part of SDL is started: the sound device opens beside the rest of the start.
    if (o.audio) {
        _audio->OpenInBackground();
        AudioDevice::Use(_audio.get());
    }
    if (!o.virtualPad.empty()) {
        _virtualPad = std::make_unique<SdlVirtualPad>();
        if (!_virtualPad->Open(o.virtualPad)) return false;
    }
    Input::SetTextInputHooks([] { SDL_StartTextInput(); }, [] { SDL_StopTextInput(); });
    SDL_StopTextInput();
    UpdateScreenSize();
    gWakeEvent = SDL_RegisterEvents(1);
    _eventsWake = DriverWakesOnEvents();
    MainQueue::SetWakeUp(WakeUp);
    SDL_AddEventWatch(WatchRest, this);
    _lastCounter = SDL_GetPerformanceCounter();
    _openedCounter = _lastCounter;
    return true;
}

void SdlApp::Close() {
    MainQueue::SetWakeUp(nullptr);
    if (_window) SDL_DelEventWatch(WatchRest, this);
    if (_draw) _draw->ClearScaled();
    if (_decoder) Assets::SetDecoder(nullptr);
    if (_shell) Shell::SetBackend(nullptr);
    _shell.reset();
    _virtualPad.reset();
    _pads.reset();
    if (_font) FontMetrics::Set(nullptr);
    Input::SetTextInputHooks(nullptr, nullptr);
    _draw.reset();
    _decoder.reset();
    _font.reset();
    if (AudioDevice::Current() == _audio.get()) AudioDevice::Use(nullptr);
    if (_audio) _audio->Close();
    _audio.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    _renderer = nullptr;
    if (_window) {
        _window = nullptr;
        if (TTF_WasInit()) TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
}

bool SdlApp::audioOpen() const { return _audio && _audio->isOpen(); }

void SdlApp::UpdateScreenSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    Screen::SetSize(w, h);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    Screen::SetPixelsPerPoint(wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.0f);
}

void SdlApp::HandleEvent(const SDL_Event& e) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    // Mouse coordinates are in window points; the drawing may have more pixels (high density screens).
    const float sx = static_cast<float>(Screen::width()) / std::max(1, ww);
    const float sy = static_cast<float>(Screen::height()) / std::max(1, wh);
    if (HandleAppEvent(e)) return;
    // A press is the player at the window, whatever the focus events said.
    const bool press = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN || e.type == SDL_KEYDOWN ||
                       e.type == SDL_CONTROLLERBUTTONDOWN;
    if (press) SetAway(unfocused, false);
    if (_pads && _pads->HandleEvent(e)) return;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            Input::PointerDown(e.button.x * sx, e.button.y * sy);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) Input::PointerMove(e.motion.x * sx, e.motion.y * sy);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            Input::PointerUp(e.button.x * sx, e.button.y * sy);
        break;
    case SDL_FINGERDOWN:
        // Only the first finger counts; others are ignored until it lifts.
        if (_fingerId < 0) {
            _fingerId = static_cast<int64_t>(e.tfinger.fingerId);
            Input::PointerDown(e.tfinger.x * Screen::width(), e.tfinger.y * Screen::height());
        }
        break;
    case SDL_FINGERMOTION:
        if (static_cast<int64_t>(e.tfinger.fingerId) == _fingerId)
            Input::PointerMove(e.tfinger.x * Screen::width(), e.tfinger.y * Screen::height());
        break;
    case SDL_FINGERUP:
        if (static_cast<int64_t>(e.tfinger.fingerId) == _fingerId) {
            _fingerId = -1;
            Input::PointerUp(e.tfinger.x * Screen::width(), e.tfinger.y * Screen::height());
        }
        break;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
            _fullscreen = !_fullscreen;
            SDL_SetWindowFullscreen(_window, _fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        } else if (const int k = MapKey(e.key.keysym.sym, e.key.keysym.mod); k && (!e.key.repeat || Key::Repeats(k))) {
            Input::KeyDown(k);
        }
        break;
    case SDL_KEYUP:
        if (const int k = MapKey(e.key.keysym.sym, e.key.keysym.mod)) Input::KeyUp(k);
        break;
    case SDL_TEXTINPUT: Input::TextInput(e.text.text); break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID)
            Input::Wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
        break;
    default: break;
    }
}

bool SdlApp::HandleAppEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: _quit = true; break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreenSize();
            _redraw = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN: _redraw = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: SetAway(minimised, true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: SetAway(minimised, false); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: SetAway(unfocused, true); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetAway(unfocused, false); break;
        default: break;
        }
        break;
    // The phone's own: the app goes out of sight, comes back, is closed or is asked to free memory.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: SetAway(background, true); break;
    case SDL_APP_WILLENTERFOREGROUND: break;
    case SDL_APP_DIDENTERFOREGROUND: SetAway(background, false); break;
    case SDL_APP_TERMINATING:
        SetAway(background, true);
        _quit = true;
        break;
    // The kept picture may be gone with the renderer's textures: the next frame is drawn whole.
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        if (_draw) _draw->Invalidate();
        _redraw = true;
        break;
    case SDL_APP_LOWMEMORY:
        Prefs::Flush();
        if (_draw) _draw->ClearScaled();
        break;
    default: return false;
    }
    return true;
}

// The app is away while any reason holds: the loop pauses (its listeners told, the stored settings flushed)
// and the sound holds; when the last reason is gone both go on, and the time away is not played as a frame.
void SdlApp::SetAway(int reason, bool away) {
    const bool was = _away != 0;
    _away = away ? (_away | reason) : (_away & ~reason);
    if (!was && _away) {
        Loop::Pause();
        if (_audio) _audio->PauseAll();
    } else if (was && !_away) {
        if (_audio) _audio->ResumeAll();
        Loop::Resume();
        _lastCounter = SDL_GetPerformanceCounter();
        _rest.Forget();
    }
}

void SdlApp::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void SdlApp::Render() {
    _scene.Build(_list);
    _draw->Draw(_list);
}

void SdlApp::Draw() {
    _scene.Build(_list);
    // A frame whose picture is the one on the screen is not drawn again (a timed wake-up that changed
    // nothing costs no drawing), unless the window asked for its picture anew.
    if (!_redraw && _rest.still() && _list == _shown) return;
    _redraw = false;
    _draw->Draw(_list);
    SDL_RenderPresent(_renderer);
    _presented += 1;
    _rest.Drawn(_list == _shown);
    if (!_rest.still()) _shown = _list;
}

bool SdlApp::Frame() {
    if (_restUs > 0) {
        // Back from a rest: a timed wait may have ended it, so the step may reach that far.
        gSleeping = false;
        _rest.Resting(_restUs);
        _restUs = 0;
        _wake = nullptr;
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    const int64_t elapsedUs = CounterToUs(now - _lastCounter);
    _lastCounter = now;
    if (_virtualPad) _virtualPad->Poll();
    PollEvents();
    if (_quitAt && now >= _quitAt) {
        _quitAt = 0;  // a timed run is over; another may follow
        return false;
    }
    if (_away) return !_quit;
    if (_pads) _pads->Poll();
    Loop::TickUs(_rest.StepUs(elapsedUs));
    Draw();
    return !_quit;
}


void SdlApp::Run() {
    while (Frame()) {
        // Keep to 60 frames a second instead of spinning, also where a renderer claims vsync and does not
        // wait (a virtual display has no refresh to wait for); a real vsync has already spent the frame.
        const int64_t spent = CounterToUs(SDL_GetPerformanceCounter() - _lastCounter);
        if (spent + 1000 < frameUs) SDL_Delay(static_cast<Uint32>((frameUs - spent) / 1000));
        WaitForChange();
    }
}

void SdlApp::QuitAfter(double seconds) {
    const double ticks = std::max(0.0, seconds) * static_cast<double>(SDL_GetPerformanceFrequency());
    _quitAt = _openedCounter + std::max<uint64_t>(1, static_cast<uint64_t>(ticks));
}

int64_t SdlApp::QuietAfterFrame() {
    if (!_away && !_rest.still()) return 0;
    if (_virtualPad) return 0;  // its pipe cannot wake a sleep: look at it every frame
    gSleeping = true;  // before asking the loop, so work posted from now on wakes the sleep
    // A held stick repeats without events: wake for its next step.
    const int64_t stick = _pads && !_away ? _pads->RepeatDueInUs() : -1;
    const int64_t quiet = _away ? Loop::forever : _rest.RestUs(stick >= 0 ? stick : Loop::forever);
    if (quiet > 0) return quiet;
    gSleeping = false;
    return 0;
}

// Sleeps while the same picture would be drawn again: until an event, the next routine's timed wait or the
// end of a timed run. Away, only an event (or the end) wakes it.
void SdlApp::WaitForChange() {
    const int64_t quiet = QuietAfterFrame();
    if (quiet == 0) return;
    WaitEvent(quiet);
    if (!_away) _rest.Resting(quiet);
    gSleeping = false;
}

int64_t SdlApp::BeginRest(std::function<void()> wake) {
    _restUs = QuietAfterFrame();
    if (_restUs > 0) _wake = std::move(wake);
    return _restUs;
}

// Every event passes here as it is queued: the first one during a rest ends it.
int SdlApp::WatchRest(void* app, SDL_Event*) {
    auto* self = static_cast<SdlApp*>(app);
    if (self->_restUs > 0 && self->_wake) {
        const std::function<void()> wake = std::move(self->_wake);
        self->_wake = nullptr;
        wake();
    }
    return 0;
}

// True when an event came before `us` passed (it stays queued for the next frame).
bool SdlApp::WaitEvent(int64_t us) {
    if (_quitAt) {
        const uint64_t now = SDL_GetPerformanceCounter();
        us = std::min(us, _quitAt > now ? CounterToUs(_quitAt - now) : 0);
    }
    if (us <= 0) return false;
    if (_eventsWake) {
        if (us >= static_cast<int64_t>(INT_MAX) * 1000) return SDL_WaitEvent(nullptr) == 1;
        return SDL_WaitEventTimeout(nullptr, static_cast<int>((us + 999) / 1000)) == 1;
    }
    // SDL would look for events every millisecond here: look a few times a frame instead, still soon enough
    // that an input is answered within the frame.
    const auto end = SDL_GetPerformanceCounter() +
                     static_cast<uint64_t>(static_cast<double>(us) / 1e6 * SDL_GetPerformanceFrequency());
    for (;;) {
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return true;
        const uint64_t now = SDL_GetPerformanceCounter();
        if (now >= end) return false;
        SDL_Delay(static_cast<Uint32>(std::min<int64_t>(CounterToUs(end - now) / 1000 + 1, lookInMs)));
    }
}

bool SdlApp::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    Render();
    width = Screen::width();
    height = Screen::height();
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
    SDL_RenderPresent(_renderer);
    return ok;
}

bool SdlApp::SaveScreenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) {
        Log::Error(std::string("cannot read the frame: ") + SDL_GetError());
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error("cannot save the screenshot " + path + ": " + SDL_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

} // namespace engine
