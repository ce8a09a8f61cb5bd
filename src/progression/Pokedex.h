#pragma once

#include "engine/Component.h"

#include <map>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The codex: every soul of the game data, and the name and one-unit effect of the one selected. The
// selection stays with the window object across openings.
class Pokedex : public engine::Component {
  public:
    engine::Text* title = nullptr;
    engine::Text* itemName = nullptr;
    engine::Text* itemDes = nullptr;
    int currIdx = 0;
    engine::GameObject* scrContent = nullptr;
    std::map<int, engine::GameObject*> objDic;

    void Init();
    void DrawText();
    void DisplayItemList();
    void SelectItem(int id);
    virtual void UpdateItemInfo();
    void Close();
};
