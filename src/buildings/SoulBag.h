#pragma once

#include "buildings/SoulIconList.h"
#include "engine/Component.h"
#include "map/SoulData.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine
class UIManager;
class GameObjPool;

// The window listing souls with their amounts: the run's souls, or a given list (a ranked player's).
class SoulBag : public engine::Component {
  public:
    engine::Text* title = nullptr;
    engine::GameObject* scrContent = nullptr;
    engine::Text* itemName = nullptr;
    engine::Text* itemDes = nullptr;
    int currSoulId = -1;
    SoulIconList souls;
    // The pairs shown: the run's live soul list, or the window's copy of a given one.
    std::vector<SoulData>* datas = nullptr;

    void Init();
    void Init(std::vector<SoulData> list);
    virtual void DrawText();
    void DisplaySoulList();
    void SelectSoul(int id);
    virtual void UpdateSoulInfo();
    void Close();
    // Back into this kind of window's pool.
    virtual void Recover();

    // The soul's effect at that amount, in the player's language.
    static std::string GetSoulDes(SoulData soul);

  protected:
    // The run's soul list (null without a running map).
    static std::vector<SoulData>* RunSouls();
    void Show(std::vector<SoulData>* list);
    // After the hero lost one unit of `id`: the new amount on its icon, or, when none is left, the icon
    // gone and the selection on the run's first soul (none when the run holds no souls).
    void AfterReduce(int id);
    void PutInto(GameObjPool UIManager::*pool);

  private:
    std::vector<SoulData> _given;
};
