#include "core/CallLog.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/sdl/SdlApp.h"
#include "engine/web/BrowserStorage.h"
#include "engine/web/ScreenKeyboard.h"
#include "map/MapManager.h"
#include "ui/GameScene.h"
#include "ui/UIManager.h"

#include <emscripten/emscripten.h>

#include <string>

// The browser's start: the page has filled the persistent folder before main() runs; a stored run
// continues, otherwise the main menu opens, and the browser calls one frame of the game per display refresh.
// There is no embedded cloud service here: the game speaks to the deployment's cloud address.
namespace {
engine::SdlApp& App() {
    static engine::SdlApp app; // lives as long as the page
    return app;
}

void Frame() {
    App().Frame();
}
} // namespace

int main() {
    CallLog::SetEnabled(false);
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
