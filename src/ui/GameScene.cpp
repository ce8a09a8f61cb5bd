/*
 * Builds the whole scene in code and wires its parts together. Build makes the camera, the world,
 * the canvases and the window manager, and fills the Parts that later steps read. BuildGame adds
 * the game manager and the floor on top, hands them what Build made, and only then reads the
 * documents and starts the game. ShowNothing and AddTutorials are optional steps on a scene that
 * already has its game.
 */
#include "ui/GameScene.h"

#include "audio/SoundManager.h"
#include "buildings/SoulWindowTemplates.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "ui/InputReciver.h"
#include "ui/MenuTemplates.h"
#include "engine/world/Tilemap.h"
#include "map/MapManager.h"
#include "online/AdStandIn.h"
#include "online/CloudFunctionCaller.h"
#include "online/OnlineTemplates.h"
#include "progression/ProgressionTemplates.h"
#include "ui/EffectManager.h"
#include "ui/EffectTemplates.h"
#include "ui/HeadlessEffects.h"
#include "ui/HeadlessScreen.h"
#include "ui/TutorialManager.h"
#include "ui/UIManager.h"
#include "ui/RunEndTemplates.h"
#include "ui/BoardCursor.h"
#include "ui/FocusFrame.h"
#include "ui/HudScaler.h"
#include "ui/KeyControl.h"
#include "ui/Accessibility.h"
#include "engine/world/SpriteRenderer.h"
#include "ui/UITemplates.h"
#include "ui/WindowScaler.h"
#include "ui/UiKit.h"

#include <memory>

using engine::GameObject;

namespace {
// Stretched over its parent, so a layer keeps covering the whole area when the parent's size
// changes.
GameObject* Layer(const char* name, GameObject* parent) {
    GameObject* g = engine::Scene::Current().Create(name, parent);
    g->AddComponent<engine::RectTransform>()->Stretch();
    return g;
}

engine::Tilemap* Map(const char* name, GameObject* parent, int order) {
    auto* map = engine::Scene::Current().Create(name, parent)->AddComponent<engine::Tilemap>();
    map->sortingOrder = order;
    return map;
}

// The floor's scene content: its tile maps under the floor's objects, and the tiles' pictures.
void DressFloor(MapManager& map) {
    GameObject* root = map.gameObject;
    // The orders rise from floor to wall to marks, so marks lie over both. Steps of 10 leave room
    // for something in between.
    map.floorTilemapMap = Map("floorTilemap", root, -30);
    map.wallTilemapMap = Map("wallTilemap", root, -20);
    map.tipTilemapMap = Map("tipTilemap", root, -10);
    map.elementParent = engine::Scene::Current().Create("elementParent", root);
    map.floorTile.address = "Tiles/floor.png";
    map.wallTile.address = "Tiles/wall.png";
    const struct {
        engine::Tile* tile;
        const char* address;
    } marks[] = {{&map.tipTile_Blue, "Tiles/mark_blue.png"},
                 {&map.tipTile_Red, "Tiles/mark_red.png"},
                 {&map.tipTile_Green, "Tiles/mark_green.png"}};
    for (const auto& m : marks) {
        m.tile->address = m.address;
        // White keeps the picture's own colours, and the alpha of 0.82 lets the tile beneath show
        // through.
        m.tile->color = {1, 1, 1, 0.82f};
    }
}

GameObject* CanvasRoot(const char* name, int order) {
    // Created without a parent, so each canvas is a root of its own and its sorting order alone
    // places it against the others.
    GameObject* g = engine::Scene::Current().Create(name);
    g->AddComponent<engine::Canvas>()->sortingOrder = order;
    g->AddComponent<engine::RectTransform>()->Stretch();
    return g;
}
// Play by keys and pad: the board's cursor, the focus frame over the windows, and what binds them.
void BuildKeyControl(GameScene::Parts& p) {
    // Reads the world, the UI layer, the UI manager and the board surface with its InputReciver
    // from the parts, so it can run only after Build has made them all.
    auto& scene = engine::Scene::Current();
    GameObject* cursorRoot = scene.Create("BoardCursor", p.world);
    auto* cursor = cursorRoot->AddComponent<BoardCursor>();
    GameObject* frame = scene.Create("frame", cursorRoot);
    cursor->frame = frame->AddComponent<engine::SpriteRenderer>();
    cursor->frame->address = "Tiles/cursor.png";
    cursor->frame->pivot = {0, 0};
    cursor->frame->sortingOrder = BoardCursor::sortingOrder;
    // The frame starts inactive, so no cursor shows on the board at first.
    frame->SetActive(false);

    auto* keys = p.ui->AddComponent<KeyControl>();
    keys->ui = p.uIManager;
    keys->reciver = p.boardSurface->GetComponent<InputReciver>();
    keys->cursor = cursor;
    auto* ring = UiKit::Panel("focusFrame", p.ui, {100, 100}, {}, "UI/select_frame.png");
    ring->border = 18;
    // The ring lies over the controls it surrounds; as a pointer target it would take the clicks
    // meant for them.
    ring->raycastTarget = false;
    ring->gameObject->SetActive(false);
    auto* focus = p.ui->AddComponent<FocusFrame>();
    focus->keys = keys;
    focus->frame = ring;
}
} // namespace

GameScene::Parts GameScene::Build() {
    Parts p;
    auto& scene = engine::Scene::Current();
    GameObject* cam = scene.Create("Main Camera");
    cam->tag = "MainCamera";
    p.camera = cam->AddComponent<engine::Camera>();
    p.camera->backgroundColor = {0.071f, 0.063f, 0.094f, 1};
    // The side margin is passed twice, for left and right, which keeps the board centred across
    // the screen.
    p.camera->FrameBoard(boardWidth, boardHeight, marginSide, marginSide, marginBottom, marginTop);
    // The board's cells keep clear of the boards below them at the interface's scale.
    cam->AddComponent<HudScaler>()->camera = p.camera;
    p.world = scene.Create("World");

    // The board's surface: the lowest canvas, so every window and board above it takes the pointer first.
    GameObject* boardCanvas = CanvasRoot("BoardCanvas", -100);
    p.boardSurface = Layer("InputReciver", boardCanvas);
    auto* surface = p.boardSurface->AddComponent<engine::Image>();
    // Fully transparent: the image is there to give the pointer a surface to hit, not to be seen.
    surface->color = {0, 0, 0, 0};
    p.boardSurface->AddComponent<InputReciver>();

    GameObject* canvas = CanvasRoot("Canvas", 0);
    p.ui = Layer("UIManager", canvas);
    p.gameInfoParent = Layer("gameInfoParent", p.ui);
    p.popUpwindowParent = Layer("popUpwindowParent", p.ui);
    p.touchBlocker = p.popUpwindowParent->AddComponent<engine::Image>();
    p.touchBlocker->color = {0.02f, 0.02f, 0.04f, 0.55f};
    // The shade spans the whole screen, so as a pointer target from the start it would shut off
    // the board with no window open.
    p.touchBlocker->raycastTarget = false;
    p.remindParent = Layer("remindParent", p.ui);
    // Windows at the interface's size.
    p.popUpwindowParent->AddComponent<WindowScaler>();

    p.uIManager = p.ui->AddComponent<UIManager>();
    // The parents are set before the templates are bound and the children updated, so that the
    // manager has its layers by then.
    p.uIManager->gameInfoParent = p.gameInfoParent;
    p.uIManager->popUpwindowParent = p.popUpwindowParent;
    p.uIManager->remindParent = p.remindParent;
    GameObject* mask = Layer("waitMask", p.ui);
    auto* shade = mask->AddComponent<engine::Image>();
    shade->color = UiKit::shade;
    p.uIManager->waitMask = mask;
    UITemplates::Bind(*p.uIManager);
    SoulWindowTemplates::Bind(*p.uIManager);
    OnlineTemplates::Bind(*p.uIManager);
    RunEndTemplates::Bind(*p.uIManager);
    ProgressionTemplates::Bind(*p.uIManager);
    MenuTemplates::Bind(*p.uIManager);
    // The same call the windows make when they close, run once here to bring the manager in line
    // with a layer that has no windows yet.
    p.uIManager->UpdatePopUpwindowChildren();

    BuildKeyControl(p);
    p.effect = scene.Create("EffectManager", p.world)->AddComponent<EffectManager>();
    EffectTemplates::Bind(*p.effect);
    return p;
}

// Reports failure through error and still returns the parts built so far, so a caller must look at
// error and not at the parts. On success error is left as it was, so it should be empty
// beforehand.
GameScene::Parts GameScene::BuildGame(std::string& error, bool online) {
    Parts p = Build();
    GameObject* root = engine::Scene::Current().Create("GameManager");
    auto* gm = root->AddComponent<GameManager>();
    gm->map = engine::Scene::Current().Create("MapManager", p.world)->AddComponent<MapManager>();
    DressFloor(*gm->map);
    // The manager gets its map, windows, effects and sound before Start, which runs further down.
    gm->uIManager = p.uIManager;
    gm->effect = p.effect;
    gm->soundManager = root->AddComponent<SoundManager>();
    // The music holds while the app is away (minimised, in the background) and goes on when it returns.
    engine::Loop::AddPauseListener([](bool paused) {
        // The game is looked up at each call instead of captured, so the listener does nothing
        // when no game or sound manager exists.
        GameManager* game = GameManager::instance();
        if (!game || !game->soundManager) return;
        if (paused) game->soundManager->PauseBGM();
        else game->soundManager->ResumeBGM();
    });
    p.game = gm;
    // Offline, no cloud caller is added here. The menu's time request then gets no answer, and its
    // video button stays as it is.
    if (online) {
        gm->cloudFunction = root->AddComponent<CloudFunctionCaller>();
        gm->adPlatform = root->AddComponent<AdStandIn>();
    }
    // The documents are read before Start. If that fails, the game is not started and the
    // accessibility settings are not applied.
    if (const Status read = gm->ReadShippedDocuments(); !read.ok()) {
        error = read.error;
        return p;
    }
    // Unlike a failed read, a failed start does not return early, so the accessibility settings
    // are applied in either case.
    if (const Status started = gm->Start(); !started.ok()) error = started.error;
    Accessibility::Apply();
    return p;
}

void GameScene::ShowNothing(const Parts& parts) {
    // Both are needed: the screen is built on a reference to the UI manager, and the game owns the
    // two objects made here.
    if (!parts.game || !parts.uIManager) return;
    parts.game->headlessScreen = std::make_unique<HeadlessScreen>(*parts.uIManager);
    parts.game->headlessEffects = std::make_unique<HeadlessEffects>();
}

TutorialManager* GameScene::AddTutorials(GameManager* game) {
    // The tutorials sit on the game manager's own object and so share its lifetime; without a game
    // the result is null, which the caller must expect.
    return game ? game->gameObject->AddComponent<TutorialManager>() : nullptr;
}
