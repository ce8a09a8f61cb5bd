#pragma once

#include <string>
#include <vector>

namespace engine {

// Draws image files (PNG or SVG) into one labelled grid and writes it as a PNG, so a whole set of
// sprites can be reviewed at a glance. Also draws lines of text at a given size against a width guide,
// to see whether texts fit their boxes. Headless: a software renderer on a memory surface.
class ContactSheet {
  public:
    struct Item {
        std::string file;  // the image file; a missing or unreadable file shows as a red cross
        std::string label; // written under the image; "\n" starts a second line
    };
    struct Style {
        std::string fontFile; // a TrueType or collection file
        int fontFace = 0;     // face index within a collection
        int cell = 96;        // image size in pixels
        int columns = 12;
        int labelSize = 13;
        std::string title;
        int pageHeight = 2400; // texts flow into a new column below this height
    };
    struct TextLine {
        std::string text;
        bool heading = false; // drawn larger, without a guide
        int widthLimit = 0;   // pixels; a wider line is drawn on red (0: no limit)
    };

    // Empty on success; otherwise why the sheet could not be made.
    static std::string RenderImages(const std::vector<Item>& items, const Style& style,
                                    const std::string& outPng);
    // `tooWide`, when given, receives the positions of the lines wider than their limit.
    static std::string RenderTexts(const std::vector<TextLine>& lines, const Style& style, int textSize,
                                   const std::string& outPng, std::vector<size_t>* tooWide = nullptr);
};

} // namespace engine
