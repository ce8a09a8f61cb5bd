#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace engine {

// A text in the game font, laid out in the widget's rectangle with colour markup and line breaks.
// `text` may be written directly; the layout is rebuilt only when something it depends on changes.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 32;  // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1;
    bool shadow = false;   // a dark drop shadow, for text over the board
    bool outline = false;  // a dark rim all round, for floating words over busy pictures
    Color shadowColor{0, 0, 0, 0.75f};

    // The layout for a scale of `pixelsPerUnit` (the backend passes the canvas scale): pixel sizes, y down.
    const TextLayout& Layout(float pixelsPerUnit);
    // The laid-out size in the text's own units (its rectangle's, whatever its parents' scale), for fitting
    // boxes around texts.
    Vec2 PreferredSize();
    int PixelSize(float pixelsPerUnit) const;

private:
    TextLayout _layout;
    std::string _builtText;
    int _builtPx = -1;
    float _builtW = -1, _builtH = -1;
    Color _builtColor{-1, -1, -1, -1};
    TextAnchor _builtAnchor = TextAnchor::MiddleCenter;
    bool _builtRich = true, _builtWrap = true;
    float _builtSpacing = 1;
};

} // namespace engine
