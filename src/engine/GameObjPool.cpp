#include "engine/GameObjPool.h"

#include "engine/Scene.h"

#include <unordered_set>

using engine::GameObject;
using engine::Scene;

namespace {
GameObject* PoolParent() {
    Scene& scene = Scene::Current();
    if (GameObject* found = scene.Find(GameObjPool::kParentName, true)) return found;
    return scene.Create(GameObjPool::kParentName);
}
} // namespace

void GameObjPool::Put(GameObject* obj) {
    if (!obj) return;
    obj->SetActive(false);
    obj->SetParent(PoolParent());
    gameObjs.push_back(obj);
}

GameObject* GameObjPool::Get(GameObject* parent) {
    if (gameObjs.empty()) return nullptr;
    GameObject* obj = gameObjs.front();
    gameObjs.pop_front();
    obj->SetActive(true);
    obj->SetParent(parent);
    return obj;
}

void GameObjPool::Clear() {
    // An object put twice is destroyed once.
    std::deque<GameObject*> held;
    held.swap(gameObjs);
    std::unordered_set<GameObject*> destroyed;
    for (GameObject* obj : held)
        if (destroyed.insert(obj).second) Scene::Current().Destroy(obj);
}
