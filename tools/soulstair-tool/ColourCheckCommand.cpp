// soulstair-tool colour-check: the markings a player must tell apart, seen through simulated colour-vision
// deficiencies; pairs that fall closer than a distance must differ by shape.
#include "Command.h"
#include "core/ContentPath.h"
#include "engine/ColourVision.h"
#include "engine/sdl/ImageColour.h"

#include <SDL.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {
using engine::ColourVision;

// A marking: its picture (read for the colour it is known by) or a plain colour, and the shape that also
// tells it apart.
struct Marking {
    std::string name, file, shape;
    engine::Color colour{};
};
struct Group {
    std::string name;
    std::string under; // the picture it lies on (its mean colour), or empty for `underColour`
    engine::Color underColour;
    std::vector<Marking> markings;
};

// What must be told apart: friends and foes on the floor, the cell highlights and the cursor, the status
// counters on the boards (each its own pictogram), and the danger share on the hit point bar.
std::vector<Group> Groups(const std::string& assets) {
    const engine::Color board{0.2f, 0.18f, 0.26f, 1}, track{0.32f, 0.1f, 0.13f, 1};
    std::vector<Group> groups = {
        {"friend and foe",
         "Tiles/floor.svg",
         {},
         {{"friend (hero, summons)", "Tiles/team_friend.svg", "smooth ring"},
          {"foe (enemies)", "Tiles/team_foe.svg", "spiked ring"}}},
        {"cell highlights",
         "Tiles/floor.svg",
         {},
         {{"move range", "Tiles/mark_blue.svg", "ring"},
          {"attack range", "Tiles/mark_red.svg", "cross and corners"},
          {"spell and summon range", "Tiles/mark_green.svg", "diamond"},
          {"cursor", "Tiles/cursor.svg", "corner brackets"}}},
        {"hit point bar",
         "",
         track,
         {{"hit points", "", "the bar's fill from the left", {0.86f, 0.24f, 0.28f, 1}},
          {"what the enemies can take", "", "a share at the fill's end", {1, 0.78f, 0.25f, 1}},
          {"track", "", "the empty rest", track}}},
        {"status counters", "", board, {}},
    };
    std::error_code ec;
    std::vector<std::string> stems;
    for (const auto& e : std::filesystem::directory_iterator(assets + "/UI/Counters", ec))
        stems.push_back(e.path().filename().string());
    std::sort(stems.begin(), stems.end());
    for (const std::string& file : stems) {
        const std::string stem = std::filesystem::path(file).stem().string();
        groups.back().markings.push_back({stem, "UI/Counters/" + file, "pictogram " + stem});
    }
    return groups;
}

constexpr ColourVision::Vision visions[] = {ColourVision::Vision::normal, ColourVision::Vision::protanopia,
                                            ColourVision::Vision::deuteranopia, ColourVision::Vision::tritanopia};

// The colours of a group's markings over their ground; nullopt (after saying which) when a picture cannot be read.
std::optional<std::vector<engine::Color>> Colours(const Group& g, const std::string& assets) {
    engine::Color under = g.underColour;
    if (!g.under.empty()) {
        const auto floor = engine::ImageColour(assets + "/" + g.under, {0, 0, 0, 1});
        if (!floor) {
            std::fprintf(stderr, "colour-check: cannot read %s\n", g.under.c_str());
            return std::nullopt;
        }
        under = *floor;
    }
    std::vector<engine::Color> colours;
    for (const Marking& m : g.markings) {
        if (m.file.empty()) {
            colours.push_back(m.colour);
            continue;
        }
        const auto c = engine::KeyColour(assets + "/" + m.file, under);
        if (!c) {
            std::fprintf(stderr, "colour-check: cannot read %s\n", m.file.c_str());
            return std::nullopt;
        }
        colours.push_back(*c);
    }
    return colours;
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
        const auto colours = Colours(g, assets);
        if (!colours) return 1;
        std::printf("%s:\n", g.name.c_str());
        for (size_t i = 0; i < colours->size(); ++i)
            for (size_t j = i + 1; j < colours->size(); ++j) {
                ++pairs;
                // The pair as the vision that brings it closest sees it.
                float nearest = 1e9f;
                ColourVision::Vision worst = ColourVision::Vision::normal;
                for (const auto v : visions) {
                    const float d = ColourVision::Distance(ColourVision::Simulate((*colours)[i], v),
                                                           ColourVision::Simulate((*colours)[j], v));
                    if (d < nearest) {
                        nearest = d;
                        worst = v;
                    }
                }
                const Marking &a = g.markings[i], &b = g.markings[j];
                const bool near = nearest < limit, byShape = a.shape != b.shape;
                close += near ? 1 : 0;
                problems += near && !byShape ? 1 : 0;
                const std::string verdict = !near    ? "apart by colour"
                                            : byShape ? "close in colour, told apart by shape: " + a.shape + " / " + b.shape
                                                      : "TOO CLOSE, and the same shape";
                std::printf("  %s ~ %s: nearest ΔE %.1f (%s): %s\n", a.name.c_str(), b.name.c_str(), nearest,
                            ColourVision::Name(worst), verdict.c_str());
            }
    }
    std::printf("%d pairs under 4 visions: %d closer than ΔE %.0f, %d of them too close (not told apart by shape)\n",
                pairs, close, limit, problems);
    return problems == 0 ? 0 : 1;
}

const CommandRegistration reg{
    "colour-check", "[--assets DIR] [--distance D]",
    "lists every pair of markings a player must tell apart (friend and foe, cell highlights, status "
    "counters, the danger share) with its nearest ΔE under normal vision, protanopia, deuteranopia and "
    "tritanopia; fails when a pair closer than D (20 by default) does not also differ by shape",
    RunColourCheck};
} // namespace
