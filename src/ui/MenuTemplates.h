#pragma once

namespace engine {
class GameObject;
}
class UIManager;

// The templates of the main menu, the settings window and the credits.
class MenuTemplates {
  public:
    static void Bind(UIManager& ui);

    static engine::GameObject* GameMenu(engine::GameObject* parent);
    static engine::GameObject* GameSetting(engine::GameObject* parent);
    static engine::GameObject* LanguageEntry(engine::GameObject* parent);
    static engine::GameObject* GameMaker(engine::GameObject* parent);
    static engine::GameObject* KeyLegend(engine::GameObject* parent);
};
