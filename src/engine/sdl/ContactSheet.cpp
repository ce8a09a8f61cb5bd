/*
 * Renders a sheet of labelled images, or of text lines checked against width limits, in memory and
 * saves it as a PNG. Both entry points open their fonts through a SheetSession, work out the
 * layout from the font line heights, and only then make a Canvas of the resulting size, draw and
 * save. Surfaces from Text are handed to Canvas::Blit, which frees them. Failures to open a font,
 * make the canvas or write the file come back as a message; an image that cannot be loaded only
 * marks its own cell.
 */
#include "engine/sdl/ContactSheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>

namespace engine {
namespace {

// SDL_ttf and SDL_image for the length of one sheet, with the fonts it opened.
class SheetSession {
  public:
    explicit SheetSession(const ContactSheet::Style& style) : _style(style) {
        // An SDL_ttf that is already running is used as it is.
        _ok = TTF_WasInit() || TTF_Init() == 0;
        if (!_ok) _error = std::string("text rendering could not start: ") + TTF_GetError();
    }
    // The session owns the fonts it hands out: callers must not close them or keep them beyond it.
    ~SheetSession() {
        for (auto& [size, font] : _fonts)
            TTF_CloseFont(font);
    }
    SheetSession(const SheetSession&) = delete;
    SheetSession& operator=(const SheetSession&) = delete;

    // Opens each size once and caches it. Returns null on failure with the reason in error(); a
    // failed start keeps its own message, because no font is tried after it.
    TTF_Font* Font(int size) {
        if (!_ok) return nullptr;
        auto it = _fonts.find(size);
        if (it != _fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFontIndex(_style.fontFile.c_str(), size, _style.fontFace);
        if (!f) {
            _error = "font " + _style.fontFile + " could not be opened: " + TTF_GetError();
            return nullptr;
        }
        return _fonts[size] = f;
    }
    const std::string& error() const { return _error; }

  private:
    const ContactSheet::Style& _style;
    std::map<int, TTF_Font*> _fonts;
    bool _ok = false;
    std::string _error;
};

// Owns a memory surface and the software renderer that draws into it. The renderer goes first on
// destruction, since it still refers to the surface.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Canvas() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // When only the renderer fails, the surface is left for the destructor to free.
    bool Make(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return renderer != nullptr;
    }
    void Fill(SDL_Rect r, SDL_Color c) {
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer, &r);
    }
    // Draws a surface with its top-left at (x, y), cut to maxWidth, and frees it.
    void Blit(SDL_Surface* s, int x, int y, int maxWidth) {
        // Null is accepted, so the result of Text for an empty string can be passed straight in.
        if (!s) return;
        if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s)) {
            // Source and target share this width, so long text is cut at the right and not
            // squeezed.
            const int w = std::min(s->w, maxWidth);
            SDL_Rect src{0, 0, w, s->h}, dst{x, y, w, s->h};
            SDL_RenderCopy(renderer, t, &src, &dst);
            SDL_DestroyTexture(t);
        }
        SDL_FreeSurface(s);
    }
    std::string Save(const std::string& out) {
        // Flushes drawing commands the renderer may still have queued; without it the surface
        // could lack the last ones.
        SDL_RenderPresent(renderer);
        if (IMG_SavePNG(surface, out.c_str()) != 0) return "could not write " + out + ": " + IMG_GetError();
        return "";
    }
};

// An image at the asked size: SVGs are rasterised at that size, bitmaps are loaded as they are.
SDL_Surface* LoadImage(const std::string& file, int size) {
    // The match is case-sensitive; other endings go to the general loader.
    const bool svg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
    if (!svg) return IMG_Load(file.c_str());
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, size, size);
    // The sized SVG loader does not close the stream, so it is closed here whether or not loading
    // worked.
    SDL_RWclose(rw);
    return s;
}

void DrawImage(Canvas& c, const std::string& file, SDL_Rect box) {
    SDL_Surface* s = LoadImage(file, box.w);
    if (!s) {
        SDL_SetRenderDrawColor(c.renderer, 230, 40, 60, 255);
        SDL_RenderDrawLine(c.renderer, box.x, box.y, box.x + box.w, box.y + box.h);
        SDL_RenderDrawLine(c.renderer, box.x + box.w, box.y, box.x, box.y + box.h);
        return;
    }
    if (SDL_Texture* t = SDL_CreateTextureFromSurface(c.renderer, s)) {
        // The smaller ratio keeps the whole image inside the box with its proportions. A 192x96
        // image in a 96 box gets k = 0.5, is drawn 96x48 and sits 24 pixels down. Small bitmaps
        // are enlarged the same way.
        const float k = std::min(static_cast<float>(box.w) / s->w, static_cast<float>(box.h) / s->h);
        const int w = static_cast<int>(s->w * k), h = static_cast<int>(s->h * k);
        SDL_Rect dst{box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
        SDL_RenderCopy(c.renderer, t, nullptr, &dst);
        SDL_DestroyTexture(t);
    }
    SDL_FreeSurface(s);
}

// The caller owns the returned surface. Null means no font, empty text or a failed rendering.
SDL_Surface* Text(TTF_Font* font, const std::string& text, SDL_Color colour) {
    if (!font || text.empty()) return nullptr;
    return TTF_RenderUTF8_Blended(font, text.c_str(), colour);
}

const SDL_Color kBackground{34, 30, 44, 255};
const SDL_Color kCellBack{58, 52, 72, 255};
const SDL_Color kInk{236, 230, 214, 255};
const SDL_Color kTooWide{150, 30, 40, 255};
const SDL_Color kGuide{90, 200, 120, 255};

} // namespace

std::string ContactSheet::RenderImages(const std::vector<Item>& items, const Style& style,
                                       const std::string& outPng) {
    SheetSession session(style);
    TTF_Font* label = session.Font(style.labelSize);
    TTF_Font* title = session.Font(style.labelSize * 2);
    if (!label || !title) return session.error();
    // Each cell reserves room for two label lines, even when its label has one.
    const int pad = 6, labelH = 2 * TTF_FontLineSkip(label) + 2,
              titleH = style.title.empty() ? 0 : TTF_FontLineSkip(title) + 8;
    const int cellW = style.cell + 2 * pad, cellH = style.cell + 2 * pad + labelH;
    // At least one column, because the count is used as a divisor below.
    const int columns = std::max(1, style.columns);
    // Rounds up: 25 items in 12 columns give (25 + 11) / 12 = 3 rows.
    const int rows = static_cast<int>((items.size() + columns - 1) / columns);
    Canvas c;
    // An empty item list still gets the height of one row.
    if (!c.Make(columns * cellW + pad, std::max(1, rows) * cellH + titleH + pad))
        return std::string("could not make the sheet surface: ") + SDL_GetError();
    c.Fill({0, 0, c.surface->w, c.surface->h}, kBackground);
    c.Blit(Text(title, style.title, kInk), pad, pad, c.surface->w);
    for (size_t i = 0; i < items.size(); ++i) {
        const int x = pad + static_cast<int>(i % columns) * cellW,
                  y = titleH + pad + static_cast<int>(i / columns) * cellH;
        c.Fill({x, y, cellW - pad, cellH - pad}, kCellBack);
        DrawImage(c, items[i].file, {x + pad / 2, y + pad / 2, style.cell, style.cell});
        const std::string& l = items[i].label;
        const size_t cut = l.find('\n');
        // Without a line break the first part takes the whole label. Only the first break splits
        // it; later ones stay in the second part.
        const std::string parts[2] = {l.substr(0, cut), cut == std::string::npos ? "" : l.substr(cut + 1)};
        for (int k = 0; k < 2; ++k) {
            SDL_Surface* text = Text(label, parts[k], kInk);
            // Centres the line on the cell's panel; one wider than the panel starts at its left
            // edge and is cut by Blit.
            const int tx = text ? x + std::max(0, (cellW - pad - text->w) / 2) : x;
            c.Blit(text, tx, y + style.cell + pad + k * TTF_FontLineSkip(label), cellW - pad);
        }
    }
    return c.Save(outPng);
}

std::string ContactSheet::RenderTexts(const std::vector<TextLine>& lines, const Style& style, int textSize,
                                      const std::string& outPng, std::vector<size_t>* tooWide) {
    SheetSession session(style);
    TTF_Font* body = session.Font(textSize);
    TTF_Font* heading = session.Font(textSize + textSize / 2);
    if (!body || !heading) return session.error();
    const int pad = 10, lineH = TTF_FontLineSkip(body) + 4, headH = TTF_FontLineSkip(heading) + 10;
    int columnW = 400;
    // One width serves all columns: the widest limit plus 60 pixels, so a limit of 500 gives 560,
    // and never under 400.
    for (const TextLine& l : lines)
        columnW = std::max(columnW, l.widthLimit + 2 * pad + 40);
    // Lay the lines out top to bottom, starting a new column when the page is full.
    std::vector<SDL_Point> at(lines.size());
    // Positions are settled before drawing because the surface size depends on them; bottom tracks
    // the tallest column.
    int x = pad, y = pad, bottom = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int h = lines[i].heading ? headH : lineH;
        // The check on y keeps a column from being left empty, and the page height is raised if
        // needed to hold a heading and a line.
        if (y + h > std::max(style.pageHeight, headH + lineH) && y > pad) x += columnW, y = pad;
        at[i] = {x, y};
        y += h;
        bottom = std::max(bottom, y);
    }
    Canvas c;
    // x is now the left edge of the last column, so one more column width completes the sheet.
    if (!c.Make(x + columnW, bottom + pad))
        return std::string("could not make the sheet surface: ") + SDL_GetError();
    c.Fill({0, 0, c.surface->w, c.surface->h}, kBackground);
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLine& l = lines[i];
        if (l.heading) {
            c.Blit(Text(heading, l.text, kInk), at[i].x, at[i].y + 4, columnW - pad);
            continue;
        }
        int w = 0, h = 0;
        // Measures the full text, before Blit may cut it.
        TTF_SizeUTF8(body, l.text.c_str(), &w, &h);
        if (l.widthLimit > 0) {
            // A line exactly as wide as its limit still fits.
            if (w > l.widthLimit) {
                c.Fill({at[i].x, at[i].y, w, lineH - 2}, kTooWide);
                // Indices into `lines` are appended; what the vector already holds is kept.
                if (tooWide) tooWide->push_back(i);
            }
            c.Fill({at[i].x + l.widthLimit, at[i].y, 2, lineH - 2}, kGuide);
        }
        // Drawn last, so the text lies over the red backing and the guide.
        c.Blit(Text(body, l.text, kInk), at[i].x, at[i].y, columnW - pad);
    }
    return c.Save(outPng);
}

} // namespace engine
