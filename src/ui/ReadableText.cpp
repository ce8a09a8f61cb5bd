/*
 * Derives the shown look from the one Bind saved, so repeated Apply calls neither compound the
 * text size nor lose the plate's colour.
 */
#include "ui/ReadableText.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Accessibility.h"

void ReadableText::Bind(engine::Text* text, engine::Image* plate) {
    _text = text;
    _plate = plate;
    if (_text) {
        _fontSize = _text->fontSize;
        _outline = _text->outline;
    }
    if (_plate) _plateColour = _plate->color;
    Apply();
}

void ReadableText::Apply() {
    if (!_text) return;
    const bool contrast = Accessibility::HighContrast();
    const engine::Color c = _text->color;
    // Weighted brightness: pure red gives 0.2126 and counts as dark, pure green 0.7152 and counts
    // as light.
    const bool darkLetters = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b < 0.5f;
    _text->fontSize = Accessibility::TextSize(_fontSize);
    _text->outline = _outline || (contrast && !darkLetters);
    if (_plate) _plate->color = contrast ? (darkLetters ? lightPlate : darkPlate) : _plateColour;
}
