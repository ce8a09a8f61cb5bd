#include "app/EmbeddedCloud.h"
#include "core/CallLog.h"
#include "core/ContentPath.h"
#include "core/DeploymentSettings.h"
#include "core/SaveTrace.h"
#include "core/GameManager.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/sdl/SdlApp.h"
#include "map/MapManager.h"
#include "ui/GameScene.h"
#include "ui/InterfaceSize.h"
#include "ui/UIManager.h"
#include "ui/ScreenshotScenes.h"
#include "ui/UIManager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
struct Flags {
    engine::WindowOptions window;
    bool newRun = false;
    bool continueRun = false;
    bool traceSaves = false;
    bool rank = false;
    int hero = 0;
    int difficulty = 0;
    std::string screenshot;
    std::string scene = "floor";
    int frames = 20;
    bool framesGiven = false;  // a play session that quits after `frames` frames (exit checks)
    double quitAfter = -1;     // seconds of real time, then the normal shutdown; -1: play until closed
    int interfacePercent = 0;  // an interface size for this start (80-150), 0: the stored one
    int density = 0;           // a screenshot's pixels per point (a phone's 2 or 3), 0: the window's
    bool ok = true;
};

// The interface size asked for on the command line, over the stored one.
void ApplyInterfaceSize(const Flags& f) {
    if (f.interfacePercent > 0) engine::Prefs::SetFloat(InterfaceSize::key, static_cast<float>(f.interfacePercent) / 100);
}

// Takes the whole string or nothing: "12" gives 12, "12x" stops before the end and is refused. The
// test of s[0] is needed because an empty string also leaves `end` on the terminator. The range
// check comes before the cast, so a huge number that strtol clamps never reaches the int. `out`
// keeps its value on failure.
bool ParseInt(const char* s, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (!s[0] || *end || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

bool ParseSeconds(const char* s, double& out) {
    char* end = nullptr;
    const double v = std::strtod(s, &end);
    // Written as a negated range so that "nan", which strtod accepts, is refused too: each
    // comparison with NaN is false.
    if (!s[0] || *end || !(v >= 0 && v <= 1e6)) return false;
    out = v;
    return true;
}

bool ParseSize(const char* s, engine::WindowOptions& w) {
    int width = 0, height = 0;
    if (std::sscanf(s, "%dx%d", &width, &height) != 2 || width < 320 || height < 200 || width > 8192 || height > 8192)
        return false;
    w.width = width;
    w.height = height;
    return true;
}

Flags Parse(int argc, char** argv) {
    Flags f;
    for (int i = 1; i < argc && f.ok; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--fullscreen") f.window.fullscreen = true;
        else if (a == "--software") f.window.software = true;
        else if (a == "--gl") f.window.gl = true;
        else if (a == "--virtual-pad" && hasValue) f.window.virtualPad = argv[++i];
        else if (a == "--interface-size" && hasValue)
            f.ok = ParseInt(argv[++i], f.interfacePercent) && f.interfacePercent >= 80 && f.interfacePercent <= 150;
        else if (a == "--new-run") f.newRun = true;
        else if (a == "--continue") f.continueRun = true;
        else if (a == "--trace-saves") f.traceSaves = true;
        else if (a == "--rank") f.rank = true;
        else if (a == "--hero" && hasValue) f.ok = ParseInt(argv[++i], f.hero);
        else if (a == "--difficulty" && hasValue) f.ok = ParseInt(argv[++i], f.difficulty);
        else if (a == "--screenshot" && hasValue) f.screenshot = argv[++i];
        else if (a == "--scene" && hasValue) f.scene = argv[++i];
        else if (a == "--frames" && hasValue) f.ok = ParseInt(argv[++i], f.frames), f.framesGiven = true;
        else if (a == "--size" && hasValue) f.ok = ParseSize(argv[++i], f.window);
        else if (a == "--density" && hasValue) f.ok = ParseInt(argv[++i], f.density) && f.density >= 1 && f.density <= 4;
        else if (a == "--quit-after" && hasValue) f.ok = ParseSeconds(argv[++i], f.quitAfter);
        else f.ok = false;
    }
    return f;
}

void Usage() {
    std::fputs("usage: soulstair [--fullscreen] [--size WxH] [--software | --gl]\n"
               "                 [--new-run --hero H --difficulty D | --continue] [--rank]\n"
               "                 [--trace-saves] (a line for every save of the run, its turn and the player)\n"
               "                 [--screenshot OUT.png [--scene NAME] [--frames N] [--density D]]\n"
               "                 (D: pixels per point, 1-4, to lay the windows out as a phone of that density)\n"
               "                 [--frames N] (play N frames, then quit)\n"
               "                 [--quit-after SECONDS] (play that long, then quit)\n"
               "                 [--virtual-pad FIFO] (a controller driven by lines in a named pipe)\n"
               "                 [--interface-size PERCENT] (80-150, stored as the player's choice)\n",
               stderr);
}

// Renders a scene headless-friendly: a fixed number of fixed frames, then the picture.
int Screenshot(engine::SdlApp& app, const Flags& f) {
    ApplyInterfaceSize(f);
    if (f.density > 0) engine::Screen::SetPixelsPerPoint(static_cast<float>(f.density));
    if (!ScreenshotScenes::Build(f.scene)) {
        std::fprintf(stderr, "unknown scene '%s'\n", f.scene.c_str());
        return 2;
    }
    for (int i = 0; i < f.frames; ++i) engine::Loop::Tick(1.0f / 60.0f);
    return app.SaveScreenshot(f.screenshot) ? 0 : 1;
}

// The game's own cloud service, when its address is on this computer and nothing answers there yet.
void StartEmbeddedCloud(EmbeddedCloud& cloud) {
    const std::string folder = engine::Prefs::DefaultFolder();
    // The result is ignored on purpose, as the game also runs without its own service. With no
    // folder there is no place for the store, so nothing is started.
    if (!folder.empty()) cloud.Start(DeploymentSettings::String("cloudFunctionUrl"), folder + "/cloud.sqlite");
}

// The game, from the main menu.
int Play(engine::SdlApp& app, const Flags& f) {
    if (f.traceSaves) SaveTrace::Start();
    if (!engine::Prefs::Open(engine::Prefs::DefaultFolder()))
        engine::Log::Warn("settings are kept in memory only this time");
    ApplyInterfaceSize(f);
    EmbeddedCloud cloud;
    StartEmbeddedCloud(cloud);
    std::string error;
    GameScene::Parts parts = GameScene::BuildGame(error, true);
    if (!error.empty()) {
        engine::Log::Error("cannot start: " + error);
        return 1;
    }
    GameScene::AddTutorials(parts.game);
    MapManager* map = parts.game->map;
    if (f.newRun && static_cast<size_t>(f.hero) >= parts.game->configManager.heroInfos.size()) {
        engine::Log::Error("there is no hero " + std::to_string(f.hero));
        return 2;
    }
    // The game opens on the main menu; --new-run goes straight into a run (a developer shortcut).
    if (f.newRun) {
        parts.uIManager->CloseGameMenu();
        map->StartNewGame(f.hero, static_cast<Difficulty>(f.difficulty));
    }
    // --continue goes straight on with the stored run, at its last turn (the menu's Continue, a shortcut).
    if (f.continueRun && !f.newRun) {
        parts.uIManager->CloseGameMenu();
        if (!map->ContinueGame()) parts.uIManager->CreateGameMenu();
    }
    // A developer's way straight to the leaderboard.
    if (f.rank) parts.uIManager->CreateRank();
    if (f.framesGiven) {
        for (int i = 0; i < f.frames && app.Frame(); ++i) {}
    } else {
        app.Run();
    }
    // Quitting on the hero's turn stores that turn as it stands (the game's map of now: watching a run builds
    // the game anew).
    if (GameManager* game = GameManager::instance(); game && game->map && game->map->WaitsForCommand())
        game->map->SaveTurn();
    cloud.Stop();
    engine::Prefs::Close();
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    Flags f = Parse(argc, argv);
    if (!f.ok) {
        Usage();
        return 2;
    }
    if (!f.screenshot.empty()) {
        f.window.software = true;
        f.window.hidden = true;
        f.window.audio = false;
    }
    if (f.newRun && (f.hero < 0 || f.difficulty < 0 || f.difficulty > 2)) {
        std::fputs("--hero must be 0 or more and --difficulty 0, 1 or 2\n", stderr);
        return 2;
    }
    CallLog::SetEnabled(false);
    engine::Assets::SetRoot(ContentPath::DataDir() + "/assets");
    engine::SdlApp app;
    if (!app.Open(f.window)) return 1;
    if (f.quitAfter >= 0) app.QuitAfter(f.quitAfter);
    if (!f.screenshot.empty()) return Screenshot(app, f);
    return Play(app, f);
}
