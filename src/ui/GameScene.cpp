#include "ui/GameScene.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "ui/InputReciver.h"

using engine::GameObject;

namespace {
GameObject* Layer(const char* name, GameObject* parent) {
    GameObject* g = engine::Scene::Current().Create(name, parent);
    g->AddComponent<engine::RectTransform>()->Stretch();
    return g;
}

GameObject* CanvasRoot(const char* name, int order) {
    GameObject* g = engine::Scene::Current().Create(name);
    g->AddComponent<engine::Canvas>()->sortingOrder = order;
    g->AddComponent<engine::RectTransform>()->Stretch();
    return g;
}
} // namespace

GameScene::Parts GameScene::Build() {
    Parts p;
    auto& scene = engine::Scene::Current();
    GameObject* cam = scene.Create("Main Camera");
    cam->tag = "MainCamera";
    p.camera = cam->AddComponent<engine::Camera>();
    p.camera->backgroundColor = {0.071f, 0.063f, 0.094f, 1};
    p.camera->FrameBoard(boardWidth, boardHeight, marginSide, marginSide, marginBottom, marginTop);
    p.world = scene.Create("World");

    // The board's surface: the lowest canvas, so every window and board above it takes the pointer first.
    GameObject* boardCanvas = CanvasRoot("BoardCanvas", -100);
    p.boardSurface = Layer("InputReciver", boardCanvas);
    auto* surface = p.boardSurface->AddComponent<engine::Image>();
    surface->color = {0, 0, 0, 0};
    p.boardSurface->AddComponent<InputReciver>();

    GameObject* canvas = CanvasRoot("Canvas", 0);
    p.ui = Layer("UIManager", canvas);
    p.gameInfoParent = Layer("gameInfoParent", p.ui);
    p.popUpwindowParent = Layer("popUpwindowParent", p.ui);
    p.touchBlocker = p.popUpwindowParent->AddComponent<engine::Image>();
    p.touchBlocker->color = {0.02f, 0.02f, 0.04f, 0.55f};
    p.touchBlocker->raycastTarget = false;
    p.remindParent = Layer("remindParent", p.ui);
    return p;
}
