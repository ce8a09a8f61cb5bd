/*
 * Checks game data, texts and assets in that order, adding to one shared list of problems. A
 * failed step does not stop the later ones: without readable game data the texts are checked
 * against none and the assets against an empty ConfigManager.
 */
#include "core/ContentCheck.h"

#include "core/RecordReader.h"
#include "core/ValidateAssets.h"
#include "core/ValidateGameData.h"
#include "core/ValidateTexts.h"

std::optional<ConfigManager> ContentCheck::Run(std::string_view gameData, std::string_view language,
                                               ValidateProblems& problems, const std::string& assetsDir) {
    std::optional<ConfigManager> config;
    Parsed<ConfigManager> read = ConfigManager::FromJson(gameData, "gamedata.json");
    if (read) {
        config = std::move(read.value);
        ValidateGameData(*config, problems).Run();
    } else {
        problems.AddRaw(read.error);
    }
    RecordReader reader("language.json");
    nlohmann::json document;
    if (reader.Parse(language, document)) ValidateTexts(config ? &*config : nullptr, problems).Run(document);
    else problems.AddRaw(reader.error());
    if (!assetsDir.empty()) ValidateAssets(assetsDir, problems).Run(config ? *config : ConfigManager{});
    // May hold a value although problems were found, so callers must look at both.
    return config;
}

std::string ContentCheck::Summary(const ValidateProblems& problems) {
    constexpr size_t kShown = 5;
    std::string out;
    const auto& all = problems.All();
    for (size_t i = 0; i < all.size() && i < kShown; ++i) out += (i ? "; " : "") + all[i];
    // Seven problems give the first five joined by "; " and then "; and 2 more".
    if (all.size() > kShown) out += "; and " + std::to_string(all.size() - kShown) + " more (soulstair-tool validate lists them)";
    return out;
}
