/*
 * Runs texts from the command line through the nickname word filter and prints the results. The
 * arguments are parsed here and not by Options, which would reject texts that stand without an
 * option name. The word list comes from --words, a named file or the shipped list, and is loaded
 * before the first text is filtered. Wrong arguments return 2 and an unreadable list returns 1.
 */
#include "Command.h"

#include "core/ContentPath.h"
#include "ui/IllegalWordDetection.h"

#include <cstdio>

namespace {

struct FilterArgs {
    std::string words;
    // Tells an empty --words from a missing one: only when it is missing is a list read from a
    // file.
    bool haveWords = false;
    std::string wordsFile;
    std::string mask = "*";
    std::vector<std::string> texts;
    std::string error;
};

FilterArgs Parse(const std::vector<std::string>& args) {
    FilterArgs f;
    for (size_t i = 0; i < args.size() && f.error.empty(); ++i) {
        const std::string& a = args[i];
        // Any following word counts as a value, even one that starts with dashes, so "--mask --"
        // masks with "--".
        const bool hasValue = i + 1 < args.size();
        if (a == "--words" && hasValue) {
            f.words = args[++i];
            f.haveWords = true;
        } else if (a == "--words-file" && hasValue) {
            f.wordsFile = args[++i];
        } else if (a == "--mask" && hasValue) {
            f.mask = args[++i];
        } else if (a == "--") {
            // Everything after a bare "--" is text, so "-- --hi" filters "--hi" instead of
            // reporting an unknown option.
            f.texts.insert(f.texts.end(), args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        } else if (a.rfind("--", 0) == 0) {
            f.error = "unknown or incomplete option " + a;
        } else {
            f.texts.push_back(a);
        }
    }
    if (f.error.empty() && f.haveWords && !f.wordsFile.empty())
        f.error = "give --words or --words-file, not both";
    // The mask starts as "*", so it can be empty only when an empty one was given.
    if (f.error.empty() && f.mask.empty()) f.error = "--mask needs a character";
    return f;
}

// Prints each text through the nickname filter, one per line.
int RunFilter(const std::vector<std::string>& args) {
    FilterArgs f = Parse(args);
    if (f.error.empty() && f.texts.empty()) f.error = "nothing to filter";
    if (!f.error.empty()) {
        std::fprintf(stderr, "filter: %s\n", f.error.c_str());
        return 2;
    }
    if (!f.haveWords) {
        const std::string file = f.wordsFile.empty() ? ContentPath::Content("badwords.txt") : f.wordsFile;
        auto text = IllegalWordDetection::ReadWordList(file);
        if (!text) {
            std::fprintf(stderr, "filter: %s\n", text.error.c_str());
            return 1;
        }
        f.words = text.value;
    }
    IllegalWordDetection::Clear();
    IllegalWordDetection::Init(f.words);
    for (std::string text : f.texts)
        std::puts(IllegalWordDetection::Filter(text, f.mask).c_str());
    return 0;
}

const CommandRegistration reg{"filter", "[--words 'W1|W2|...' | --words-file FILE] [--mask C] TEXT...",
                              "prints each TEXT through the nickname word filter (the shipped word list by "
                              "default), one per line",
                              RunFilter};

} // namespace
