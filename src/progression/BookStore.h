#pragma once

#include "engine/Component.h"
#include "progression/PickList.h"

#include <functional>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The library: every book of the game, one selected with its level-1 effect, studied for a price.
class BookStore : public engine::Component {
public:
    engine::Text* title = nullptr;
    engine::GameObject* scrVCont = nullptr;
    engine::Text* itemName = nullptr;
    engine::Text* itemDes = nullptr;
    engine::Text* BtTt = nullptr;
    engine::Text* ownMoney = nullptr;
    // The rows: template, the window's own pool and the row of each book id.
    PickList books{"rect"};
    int currBookId = 0;
    int heroId = 0;
    std::function<void()> studyBook;

    void Init(int hId, std::function<void()> func);
    void DrawText();
    void DisplayBookList();
    void SelectBook(int bookId);
    void UpdateBookInfo();
    void Determine();
    void Close();
};
