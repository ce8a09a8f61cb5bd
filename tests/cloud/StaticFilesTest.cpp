/*
 * Checks how pages reach a browser, first piece by piece and then over real HTTP. The fixture
 * builds a small web folder whose files each stand for one case: compressed copies, a stale copy,
 * a hidden file and a link leading out. The first tests ask StaticFiles for replies directly,
 * without a server, and compare the chosen file, status and headers. InfoPages is tested the same
 * way for its choice of language and its links. The last two tests start a CloudService on a local
 * port, with and without a web root, to show that these parts answer together.
 */
#include "TempFolder.h"
#include "cloud/CloudService.h"
#include "cloud/InfoPages.h"
#include "cloud/OpenStore.h"
#include "cloud/StaticFiles.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace fs = std::filesystem;
using cloud::StaticFiles;

namespace {

// A built page folder: the page, a hashed wasm with both compressed copies, a worker whose gzip copy is
// older than it (a rebuilt file), and a file outside the folder reached through a link.
class StaticFilesTest : public testing::Test {
  protected:
    void SetUp() override {
        folder.Write("web/index.html", "<!doctype html>");
        folder.Write("web/index.html.gz", "gz of the page");
        folder.Write("web/soulstair.0123abcd.wasm", "wasm");
        folder.Write("web/soulstair.0123abcd.wasm.gz", "gz of wasm");
        folder.Write("web/soulstair.0123abcd.wasm.br", "br of wasm");
        folder.Write("web/sw.js.gz", "old gz of the worker");
        const std::string worker = folder.Write("web/sw.js", "new worker");
        // Sets the worker five seconds after its gzip copy. The two writes come so close together
        // that their file times could otherwise be equal, and the copy would not count as stale.
        fs::last_write_time(worker, fs::last_write_time(folder / "web/sw.js.gz") + std::chrono::seconds(5));
        folder.Write("web/.hidden", "secret");
        folder.Write("web/icons/icon-192.png", "png");
        folder.Write("secret.txt", "outside");
        fs::create_symlink(folder / "secret.txt", folder / "web/link.txt");
    }
    // Gives the chosen file relative to the web folder, such as "index.html.gz", so that expected
    // names do not depend on where the temporary folder lies. A reply without a file gives an
    // empty string.
    std::string Served(const cloud::StaticReply& reply) const {
        return reply.file.empty() ? "" : fs::relative(reply.file, fs::canonical(folder / "web")).string();
    }
    TempFolder folder;
};

TEST_F(StaticFilesTest, ServesTheCopyTheBrowserTakesWithItsTypeAndCacheLine) {
    const StaticFiles files(folder / "web");
    struct Case {
        const char* path;
        const char* acceptEncoding;
        const char* file;
        const char* encoding;
        const char* type;
        const char* cache;
    };
    // The header decides among the copies that exist: "br;q=0" refuses brotli although its copy is
    // there, so gzip goes; "GZIP" matches in either case; "*" takes brotli. A hashed name may be
    // cached for a year because new content gets a new name, while index.html and sw.js keep their
    // names and must be checked again.
    const Case cases[] = {
        {"/", "gzip, deflate, br", "index.html.gz", "gzip", "text/html; charset=utf-8", "no-cache"},
        {"/index.html", "", "index.html", "", "text/html; charset=utf-8", "no-cache"},
        {"/soulstair.0123abcd.wasm", "gzip, deflate, br", "soulstair.0123abcd.wasm.br", "br", "application/wasm",
         "public, max-age=31536000, immutable"},
        {"/soulstair.0123abcd.wasm", "br;q=0, gzip", "soulstair.0123abcd.wasm.gz", "gzip", "application/wasm",
         "public, max-age=31536000, immutable"},
        {"/soulstair.0123abcd.wasm", "GZIP;q=0.5", "soulstair.0123abcd.wasm.gz", "gzip", "application/wasm",
         "public, max-age=31536000, immutable"},
        {"/soulstair.0123abcd.wasm", "identity", "soulstair.0123abcd.wasm", "", "application/wasm",
         "public, max-age=31536000, immutable"},
        {"/soulstair.0123abcd.wasm", "*", "soulstair.0123abcd.wasm.br", "br", "application/wasm",
         "public, max-age=31536000, immutable"},
        // The gzip copy is older than the worker it was made from: the worker itself goes.
        {"/sw.js", "gzip", "sw.js", "", "text/javascript; charset=utf-8", "no-cache"},
        {"/icons/icon-192.png", "gzip", "icons/icon-192.png", "", "image/png", "no-cache"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " / " + c.acceptEncoding);
        const cloud::StaticReply reply = files.Get(c.path, c.acceptEncoding);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(Served(reply), c.file);
        EXPECT_EQ(reply.Header("Content-Encoding"), c.encoding);
        EXPECT_EQ(reply.Header("Content-Type"), c.type);
        EXPECT_EQ(reply.Header("Cache-Control"), c.cache);
    }
    // The wasm has compressed copies, so even its plain reply must tell caches that the answer
    // depends on Accept-Encoding. Without that a cache could hand one browser's encoding to
    // another. The icon has a single form and needs no such header.
    EXPECT_EQ(files.Get("/soulstair.0123abcd.wasm", "").Header("Vary"), "Accept-Encoding");
    EXPECT_EQ(files.Get("/icons/icon-192.png", "").Header("Vary"), "");
}

TEST_F(StaticFilesTest, NothingOutsideTheFolderNorHiddenNorMissingIsServed) {
    const StaticFiles files(folder / "web");
    // "/icons/../../secret.txt" climbs two levels from web/icons and ends beside the web folder.
    // "/link.txt" looks like an inside path and leaves only once the link is followed. The empty
    // path and "index.html" lack the leading slash; the doubled slash and the backslash are
    // refused although the icon itself exists.
    for (const char* path : {"/../secret.txt", "/icons/../../secret.txt", "/.hidden", "/link.txt", "/icons",
                             "/icons/", "/missing.js", "", "index.html", "/icons//icon-192.png",
                             "/icons\\icon-192.png"}) {
        SCOPED_TRACE(path);
        const cloud::StaticReply reply = files.Get(path, "gzip");
        EXPECT_EQ(reply.status, 404);
        EXPECT_TRUE(reply.file.empty());
    }
}

TEST_F(StaticFilesTest, AnUnchangedFileIsAnsweredWithNotModified) {
    const StaticFiles files(folder / "web");
    // This tag belongs to the gzip copy, since that is what "/" gives a browser that takes gzip.
    const std::string tag = files.Get("/", "gzip").Header("ETag");
    ASSERT_FALSE(tag.empty());
    EXPECT_EQ(files.Get("/", "gzip", tag).status, 304);
    // The uncompressed page is another copy with a tag of its own.
    EXPECT_EQ(files.Get("/", "", tag).status, 200);
    // The new text has 20 bytes against 14, so the copy differs in size even if both writes get
    // the same file time. The same StaticFiles object must notice the change and stop answering
    // 304 to the old tag.
    folder.Write("web/index.html.gz", "a new gz of the page");
    EXPECT_EQ(files.Get("/", "gzip", tag).status, 200);
}

TEST(StaticFileNames, HashedNamesAreKeptLong) {
    // A hash is a dotted part of hex digits before the extension: 8 digits, 16 digits and capitals
    // are accepted here, also after a name that has a dot itself.
    for (const char* name : {"soulstair.0123abcd.wasm", "soulstair.0123abcdef987654.js", "a.b.DEADBEEF.data"})
        EXPECT_TRUE(StaticFiles::Hashed(name)) << name;
    // "0123abc" has only seven digits, "0123abcg" has a letter that is not hex, and a bare
    // "0123abcd" has neither a name before it nor an extension after it. Taking one of these for
    // hashed would let browsers keep an outdated file for a year.
    for (const char* name : {"soulstair.wasm", "index.html", "sw.js", "icon-192.png", "soulstair.0123abc.js",
                             "soulstair.0123abcg.js", "0123abcd"})
        EXPECT_FALSE(StaticFiles::Hashed(name)) << name;
}

TEST(InfoPagesLanguage, QueryFirstThenTheBrowsersFirstLanguage) {
    struct Case {
        const char* lang;
        const char* acceptLanguage;
        const char* want;
    };
    // A language in the query wins even when it is unknown: "fr" gives English and does not fall
    // back to the browser's zh-CN. In the header the first entry counts, so "en-GB, zh;q=0.8" is
    // English, and " ZH-tw" shows that a leading space and capitals do not matter.
    const Case cases[] = {
        {"", "", "en"},        {"zh", "en-US,en;q=0.9", "zh"},   {"en", "zh-CN", "en"},
        {"", "zh-CN,zh;q=0.9", "zh"}, {"", "en-GB, zh;q=0.8", "en"}, {"", " ZH-tw", "zh"},
        {"fr", "zh-CN", "en"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cloud::InfoPages::Language(c.lang, c.acceptLanguage), c.want) << c.lang << " / " << c.acceptLanguage;
    EXPECT_EQ(cloud::InfoPages::Get("/elsewhere", "", "").status, 404);
}

// The store page lists the deployment's links in the page's language, as text that cannot become markup;
// the codes page lists none.
TEST(InfoPagesLanguage, TheStorePageListsTheStoreLinks) {
    // Each link has its English name first and its Chinese name second, then its address.
    std::vector<cloud::StoreLink> links(2);
    links[0] = {{"Play <now>", "现在玩"}, "./"};
    links[1] = {{"Store", "商店"}, "https://store.example.org/?a=1&b=2"};
    const std::string en = cloud::InfoPages::Get("/store", "en", "", links).body;
    // Both the name and the address are escaped: "<now>" becomes "&lt;now&gt;", and the "&"
    // between the query parameters below becomes "&amp;".
    EXPECT_NE(en.find("<a href=\"./\">Play &lt;now&gt;</a>"), std::string::npos);
    EXPECT_NE(en.find("href=\"https://store.example.org/?a=1&amp;b=2\">Store</a>"), std::string::npos);
    const std::string zh = cloud::InfoPages::Get("/store", "zh", "", links).body;
    EXPECT_NE(zh.find(">现在玩</a>"), std::string::npos);
    EXPECT_NE(zh.find(">商店</a>"), std::string::npos);
    EXPECT_EQ(cloud::InfoPages::Get("/codes", "en", "", links).body.find("store.example.org"), std::string::npos);
}

// The whole service with a web root: the page, its compressed copy sent as is, the info pages in the
// browser's language and the functions, all from one origin.
TEST_F(StaticFilesTest, TheServiceServesThePageAndItsFunctionsFromOneOrigin) {
    std::string error;
    auto store = cloud::OpenStore(folder / "cloud.sqlite", error);
    ASSERT_TRUE(store) << error;
    cloud::CloudServiceOptions options;
    options.webRoot = folder / "web";
    options.storeLinks = {{{"The browser build", ""}, "./"}};
    cloud::CloudService service(options);
    // Port 0 lets the system pick a free port, which service.port() then reports, so test runs
    // side by side do not collide. The store moves into the service here.
    ASSERT_TRUE(service.Start(std::move(store), "127.0.0.1", 0, error)) << error;
    httplib::Client client("127.0.0.1", service.port());
    // The page's "gzip" copy is plain text, so a client that tried to unpack it would fail. This
    // also lets the test see the bytes as they were sent.
    client.set_decompress(false);

    auto page = client.Get("/", {{"Accept-Encoding", "gzip, br"}});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body, "gz of the page");
    EXPECT_EQ(page->get_header_value("Content-Encoding"), "gzip");
    // A second header would mean that the ready-made copy was compressed or labelled once more on
    // its way out.
    EXPECT_EQ(page->get_header_value_count("Content-Encoding"), 1u);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(client.Get("/", {{"If-None-Match", page->get_header_value("ETag")}, {"Accept-Encoding", "gzip"}})->status, 304);

    const auto codes = client.Get("/codes", {{"Accept-Language", "zh-CN,zh;q=0.9"}});
    ASSERT_TRUE(codes);
    EXPECT_EQ(codes->status, 200);
    EXPECT_NE(codes->body.find("lang=\"zh-Hans\""), std::string::npos);
    const auto storePage = client.Get("/store?lang=en");
    ASSERT_TRUE(storePage);
    EXPECT_EQ(storePage->get_header_value("Content-Language"), "en");
    EXPECT_NE(storePage->body.find("<a href=\"./\">The browser build</a>"), std::string::npos);
    // secret.txt lies beside the web folder: the first path finds nothing inside it, and the
    // second tries to climb out.
    EXPECT_EQ(client.Get("/secret.txt")->status, 404);
    EXPECT_EQ(client.Get("/../secret.txt")->status, 404);

    const auto time = client.Post("/GetTime", "{}", "application/json");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->status, 200);
    service.Stop();
}

// Without a web root the service still answers the info pages the game opens, and nothing else.
TEST_F(StaticFilesTest, WithoutAWebRootOnlyTheInfoPagesAreServed) {
    std::string error;
    auto store = cloud::OpenStore(folder / "cloud.sqlite", error);
    ASSERT_TRUE(store) << error;
    cloud::CloudServiceOptions options;
    // One relative link and one full address, to tell apart what a service without a web root may
    // list.
    options.storeLinks = {{{"The browser build", ""}, "./"}, {{"A store", ""}, "https://store.example.org/"}};
    cloud::CloudService service(options);
    ASSERT_TRUE(service.Start(std::move(store), "127.0.0.1", 0, error)) << error;
    httplib::Client client("127.0.0.1", service.port());
    const auto page = client.Get("/store");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    // No browser build here: its relative link is left out, the store's stays.
    EXPECT_EQ(page->body.find("The browser build"), std::string::npos);
    EXPECT_NE(page->body.find("A store"), std::string::npos);
    // The fixture has built the page on disk, but the options never point to it, so "/" finds
    // nothing.
    EXPECT_EQ(client.Get("/")->status, 404);
    service.Stop();
}

} // namespace
