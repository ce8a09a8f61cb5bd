/*
 * Validates a content folder and an assets folder and prints what is wrong with them. The
 * documents and the settings are checked in turn, both adding to one ValidateProblems list, so a
 * single run reports the findings of both. Exit codes are 0 for no problems, 1 for problems found
 * and 2 for bad options.
 */
#include "Command.h"
#include "core/ContentCheck.h"
#include "core/ContentPath.h"
#include "core/ValidateAssets.h"
#include "engine/Json.h"
#include "online/CloudFunctionCaller.h"

#include <cstdio>
#include <optional>

namespace {

// Both documents and the assets through the checks the game runs at start; a document that cannot be read
// is a problem, and the assets every content implies are checked all the same.
std::optional<ConfigManager> CheckDocuments(const std::string& dir, const std::string& assetsDir,
                                            ValidateProblems& problems) {
    const Parsed<std::string> data = ContentPath::ReadText(dir + "/gamedata.json");
    const Parsed<std::string> texts = ContentPath::ReadText(dir + "/language.json");
    // Both errors are recorded before either ends the check, so two unreadable documents are
    // reported together.
    if (!data) problems.AddRaw(data.error);
    if (!texts) problems.AddRaw(texts.error);
    if (data && texts) return ContentCheck::Run(data.value, texts.value, problems, assetsDir);
    // With no content to go by, an empty ConfigManager stands in and the assets are still checked.
    ValidateAssets(assetsDir, problems).Run(ConfigManager{});
    return std::nullopt;
}

// The deployment's cloud address, as the game will use it (when the content has deployment settings).
void CheckSettings(const std::string& dir, ValidateProblems& problems) {
    const Parsed<std::string> text = ContentPath::ReadText(dir + "/settings.json");
    // Settings are optional, so a file that can't be read is passed over without a problem.
    if (!text) return;
    // The last argument turns exceptions off: malformed JSON gives a discarded value, which the
    // object test below reports.
    const engine::json settings = engine::json::parse(text.value, nullptr, false);
    if (!settings.is_object()) return problems.AddRaw(dir + "/settings.json: not a JSON object");
    const auto url = settings.find("cloudFunctionUrl");
    std::string why;
    // The order matters: the string test comes before the address is read as one, and `why` is
    // filled only for a string that is refused.
    if (url != settings.end() && (!url->is_string() || !CloudFunctionCaller::SafeFunctionUrl(*url, &why)))
        problems.AddRaw(dir + "/settings.json: cloudFunctionUrl: " +
                        (url->is_string() ? why : std::string("not a string")));
}

int RunValidate(const std::vector<std::string>& args) {
    const Options options(args);
    for (const std::string& e : options.Errors())
        std::fprintf(stderr, "validate: %s\n", e.c_str());
    if (!options.Errors().empty()) return 2;
    const std::string contentDir = options.Get("content").value_or(ContentPath::DataDir() + "/content");
    const std::string assetsDir = options.Get("assets").value_or(ContentPath::DataDir() + "/assets");

    ValidateProblems problems;
    const std::optional<ConfigManager> config = CheckDocuments(contentDir, assetsDir, problems);
    CheckSettings(contentDir, problems);

    for (const std::string& p : problems.All())
        std::printf("problem: %s\n", p.c_str());
    // Returning here also guards the reads of config below: it is empty only when a document could
    // not be read, and that has added a problem.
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
