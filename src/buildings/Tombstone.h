#pragma once

#include "core/ConfigManager.h"
#include "engine/Component.h"
#include "engine/GameObjPool.h"

#include <functional>
#include <map>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The tombstone's window: one blessing of the configured list becomes a run buff. A reused window
// preselects the blessing chosen last.
class Tombstone final : public engine::Component {
  public:
    engine::Text* title = nullptr;
    engine::Text* bt = nullptr;
    int currBuffId = 0;
    std::map<int, engine::GameObject*> buffs;
    std::map<int, AffixValue> affixValues;
    engine::GameObject* scrContent = nullptr;
    std::function<engine::GameObject*(engine::GameObject* parent)> propBoardPfb;
    GameObjPool propBoardPool;
    std::function<void()> useBuildingEnd;

    void Awake() override;
    void Init(std::function<void()> func);
    void DrawText();
    void DisplayBuffList();
    void SelectBuff(int id);
    void Determine();
    void Close();

  private:
    void Mark(int id, bool show) const;
};
