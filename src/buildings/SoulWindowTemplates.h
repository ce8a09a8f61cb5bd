#pragma once

#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
}
class GameObjPool;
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
    // A scroll view whose content (returned) is an icon grid, or a column of rows with one column.
    static engine::GameObject* ScrollList(engine::GameObject* parent, engine::Vec2 size, engine::Vec2 pos, int columns,
                                          engine::Vec2 cell, float gap);
    // Puts every row of a scroll list's `content` back into `pool` and scrolls the list back to its start.
    static void EmptyList(engine::GameObject* content, GameObjPool& pool);
    // The codex: every soul, with the name and one-unit effect of the one selected.
    static engine::GameObject* Pokedex(engine::GameObject* parent);
    // One blessing row of the tombstone: its text and its "Mark".
    static engine::GameObject* BlessingRow(engine::GameObject* parent);
};
