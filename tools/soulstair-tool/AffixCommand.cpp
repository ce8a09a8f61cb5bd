/*
 * Loads a config file and a language file, puts both into a bare GameManager and prints one affix
 * description made from them. Arguments are checked first, then each file is read and parsed, and
 * only then are the language and affix numbers compared with the sizes of the loaded lists. The
 * first failure ends the command with a message, so the description is built only from complete
 * data.
 */
#include "Command.h"

#include "core/ContentPath.h"
#include "core/GameManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Returns the exit status, so a caller can report and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "affix: %s\n", message.c_str());
    return 2;
}

// The whole option text as a float, or nullopt.
std::optional<float> ParseFloat(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(text->c_str(), &end);
    // The end must be the end of the text: "1.5x" stops at the x and gives no value.
    if (end != text->c_str() + text->size()) return std::nullopt;
    return value;
}

// Prints one affix's description line in one language, so content designers can proof-read templates.
int RunAffix(const std::vector<std::string>& args) {
    const Options options(args);
    for (const auto& e : options.Errors())
        std::fprintf(stderr, "affix: %s\n", e.c_str());
    const auto configFile = options.Get("config");
    const auto langFile = options.Get("lang");
    const auto language = options.GetInt("language");
    const auto id = options.GetInt("id");
    const auto value = ParseFloat(options.Get("value"));
    if (!options.Errors().empty() || !configFile || !langFile || !language || !id || !value)
        return Fail("needs --config FILE --lang FILE --language N --id I --value V (V a number)");

    const auto configText = ContentPath::ReadText(*configFile);
    if (!configText) return Fail(configText.error);
    const auto langText = ContentPath::ReadText(*langFile);
    if (!langText) return Fail(langText.error);
    auto config = ConfigManager::FromJson(configText.value, *configFile);
    if (!config) return Fail(config.error);
    auto languages = LanguageManager::FromJson(langText.value, *langFile);
    if (!languages) return Fail(languages.error);

    GameManager game;
    game.configManager = std::move(config.value);
    game.languages = std::move(languages.value);
    const auto languageCount = static_cast<long long>(game.languages.datas.size());
    // Compared as long long before the cast to int, so a huge number cannot wrap round into the
    // valid range. With 3 languages, 0 to 2 pass.
    if (*language < 0 || *language >= languageCount)
        return Fail("--language must be 0 ... " + std::to_string(languageCount - 1));
    const auto affixCount = static_cast<long long>(game.configManager.affixInfos.size());
    if (*id < 0 || *id >= affixCount) return Fail("--id must be 0 ... " + std::to_string(affixCount - 1));
    // Must be set before GetAffixDes is called, which takes no language of its own.
    game.languages.languageId = static_cast<int>(*language);
    std::puts(game.GetAffixDes(static_cast<int>(*id), *value).c_str());
    return 0;
}

// A static object, built at program start, that ties the command's name and help text to RunAffix.
const CommandRegistration reg{"affix", "--config FILE --lang FILE --language N --id I --value V",
                              "prints the description of affix I with value V in language N", RunAffix};

} // namespace
