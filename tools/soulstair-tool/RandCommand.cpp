/*
 * Prints a stretch of the seeded generator's sequence, starting at a chosen draw.
 */
#include "Command.h"

#include "map/SeedRandom.h"

#include <charconv>
#include <climits>
#include <cstdio>

namespace {

// Prints the run generator's numbers, one per line, as the shortest text that reads back to the same float.
int RunRand(const std::vector<std::string>& args) {
    const Options options(args);
    for (const auto& e : options.Errors()) std::fprintf(stderr, "rand: %s\n", e.c_str());
    const auto seed = options.GetInt("seed");
    // An absent option takes its default, but one that is present without being a whole number
    // stays empty and is refused below, so "--skip x" does not pass as 0.
    const auto skip = options.Has("skip") ? options.GetInt("skip") : 0LL;
    const auto count = options.Has("count") ? options.GetInt("count") : 1LL;
    if (!options.Errors().empty() || !seed || !skip || !count || *skip < 0 || *skip > INT32_MAX || *count < 0) {
        std::fprintf(stderr, "rand: needs --seed S (a whole number), optional --skip K (0 ... %d) and "
                             "--count N (0 or more)\n", INT32_MAX);
        return 2;
    }
    SeedRandom random(*seed, static_cast<int32_t>(*skip));
    for (long long i = 0; i < *count; ++i) {
        // to_chars adds no terminator, so the code appends the zero that puts needs. The shortest
        // form of a float is well under 32 characters, which leaves room for it.
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, random.Rand()).ptr;
        *end = '\0';
        std::puts(text);
    }
    return 0;
}

const CommandRegistration reg{"rand", "--seed S [--skip K] [--count N]",
                              "prints N numbers of the run generator started at seed S after K draws", RunRand};

} // namespace
