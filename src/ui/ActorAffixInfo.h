#pragma once

#include "engine/Component.h"

namespace engine {
class Text;
}
class Actor;

// The window listing an enemy's or a summon's affixes, one description per line.
class ActorAffixInfo : public engine::Component {
public:
    engine::Text* title = nullptr;
    engine::Text* content = nullptr;

    void Init(Actor* actor);
    void Close();
};
