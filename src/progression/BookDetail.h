#pragma once

#include "engine/Component.h"
#include "progression/BookCondition.h"
#include "progression/BookPlace.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine
class Hero;
struct BookData;

// One book of a hero: its level and effects, and the four things to do with it (upgrade, reroll the
// conditions, reroll the extra effect, forget), one chosen at a time with its cost.
class BookDetail : public engine::Component {
public:
    enum class Option { upgrade = 0, resetCdt = 1, resetExtraAffix = 2, forget = 3 };

    engine::Text* bookName = nullptr;
    engine::Text* bookLv = nullptr;
    engine::Text* defaultAffix = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* cdtDes = nullptr;
    engine::Text* currCdt = nullptr;
    engine::Text* tempCdt = nullptr;
    engine::Text* replce = nullptr;
    engine::Text* extraAffix = nullptr;
    engine::Text* currOpt = nullptr;
    engine::Text* cost = nullptr;
    engine::Text* btTt = nullptr;
    engine::GameObject* options = nullptr;
    engine::Text* upgrade = nullptr;
    engine::Text* resetCondition = nullptr;
    engine::Text* resetExtraAffix = nullptr;
    engine::Text* forget = nullptr;
    int heroId = 0;
    Option optEnum = Option::upgrade;
    engine::GameObject* replaceCdtBt = nullptr;
    std::function<void()> updateHeroMenu;
    // The book shown, found again through its place at every use.
    BookPlace aData;

    void Init(int id, std::function<void()> func, const BookData& data);
    void DrawText();
    void OpenOptions();
    void ReplceOption(int opt);
    std::string GetOptionDes() const;
    int GetOptionCost() const;
    void Determine();
    void ReplaceCondition();
    void Close();

    // "Ember Soul 4 required" a line each.
    static std::string GetBookConditionDes(const std::vector<BookCondition>& conditions);
    // With the amounts the running hero holds: "Ember Soul（3 / 4） required" a line each.
    static std::string GetBookConditionDes(const std::vector<BookCondition>& conditions, Hero* hero);
};
