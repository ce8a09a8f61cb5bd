/*
 * Runs a table of addresses and language numbers through InfoPageLink::Address and compares each
 * whole result, so the untouched parts are checked too.
 */
#include "ui/InfoPageLink.h"

#include <gtest/gtest.h>

// The game's language joins the page's address as one more query value, before any fragment.
TEST(InfoPageLinkTest, TheAddressCarriesTheGamesLanguage) {
    // Language 0 gives en and 1 gives zh. A key that merely ends in lang, as xlang, does not count
    // as lang, and a question mark after the # starts no query. An empty address stays empty.
    struct Case {
        const char* url;
        int language;
        const char* want;
    } cases[] = {
        {"https://example.org/store", 0, "https://example.org/store?lang=en"},
        {"https://example.org/store", 1, "https://example.org/store?lang=zh"},
        {"https://example.org/codes?from=game", 1, "https://example.org/codes?from=game&lang=zh"},
        {"https://example.org/codes#how", 0, "https://example.org/codes?lang=en#how"},
        {"https://example.org/codes?a=1#b?c", 1, "https://example.org/codes?a=1&lang=zh#b?c"},
        {"https://example.org/store?lang=zh", 0, "https://example.org/store?lang=zh"},  // the deployment's own choice
        {"https://example.org/store?x=1&lang=en", 1, "https://example.org/store?x=1&lang=en"},
        {"https://example.org/store?xlang=1", 1, "https://example.org/store?xlang=1&lang=zh"},
        {"", 1, ""},
    };
    // A failed row does not stop the later ones.
    for (const Case& c : cases) EXPECT_EQ(InfoPageLink::Address(c.url, c.language), c.want) << c.url;
}
