/*
 * Feeds StoreLinks a list that mixes usable entries with broken or dangerous ones and checks which
 * survive, in their order, and how text is escaped for HTML.
 */
#include "cloud/StoreLinks.h"

#include <gtest/gtest.h>

// Only named entries with a web address or one relative to the page are kept; a missing Chinese name
// takes the English one.
TEST(StoreLinksTest, OnlyNamedWebAddressesAreKept) {
    const auto links = cloud::StoreLinks::Parse(engine::json::parse(R"J([
        {"name": {"en": "Web", "zh": "网页"}, "url": "./"},
        {"name": {"en": "Store"}, "url": "https://store.example.org/soulstair?x=1&y=2"},
        {"name": {"en": "Plain"}, "url": "http://example.org/"},
        {"name": {"en": "Script"}, "url": "javascript:alert(1)"},
        {"name": {"en": "File"}, "url": "file:///etc/passwd"},
        {"name": {"en": "Elsewhere"}, "url": "//evil.example.org/"},
        {"name": {"en": "Data"}, "url": "data:text/html,hi"},
        {"name": {"zh": "只有中文"}, "url": "https://example.org/"},
        {"url": "https://example.org/"},
        {"name": "not an object", "url": "https://example.org/"},
        7
    ])J"));
    // Three of eleven entries remain. "//evil.example.org/" starts like a local path but would
    // take the browser to another host, so it does not pass as relative.
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].name[1], "网页");
    EXPECT_TRUE(links[0].Relative());
    EXPECT_EQ(links[1].name[1], "Store");
    EXPECT_FALSE(links[1].Relative());
    EXPECT_EQ(links[2].url, "http://example.org/");
    // An object in place of the list gives no links and no error.
    EXPECT_TRUE(cloud::StoreLinks::Parse(engine::json::object()).empty());
    EXPECT_EQ(cloud::StoreLinks::Escaped(R"J(<a href="x">&'</a>)J"), "&lt;a href=&quot;x&quot;&gt;&amp;&#39;&lt;/a&gt;");
}
