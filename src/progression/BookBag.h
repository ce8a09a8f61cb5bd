#pragma once

#include "engine/Component.h"
#include "progression/PickList.h"

#include <functional>
#include <map>

namespace engine {
class GameObject;
class Text;
} // namespace engine
struct BookData;

// All of a hero's books, the equipped one first with its sign: one selected with its effects, equipped,
// looked at in detail, or a new one studied.
class BookBag : public engine::Component {
public:
    engine::Text* title = nullptr;
    engine::GameObject* scrVCont = nullptr;
    engine::Text* itemName = nullptr;
    engine::Text* itemDes = nullptr;
    engine::Text* BuyTt = nullptr;
    engine::Text* equipTt = nullptr;
    engine::Text* detailTt = nullptr;
    // The icons by list position: template, the window's own pool, the icon at each position.
    PickList aObj{"Rect"};
    int currIdx = 0;
    // The place of the book at each list position in the hero's records (BookPlace::equipped or a bag
    // position); kept up to date when an equip swaps two books while the list on screen stays as it is.
    std::map<int, int> aData;
    std::function<void()> onSelectArtifact;
    engine::Text* extraAffix = nullptr;
    engine::Text* extraTt = nullptr;
    int heroId = 0;

    void Init(int hId, std::function<void()> func);
    void DrawText();
    void DisplayBookList();
    void SelectBook(int position);
    void UpdateBookInfo();
    void BuyArtifact();
    void EquipArtifact();
    void DisplayArtifactDetail();
    void RecoverArtifactList();
    void Close();

private:
    BookData* BookAt(int position) const;
    void SetEquipSign(int position, bool show) const;
    // After a change made in another window: the list built again from the records.
    void Rebuild();
};
