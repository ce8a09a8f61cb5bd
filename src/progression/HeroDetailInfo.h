#pragma once

#include "engine/Component.h"

namespace engine {
class Text;
}

// The running hero's sheet, opened from the hero's board: talents at its level, eight stats of the run, and
// its book with the souls the book's conditions ask for (the extra effect lit while they are held).
class HeroDetailInfo : public engine::Component {
public:
    engine::Text* title = nullptr;
    engine::Text* propTitle = nullptr;
    engine::Text* propContent = nullptr;
    engine::Text* talentTitle = nullptr;
    engine::Text* talentContent = nullptr;
    engine::Text* bookTitle = nullptr;
    engine::Text* bookConditionContent = nullptr;
    engine::Text* bookExtraAffixContent = nullptr;

    void Init();
    void DrawText();
    void Close();
};
