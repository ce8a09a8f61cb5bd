#include "core/CallLog.h"
#include "core/DeploymentSettings.h"
#include "core/GameManager.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/world/Camera.h"
#include "engine/sdl/SdlApp.h"
#include "engine/web/BrowserStorage.h"
#include "engine/web/ScreenKeyboard.h"
#include "map/MapManager.h"
#include "ui/GameScene.h"
#include "ui/UIManager.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <string>

// The browser's start: the page has filled the persistent folder before main() runs; a stored run
// continues, otherwise the main menu opens, and the browser calls one frame of the game per display refresh.
// When the picture stands still the browser's frame loop is paused: an input, a resize, a network answer
// or the next timed wait resumes it, and it draws at the display's rate again.
// There is no embedded cloud service here: the game speaks to the deployment's cloud address.
namespace {
engine::SdlApp& App() {
    static engine::SdlApp app; // lives as long as the page
    return app;
}

bool gResting = false;
long gTimer = 0;
double gFramesRun = 0;  // frames run, drawn or not

void Wake() {
    if (!gResting) return;
    gResting = false;
    if (gTimer) emscripten_clear_timeout(gTimer);
    gTimer = 0;
    emscripten_resume_main_loop();
}

void RestAfterFrame();

// A timed wait is over: one frame runs from the timer itself; the display's frame loop starts again only
// when that frame changed the picture (a wake-up that changes nothing costs no display refresh).
void TimerWake(void*) {
    gTimer = 0;
    if (!gResting) return;
    ++gFramesRun;
    App().Frame();
    RestAfterFrame();
}

void RestAfterFrame() {
    const int64_t rest = App().BeginRest(Wake);
    if (rest <= 0) {
        Wake();
        return;
    }
    if (!gResting) emscripten_pause_main_loop();
    gResting = true;
    if (rest != engine::Loop::forever)
        gTimer = emscripten_set_timeout(TimerWake, static_cast<double>(rest) / 1000.0, nullptr);
}

void Frame() {
    ++gFramesRun;
    App().Frame();
    RestAfterFrame();
}

// A deployment address given relative to the page (the cloud and its two pages default to the page's own
// server) is made whole against the page's address.
void ResolveAgainstPage(const std::string& key) {
    const std::string value = DeploymentSettings::String(key);
    if (value.empty() || value.find("://") != std::string::npos) return;
    const std::string script = "new URL(" + engine::Json::Dump(engine::json(value)) + ", document.baseURI).href";
    DeploymentSettings::Set(key, std::string(emscripten_run_script_string(script.c_str())));
}
} // namespace

// Frames drawn so far, and frames run (drawn or not), for the page's test of the rest.
extern "C" EMSCRIPTEN_KEEPALIVE double soulstair_frames() {
    return static_cast<double>(App().presentedFrames());
}

extern "C" EMSCRIPTEN_KEEPALIVE double soulstair_frames_run() {
    return gFramesRun;
}

// Every control that takes a press now, with its place and size on the page in CSS pixels (points), for
// the page's test of thumb-sized controls: a JSON list of {name, x, y, w, h, clipped}. A control scrolled
// out of its list's view is left out; one partly out of it gives the part in view and `clipped`.
extern "C" EMSCRIPTEN_KEEPALIVE const char* soulstair_controls() {
    static std::string text;
    engine::json list = engine::json::array();
    const float density = engine::Screen::pixelsPerPoint();
    for (engine::Selectable* control : engine::Scene::Current().FindObjectsOfType<engine::Selectable>()) {
        const engine::RectTransform* rect = engine::RectTransform::Of(control->gameObject);
        if (!control->interactable || !rect) continue;
        const engine::Rect r = rect->VisibleCanvasRect();
        if (r.w <= 0 || r.h <= 0) continue;
        const bool clipped = !(r == rect->CanvasRect());
        const engine::Vec2 topLeft = engine::Canvas::CanvasToScreen({r.x, r.yMax()});
        const engine::Vec2 bottomRight = engine::Canvas::CanvasToScreen({r.xMax(), r.y});
        list.push_back({{"name", control->gameObject->name},
                        {"x", topLeft.x / density},
                        {"y", topLeft.y / density},
                        {"w", (bottomRight.x - topLeft.x) / density},
                        {"h", (bottomRight.y - topLeft.y) / density},
                        {"clipped", clipped}});
    }
    text = list.dump();
    return text.c_str();
}

// Where the board's cells are on the page, in CSS pixels: the lower left corner of cell (0, 0) and the
// side of a cell ({x, y, unit}), for the page's tests to touch cells wherever the interface put them.
extern "C" EMSCRIPTEN_KEEPALIVE const char* soulstair_board() {
    static std::string text;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return "null";
    const float density = engine::Screen::pixelsPerPoint();
    const engine::Vec2 corner = camera->WorldToScreenPoint({0, 0, 0});
    text = engine::json{{"x", corner.x / density}, {"y", corner.y / density},
                        {"unit", camera->PixelsPerUnit() / density}}.dump();
    return text.c_str();
}

int main() {
    CallLog::SetEnabled(false);
    for (const char* key : {"cloudFunctionUrl", "storePageUrl", "rewardCodePageUrl"})
        ResolveAgainstPage(key);
    engine::WindowOptions window;
    if (!App().Open(window)) return 1;
    engine::ScreenKeyboard::Install();
    if (!engine::Prefs::Open(engine::BrowserStorage::Folder()))
        engine::Log::Warn("settings are kept in memory only this time");
    std::string error;
    GameScene::Parts parts = GameScene::BuildGame(error, true);
    if (!error.empty()) {
        engine::Log::Error("cannot start: " + error);
        return 1;
    }
    GameScene::AddTutorials(parts.game);
    MapManager* map = parts.game->map;
    // A stored run continues at once (a reload lands back in the run); otherwise the main menu stays open.
    parts.uIManager->CloseGameMenu();
    if (!map->ContinueGame()) parts.uIManager->CreateGameMenu();
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
