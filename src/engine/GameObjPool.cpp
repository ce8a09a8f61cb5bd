#include "engine/GameObjPool.h"

#include "engine/Scene.h"

#include <unordered_set>

using engine::GameObject;
using engine::Scene;

namespace {
// Marks the pools' parent, so that it is looked up in the scene once and not on every Put (a walk over the
// whole scene each time made closing a long list quadratic). It forgets itself when its object goes.
class PoolParentMark : public engine::Component {
public:
    static inline PoolParentMark* current = nullptr;
    ~PoolParentMark() override {
        if (current == this) current = nullptr;
    }
};

GameObject* PoolParent() {
    if (PoolParentMark::current) return PoolParentMark::current->gameObject;
    Scene& scene = Scene::Current();
    GameObject* parent = scene.Find(GameObjPool::kParentName, true);
    if (!parent) parent = scene.Create(GameObjPool::kParentName);
    PoolParentMark::current = parent->AddComponent<PoolParentMark>();
    return parent;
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
