#include "Command.h"
#include "ValidateAssets.h"
#include "ValidateGameData.h"
#include "ValidateProblems.h"
#include "ValidateTexts.h"

#include "core/ConfigManager.h"
#include "core/ContentPath.h"
#include "core/RecordReader.h"

#include <cstdio>
#include <optional>

namespace {

// The game data, or nothing when it cannot be read (the fault is recorded).
std::optional<ConfigManager> ReadGameData(const std::string& dir, ValidateProblems& problems) {
    const Parsed<std::string> text = ContentPath::ReadText(dir + "/gamedata.json");
    if (!text) {
        problems.AddRaw(text.error);
        return std::nullopt;
    }
    Parsed<ConfigManager> config = ConfigManager::FromJson(text.value, "gamedata.json");
    if (!config) {
        problems.AddRaw(config.error);
        return std::nullopt;
    }
    return std::move(config.value);
}

void CheckTexts(const std::string& dir, const ConfigManager* config, ValidateProblems& problems) {
    const Parsed<std::string> text = ContentPath::ReadText(dir + "/language.json");
    if (!text) return problems.AddRaw(text.error);
    RecordReader reader("language.json");
    nlohmann::json document;
    if (!reader.Parse(text.value, document)) return problems.AddRaw(reader.error());
    ValidateTexts(config, problems).Run(document);
}

int RunValidate(const std::vector<std::string>& args) {
    const Options options(args);
    for (const std::string& e : options.Errors())
        std::fprintf(stderr, "validate: %s\n", e.c_str());
    if (!options.Errors().empty()) return 2;
    const std::string contentDir = options.Get("content").value_or(ContentPath::DataDir() + "/content");
    const std::string assetsDir = options.Get("assets").value_or(ContentPath::DataDir() + "/assets");

    ValidateProblems problems;
    const std::optional<ConfigManager> config = ReadGameData(contentDir, problems);
    if (config) ValidateGameData(*config, problems).Run();
    CheckTexts(contentDir, config ? &*config : nullptr, problems);
    ValidateAssets(assetsDir, problems).Run(config ? *config : ConfigManager{});

    for (const std::string& p : problems.All())
        std::printf("problem: %s\n", p.c_str());
    if (!problems.Empty()) {
        std::printf("%zu problem%s in %s and %s\n", problems.All().size(),
                    problems.All().size() == 1 ? "" : "s", contentDir.c_str(), assetsDir.c_str());
        return 1;
    }
    std::printf(
        "content and assets are valid: %zu heroes, %zu enemies, %zu souls, %zu books, %zu buildings\n",
        config->heroInfos.size(), config->actorInfos.size(), config->soulInfos.size(),
        config->bookInfos.size(), config->buildingInfos.size());
    return 0;
}

const CommandRegistration reg{"validate", "[--content DIR] [--assets DIR]",
                              "checks the game data, the texts of every language and the assets they name",
                              RunValidate};

} // namespace
