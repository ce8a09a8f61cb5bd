#pragma once

namespace engine {
class GameObject;
}
class UIManager;

// The templates of the windows between runs and of the hero's sheet: the hero menu with its avatars, the
// hero detail, the library, the book detail and the book bag with their items.
class ProgressionTemplates {
public:
    static void Bind(UIManager& ui);

    static engine::GameObject* HeroMenu(engine::GameObject* parent);
    static engine::GameObject* HeroAvatar(engine::GameObject* parent);
    static engine::GameObject* HeroDetailInfo(engine::GameObject* parent);
    static engine::GameObject* BookStore(engine::GameObject* parent);
    static engine::GameObject* BookDetail(engine::GameObject* parent);
    static engine::GameObject* BookBag(engine::GameObject* parent);
    // A book's icon in the library ("icon", "rect") and in the bag ("Icon", "Rect", "EquipSign").
    static engine::GameObject* StoreBook(engine::GameObject* parent);
    static engine::GameObject* BagBook(engine::GameObject* parent);
};
