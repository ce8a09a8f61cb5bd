/*
 * Draws the .svg and .png files under the assets folder into one labelled grid and, when asked,
 * the texts of every language against the widths of their boxes. Labels are gathered first from
 * the language and game data documents, then matched to the sprites by folder and trailing number.
 * The text sheet is drawn only after the sprite sheet has succeeded, in the same style. Wrong
 * arguments return 2, and a failed drawing or a folder without sprites returns 1, while texts that
 * are too wide are listed without changing the result.
 */
#include "Command.h"

#include "core/ConfigManager.h"
#include "core/ContentPath.h"
#include "core/Language.h"
#include "core/RecordReader.h"
#include "engine/sdl/ContactSheet.h"
#include "engine/sdl/SdlFont.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

// The game's font: Noto Sans CJK, Simplified Chinese face (it covers Latin too), found by fontconfig;
// Debian's fonts-noto-cjk file when fontconfig does not know it.
constexpr const char* kFontFamily = "Noto Sans CJK SC";
constexpr const char* kFallbackFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
// A .ttc file holds several faces, so this index belongs with the fallback file and the two must
// change together.
constexpr int kFallbackFace = 2;
// Texts are measured at the size the windows use on the 1920 x 1080 canvas.
constexpr int kTextSize = 32;

// "actor_12" sorts after "actor_2".
bool NaturalLess(const std::string& a, const std::string& b) {
    // The two names keep separate positions because equal numbers can differ in length: after "07"
    // and "7" one index has moved by two and the other by one.
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isdigit(static_cast<unsigned char>(a[i])) && isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ei = i, ej = j;
            while (ei < a.size() && isdigit(static_cast<unsigned char>(a[ei])))
                ++ei;
            while (ej < b.size() && isdigit(static_cast<unsigned char>(b[ej])))
                ++ej;
            // Whole digit runs are compared as numbers. For "actor_12" and "actor_2" the shared
            // "actor_" is stepped over, then 12 against 2 decides, where a plain comparison would
            // have put '1' before '2'.
            const long long x = std::stoll(a.substr(i, ei - i)), y = std::stoll(b.substr(j, ej - j));
            if (x != y) return x < y;
            i = ei, j = ej;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i, ++j;
        }
    }
    // At least one name is used up here, so the one with less left sorts first: "actor" comes
    // before "actor_1". Equal remainders give false, as std::sort requires of its comparison.
    return a.size() - i < b.size() - j;
}

using NameLists = std::map<std::string, std::vector<std::string>>;

// Names to write under the sprites of records, by sprite folder: the first language's record names,
// the building types of the variants and the soul qualities of the frames. Unreadable documents give
// fewer names, never an error: the sheet is still worth drawing.
NameLists SpriteNames(const std::string& contentDir) {
    // The frame names need no document, so they are present even when both reads below fail. Their
    // position is the soul quality: 0 is common, 2 is epic.
    NameLists out{{"Boxs", {"common", "rare", "epic"}}};
    const Parsed<std::string> text = ContentPath::ReadText(contentDir + "/language.json");
    RecordReader reader("language.json");
    nlohmann::json doc;
    if (text && reader.Parse(text.value, doc) && doc.contains("datas") && doc["datas"].is_array() &&
        !doc["datas"].empty()) {
        Language texts;
        reader.Read(doc["datas"][0], texts);
        out["Players"] = out["Avatars"] = texts.heroConfig;
        out["Actors"] = texts.actorConfig;
        out["Souls"] = texts.soulConfig;
        out["Books"] = texts.bookConfig;
        out["Summons"] = texts.summonConfig;
    }
    static const char* const kTypes[] = {
        "fountain of life", "exchange", "well", "chest pillar", "exit",  "herbs", "tombstone",
        "copy pillar",      "stone",    "ore",  "chest",        "store", "casino"};
    const Parsed<std::string> data = ContentPath::ReadText(contentDir + "/gamedata.json");
    const Parsed<ConfigManager> config = data ? ConfigManager::FromJson(data.value) : Parsed<ConfigManager>{};
    if (config)
        for (const BuildingInfo& b : config.value.buildingInfos) {
            // The type number indexes kTypes directly, so the order of that table must follow the
            // numbering of the building types.
            const bool known = b.type >= 0 && b.type < static_cast<int>(std::size(kTypes));
            // An unknown type still gets an entry. The position in this list is the variant number
            // that RecordName looks up, so leaving one out would shift the label of every later
            // building.
            std::string name = known ? kTypes[b.type] : "?";
            if (b.type == static_cast<int>(BuildingType::stone))
                name += b.interactType ? " (break)" : " (dig)";
            out["Building"].push_back(name);
        }
    return out;
}

// The record name for a sprite such as Icons/Actors/actor_5.svg, or "".
std::string RecordName(const NameLists& names, const fs::path& rel) {
    // For Icons/Actors/actor_5.svg the folder Actors selects the list, the stem is split at its
    // last underscore, and entry 5 of the list is the name. An unknown folder, a stem that does
    // not end in a number, or a number past the end of the list gives "".
    const auto it = names.find(rel.parent_path().filename().string());
    const std::string stem = rel.stem().string();
    const size_t us = stem.rfind('_');
    if (it == names.end() || us == std::string::npos) return "";
    const std::string digits = stem.substr(us + 1);
    // all_of is true for an empty range, so the separate test for empty is what keeps a stem such
    // as "actor_" away from std::stoul, which would throw.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return "";
    const size_t id = std::stoul(digits);
    return id < it->second.size() ? it->second[id] : "";
}

std::vector<engine::ContactSheet::Item> Sprites(const std::string& assetsDir, const NameLists& names) {
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error_code forms a missing folder ends the walk instead of throwing. The list is
    // then empty, and RunContactSheet reports that there are no sprites.
    for (fs::recursive_directory_iterator it(assetsDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string ext = it->path().extension().string();
        if (it->is_regular_file() && (ext == ".svg" || ext == ".png"))
            files.push_back(fs::relative(it->path(), assetsDir));
    }
    // Directory iteration has no defined order, so sorting is what gives the sheet the same layout
    // on each run.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return NaturalLess(a.generic_string(), b.generic_string());
    });
    std::vector<engine::ContactSheet::Item> items;
    for (const fs::path& rel : files) {
        const std::string name = RecordName(names, rel);
        // The name goes on a second line under the file's stem, and a sprite without a name gets
        // the stem alone.
        items.push_back(
            {(fs::path(assetsDir) / rel).string(), rel.stem().string() + (name.empty() ? "" : "\n" + name)});
    }
    return items;
}

// Every text of every language, one line per line break, under a heading per list, with the width
// that its box allows.
std::vector<engine::ContactSheet::TextLine> TextLines(const std::string& contentDir) {
    std::vector<engine::ContactSheet::TextLine> out;
    const Parsed<std::string> text = ContentPath::ReadText(contentDir + "/language.json");
    RecordReader reader("language.json");
    nlohmann::json doc;
    if (!text || !reader.Parse(text.value, doc) || !doc.contains("datas")) return out;
    for (const nlohmann::json& record : doc["datas"]) {
        const std::string language = record.value("name", std::string("?"));
        for (auto it = record.begin(); it != record.end(); ++it) {
            // Plain fields of a language record, such as its "name", are not lists of texts and
            // are passed over.
            if (!it.value().is_array()) continue;
            const std::string& list = it.key();
            // The size test comes first because size() - 6 would wrap around for a shorter key and
            // make compare throw. By these rules heroConfig gets a width of 360, actor gets 280,
            // and affixConfig, though it ends in "Config", gets 760 like the remaining lists.
            const bool name =
                list.size() > 6 && list.compare(list.size() - 6, 6, "Config") == 0 && list != "affixConfig";
            const int limit = name ? 360 : list == "actor" ? 280 : 760;
            out.push_back({language + " · " + list, true, 0});
            for (size_t i = 0; i < it.value().size(); ++i) {
                // A number where the text has its "?", so the width is the width the player sees.
                std::string entry = it.value()[i].is_string() ? it.value()[i].get<std::string>() : "";
                // The search resumes four characters on, just past the inserted "+88%", so "? / ?"
                // becomes "+88% / +88%".
                for (size_t q = entry.find('?'); q != std::string::npos; q = entry.find('?', q + 4))
                    entry.replace(q, 1, "+88%");
                size_t start = 0;
                for (size_t cut;; start = cut + 1) {
                    // The piece is stored before the end test, so the text after the last line
                    // break is kept and an empty entry still gives one empty line. When no break
                    // is left, cut - start is larger than the rest of the text and substr stops at
                    // its end.
                    cut = entry.find('\n', start);
                    out.push_back({entry.substr(start, cut - start), false, limit});
                    if (cut == std::string::npos) break;
                }
            }
        }
    }
    return out;
}

int RunContactSheet(const std::vector<std::string>& args) {
    // The output path has no option name, and Options treats such a word as an error, so it is
    // checked here and removed before the rest is parsed.
    if (args.empty() || args[0].rfind("--", 0) == 0) {
        std::fprintf(stderr, "contact-sheet: name the PNG to write first\n");
        return 2;
    }
    const Options options(std::vector<std::string>(args.begin() + 1, args.end()));
    for (const std::string& e : options.Errors())
        std::fprintf(stderr, "contact-sheet: %s\n", e.c_str());
    if (!options.Errors().empty()) return 2;
    const std::string assetsDir = options.Get("assets").value_or(ContentPath::DataDir() + "/assets");
    const std::string contentDir = options.Get("content").value_or(ContentPath::DataDir() + "/content");
    engine::ContactSheet::Style style;
    int face = kFallbackFace;
    std::string found = engine::SdlFont::FindFontFile(kFontFamily, face);
    // The face is set again along with the file so that the pair matches. --font and --face
    // override them separately, so --font alone keeps the face index chosen here.
    if (found.empty()) found = kFallbackFont, face = kFallbackFace;
    style.fontFile = options.Get("font").value_or(found);
    style.fontFace = static_cast<int>(options.GetInt("face").value_or(face));
    style.cell = static_cast<int>(options.GetInt("cell").value_or(96));
    style.columns = static_cast<int>(options.GetInt("columns").value_or(14));
    style.title = "Soulstair sprites";

    const auto items = Sprites(assetsDir, SpriteNames(contentDir));
    if (items.empty()) {
        std::fprintf(stderr, "contact-sheet: no sprites under %s\n", assetsDir.c_str());
        return 1;
    }
    const std::string error = engine::ContactSheet::RenderImages(items, style, args[0]);
    if (!error.empty()) {
        std::fprintf(stderr, "contact-sheet: %s\n", error.c_str());
        return 1;
    }
    std::printf("%zu sprites drawn into %s\n", items.size(), args[0].c_str());
    if (const auto textsOut = options.Get("texts")) {
        const auto lines = TextLines(contentDir);
        // Holds indexes into lines, so lines must stay unchanged until the report below has been
        // printed.
        std::vector<size_t> tooWide;
        const std::string e = engine::ContactSheet::RenderTexts(lines, style, kTextSize, *textsOut, &tooWide);
        if (!e.empty()) {
            std::fprintf(stderr, "contact-sheet: %s\n", e.c_str());
            return 1;
        }
        for (size_t i : tooWide)
            std::printf("too wide: %s\n", lines[i].text.c_str());
        std::printf("%zu text lines drawn into %s, %zu too wide\n", lines.size(), textsOut->c_str(),
                    tooWide.size());
    }
    return 0;
}

const CommandRegistration reg{
    "contact-sheet",
    "OUT.png [--assets DIR] [--content DIR] [--texts TEXTS.png] [--font FILE --face N] "
    "[--cell PX] [--columns N]",
    "draws every sprite into one labelled grid (and every text against its width)", RunContactSheet};

} // namespace
