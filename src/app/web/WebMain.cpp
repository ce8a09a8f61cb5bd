#include "core/CallLog.h"
#include "core/DeploymentSettings.h"
#include "core/GameManager.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Prefs.h"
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

void Wake() {
    if (!gResting) return;
    gResting = false;
    if (gTimer) emscripten_clear_timeout(gTimer);
    gTimer = 0;
    emscripten_resume_main_loop();
}

void Frame() {
    App().Frame();
    const int64_t rest = App().BeginRest(Wake);
    if (rest <= 0) return;
    gResting = true;
    emscripten_pause_main_loop();
    if (rest != engine::Loop::forever)
        gTimer = emscripten_set_timeout([](void*) { gTimer = 0; Wake(); }, static_cast<double>(rest) / 1000.0, nullptr);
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

// Frames drawn so far, for the page's test of the rest.
extern "C" EMSCRIPTEN_KEEPALIVE double soulstair_frames() {
    return static_cast<double>(App().presentedFrames());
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
