// soulstair-tool colour-check: the markings a player must tell apart, seen through simulated colour-vision
// deficiencies; pairs that fall closer than a distance must differ by shape.
#include "Command.h"
#include "core/ContentPath.h"
#include "engine/ColourVision.h"
#include "engine/sdl/ImageColour.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {
using engine::ColourVision;

struct Marking {
    std::string name, file, shape;
};
struct Group {
    std::string name;
    std::string under; // the picture it lies on (its mean colour), or empty for `underColour`
    engine::Color underColour;
    std::vector<Marking> markings;
};

// What must be told apart: the cell highlights and the cursor over the floor, and the status counters over
// the board (each its own pictogram).
std::vector<Group> Groups(const std::string& assets) {
    const engine::Color board{0.2f, 0.18f, 0.26f, 1};
    std::vector<Group> groups = {
        {"cell highlights",
         "Tiles/floor.svg",
         {},
         {{"move range", "Tiles/mark_blue.svg", "ring"},
          {"attack range", "Tiles/mark_red.svg", "cross and corners"},
          {"spell and summon range", "Tiles/mark_green.svg", "diamond"},
          {"cursor", "Tiles/cursor.svg", "corner brackets"}}},
        {"status counters", "", board, {}},
    };
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(assets + "/UI/Counters", ec)) {
        const std::string stem = e.path().stem().string();
        groups.back().markings.push_back(
            {stem, "UI/Counters/" + e.path().filename().string(), "pictogram " + stem});
    }
    return groups;
}

int RunColourCheck(const std::vector<std::string>& args) {
    const Options options(args);
    for (const std::string& e : options.Errors())
        std::fprintf(stderr, "colour-check: %s\n", e.c_str());
    if (!options.Errors().empty()) return 2;
    const std::string assets = options.Get("assets").value_or(ContentPath::DataDir() + "/assets");
    const float limit = static_cast<float>(options.GetInt("distance").value_or(20));
    SDL_SetMainReady();
    int close = 0, problems = 0, pairs = 0;
    for (const Group& g : Groups(assets)) {
        engine::Color under = g.underColour;
        if (!g.under.empty()) {
            const auto floor = engine::ImageColour(assets + "/" + g.under, {0, 0, 0, 1});
            if (!floor) {
                std::fprintf(stderr, "colour-check: cannot read %s\n", g.under.c_str());
                return 1;
            }
            under = *floor;
        }
        std::vector<engine::Color> colours;
        for (const Marking& m : g.markings) {
            const auto c = engine::ImageColour(assets + "/" + m.file, under);
            if (!c) {
                std::fprintf(stderr, "colour-check: cannot read %s\n", m.file.c_str());
                return 1;
            }
            colours.push_back(*c);
        }
        for (size_t i = 0; i < colours.size(); ++i)
            for (size_t j = i + 1; j < colours.size(); ++j) {
                ++pairs;
                for (auto v : {ColourVision::Vision::normal, ColourVision::Vision::protanopia,
                               ColourVision::Vision::deuteranopia, ColourVision::Vision::tritanopia}) {
                    const float d = ColourVision::Distance(ColourVision::Simulate(colours[i], v),
                                                           ColourVision::Simulate(colours[j], v));
                    if (d >= limit) continue;
                    const Marking &a = g.markings[i], &b = g.markings[j];
                    const bool byShape = a.shape != b.shape;
                    ++close;
                    problems += byShape ? 0 : 1;
                    std::printf("%s: %s ~ %s under %s (ΔE %.1f): %s\n", g.name.c_str(), a.name.c_str(),
                                b.name.c_str(), ColourVision::Name(v), d,
                                byShape ? ("told apart by shape: " + a.shape + " / " + b.shape).c_str()
                                        : "TOO CLOSE, and the same shape");
                }
            }
    }
    std::printf("%d pairs under 4 visions: %d closer than ΔE %.0f, %d of them not told apart by shape\n",
                pairs, close, limit, problems);
    return problems == 0 ? 0 : 1;
}

const CommandRegistration reg{
    "colour-check", "[--assets DIR] [--distance D]",
    "shows the board's and the HUD's markings through protanopia, deuteranopia and "
    "tritanopia and lists every pair closer than ΔE D (20 by default); fails when such a "
    "pair does not differ by shape",
    RunColourCheck};
} // namespace
