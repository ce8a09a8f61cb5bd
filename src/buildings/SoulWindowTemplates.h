#pragma once

namespace engine {
class GameObject;
}
class UIManager;

// The templates of the soul windows and the tombstone: each builds the window's widget tree under a
// parent and binds the window component's fields to its children.
class SoulWindowTemplates {
  public:
    // Sets these templates on the manager.
    static void Bind(UIManager& ui);

    static engine::GameObject* SoulBag(engine::GameObject* parent);
    static engine::GameObject* CopyPillar(engine::GameObject* parent);
    static engine::GameObject* ExchangeSoul(engine::GameObject* parent);
    static engine::GameObject* SellSoul(engine::GameObject* parent);
    static engine::GameObject* ChestDetail(engine::GameObject* parent);
    static engine::GameObject* BuySoul(engine::GameObject* parent);
    static engine::GameObject* BanSoul(engine::GameObject* parent);
    static engine::GameObject* Tombstone(engine::GameObject* parent);
    // One blessing row of the tombstone: its text and its "Mark".
    static engine::GameObject* BlessingRow(engine::GameObject* parent);
};
