#pragma once

#include "buildings/SoulIconList.h"
#include "engine/Component.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine
class UIManager;
class GameObjPool;

// The window offering bare souls (no amounts): a chest's drawn souls, one of which the player takes.
class ChestDetail : public engine::Component {
  public:
    std::vector<int> soulIds;
    std::function<void()> useBuildingEnd;
    engine::Text* title = nullptr;
    engine::Text* determineBt = nullptr;
    engine::Text* itemName = nullptr;
    engine::Text* itemDes = nullptr;
    int currItemId = -1;
    engine::GameObject* scrContent = nullptr;
    SoulIconList souls;
    engine::Text* des = nullptr;

    void Init(std::vector<int> ids, std::function<void()> useEnd);
    virtual void DrawText();
    void DisplayItemList();
    void SelectSoul(int id);
    virtual void UpdateSoulInfo();
    virtual void Determine();
    void Close();
    virtual void Recover();

  protected:
    // Shows soulIds with the current selection.
    void Show();
    void PutInto(GameObjPool UIManager::*pool);
    // Closes, then the continuation (copied first: it may open the window again).
    void CloseAndContinue();
    // Every soul id in configuration order.
    static std::vector<int> AllSouls();
};
