#pragma once

#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
}
class UIManager;

// The game's window and board templates: each builds its widget tree under a parent and binds the
// window component's fields to its children, as an editor's prefab would.
class UITemplates {
public:
    // Sets every template of the manager that exists so far.
    static void Bind(UIManager& ui);

    static engine::GameObject* RemindBoard(engine::GameObject* parent);
    static engine::GameObject* Warning(engine::GameObject* parent);
    static engine::GameObject* Label(engine::GameObject* parent);
    static engine::GameObject* NumberBoard(engine::GameObject* parent);
    static engine::GameObject* MapLayerBoard(engine::GameObject* parent);
    static engine::GameObject* ActorAffixInfo(engine::GameObject* parent);
    static engine::GameObject* ActorInfoBoard(engine::GameObject* parent);
    static engine::GameObject* HeroInfoBoard(engine::GameObject* parent);
    // The danger readout of the hero board `root`, with its tip on `screen`.
    static void DangerReadout(engine::GameObject* root, engine::GameObject* screen, engine::Vec2 size);
    static engine::GameObject* Soul(engine::GameObject* parent);
    static engine::GameObject* Tutorials(engine::GameObject* parent);
};
