#include "ui/UIManager.h"

#include "core/CallLog.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "ui/ActorInfoBoard.h"
#include "ui/HeroInfoBoard.h"

#include <charconv>

namespace {

std::string Number(float v) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

std::string Point(engine::Vec3 p) { return Number(p.x) + "," + Number(p.y) + "," + Number(p.z); }

// The board of class T: the one in the scene, active or not, or a new hidden one.
template <class T> T* Board(engine::GameObject* parent, const char* name) {
    if (T* board = engine::Scene::Current().FindObjectOfType<T>(true)) return board;
    engine::GameObject* obj = engine::Scene::Current().Create(name, parent);
    obj->SetActive(false);
    return obj->AddComponent<T>();
}

} // namespace

void UIManager::Init() { CallLog::Add("UIManager.Init"); }

void UIManager::CreateNumberBoard(bool money, int origin, int traget) {
    CallLog::Add("UIManager.CreateNumberBoard " + std::to_string(money) + " " + std::to_string(origin) + " " +
                 std::to_string(traget));
}

void UIManager::CreateLabel(const std::string& content, engine::Vec3 pos, const std::string& color, int type) {
    CallLog::Add("UIManager.CreateLabel \"" + content + "\" " + Point(pos) + " " + color + " " + std::to_string(type));
}

void UIManager::CreateLabel(int textIdx, engine::Vec3 pos, const std::string& color, int type) {
    CallLog::Add("UIManager.CreateLabel actor[" + std::to_string(textIdx) + "] " + Point(pos) + " " + color + " " +
                 std::to_string(type));
}

void UIManager::CreateMapLayerBoard() { CallLog::Add("UIManager.CreateMapLayerBoard"); }

ActorInfoBoard* UIManager::CreateActorInfoBoard() { return Board<ActorInfoBoard>(gameObject, "ActorInfoBoard"); }

HeroInfoBoard* UIManager::CreateHeroInfoBoard() { return Board<HeroInfoBoard>(gameObject, "HeroInfoBoard"); }

void UIManager::CreateRemindBoard(int contentIdx) {
    CallLog::Add("UIManager.CreateRemindBoard remind[" + std::to_string(contentIdx) + "]");
}

void UIManager::CreateGameOver() { CallLog::Add("UIManager.CreateGameOver"); }
