/*
 * Builds small HTML pages in English or Chinese from a table held in the program. Get looks the
 * path up, has Language choose the language, adds the store links and wraps the result in one
 * shared layout. Knows uses the same lookup, so it accepts exactly the paths Get can fill. One
 * index, 0 for English and 1 for Chinese, selects title, body and link names alike.
 */
#include "cloud/InfoPages.h"

#include <algorithm>
#include <cctype>

namespace cloud {

namespace {
// Titles and bodies go into the page unescaped, so they must be valid HTML as written; only the
// store links are escaped.
struct Page {
    const char* path;
    const char* title[2];  // English, Chinese
    const char* body[2];   // HTML paragraphs
    bool storeLinks;       // the deployment's store links follow the first paragraph
};

// A further entry is all a new page needs. Both languages must be filled in: a missing text would
// be a null pointer, from which no std::string can be made.
const Page pages[] = {
    {"/store",
     {"More games", "更多游戏"},
     {"<p>Soulstair is our first game: 51 floors of enemies and buildings, one turn at a time.</p>"
      "<p>It plays in any current phone or desktop browser, and on Linux desktops as a program of its own. "
      "On a phone, open the game's address and choose <b>Add to Home screen</b> to keep it, offline too.</p>"
      "<p>Our next games will be listed on this page as soon as they can be played.</p>",
      "<p>《Soulstair》是我们的第一款游戏：五十一层的敌人与建筑，一回合一回合地闯过去。</p>"
      "<p>它可以在任何较新的手机或电脑浏览器中游玩，也可以作为独立程序在 Linux 电脑上运行。"
      "在手机上打开游戏的网址，选择<b>添加到主屏幕</b>即可保留它，离线也能玩。</p>"
      "<p>我们的下一款游戏一旦可以游玩，就会列在这个页面上。</p>"},
     true},
    {"/codes",
     {"Reward codes", "兑换码"},
     {"<p>Reward codes are given out in our news, to players at events and to those who help test new "
      "floors. Each code is worth money for the hero menu, and most can be used a limited number of times.</p>"
      "<p>To use one: open <b>Settings</b> in the game, type the code in the <b>Reward code</b> field and "
      "press <b>Redeem</b>. Capital or small letters make no difference. Redeeming needs a connection to "
      "the game's service.</p>",
      "<p>兑换码会在我们的新闻中发布，也会发给活动中的玩家和帮助测试新楼层的玩家。每个兑换码都能换取英雄菜单中使用的金钱，"
      "大多数兑换码的使用次数有限。</p>"
      "<p>使用方法：在游戏中打开<b>设置</b>，在<b>兑换码</b>栏中输入兑换码，然后点击<b>兑换</b>。"
      "大小写字母均可。兑换需要连接游戏服务。</p>"},
     false},
};

// Matches the exact path only: "/store/" and "/Store" find nothing. The pointer leads into the
// static table and stays valid.
const Page* Find(const std::string& path) {
    for (const Page& page : pages)
        if (path == page.path) return &page;
    return nullptr;
}

// The page's body with the store links, as a list of thumb-sized links, after its first paragraph.
std::string Body(const Page& page, int language, const std::vector<StoreLink>& links) {
    std::string body = page.body[language];
    // Returning early without links avoids a heading above an empty list.
    if (!page.storeLinks || links.empty()) return body;
    std::string list = std::string("<h2>") + (language == 1 ? "在哪里玩" : "Where to play") + "</h2><ul>";
    for (const StoreLink& link : links)
        list += "<li><a href=\"" + StoreLinks::Escaped(link.url) + "\">" + StoreLinks::Escaped(link.name[language]) +
                "</a></li>";
    list += "</ul>";
    // The 4 below is the length of "</p>": in "<p>A</p><p>B</p>" it is found at 4, so the list
    // goes in at 8, between the paragraphs. A body without that tag gets the list at its end.
    const size_t end = body.find("</p>");
    return end == std::string::npos ? body + list : body.insert(end + 4, list);
}

// Two letters decide, so "zh", "zh-TW" and "ZH" all count. The casts matter because tolower is
// undefined for negative char values.
bool StartsWithZh(const std::string& text) {
    return text.size() >= 2 && std::tolower(static_cast<unsigned char>(text[0])) == 'z' &&
           std::tolower(static_cast<unsigned char>(text[1])) == 'h';
}
} // namespace

bool InfoPages::Knows(const std::string& path) { return Find(path) != nullptr; }

std::string InfoPages::Language(const std::string& lang, const std::string& acceptLanguage) {
    // An explicit choice outranks the browser's header, and anything but Chinese means English:
    // "fr" gives "en" even when the header starts with "zh".
    if (!lang.empty()) return StartsWithZh(lang) ? "zh" : "en";
    // Browsers list the player's languages in order of preference: the first one decides.
    const size_t start = acceptLanguage.find_first_not_of(" \t");
    // Weights are not read: "en-US,zh;q=0.9" gives "en", " zh-CN,en" gives "zh", and an empty
    // header gives "en".
    return start != std::string::npos && StartsWithZh(acceptLanguage.substr(start)) ? "zh" : "en";
}

StaticReply InfoPages::Get(const std::string& path, const std::string& lang, const std::string& acceptLanguage,
                           const std::vector<StoreLink>& links) {
    StaticReply reply;
    const Page* page = Find(path);
    // An unknown path returns the reply as it was default-built, with neither headers nor body
    // added here.
    if (!page) return reply;
    const bool zh = Language(lang, acceptLanguage) == "zh";
    const int i = zh ? 1 : 0;
    // A link of only a query keeps the current path, so it leads to the same page in the other
    // language, and its `lang` then overrides the browser's header.
    const std::string other = zh ? "<a href=\"?lang=en\" lang=\"en\">English</a>"
                                 : "<a href=\"?lang=zh\" lang=\"zh-Hans\">简体中文</a>";
    reply.status = 200;
    // One address can give either language, depending on the browser's header, so no-cache makes a
    // stored copy be checked before it is used again.
    reply.headers = {{"Content-Type", "text/html; charset=utf-8"}, {"Cache-Control", "no-cache"},
                     {"Content-Language", zh ? "zh-Hans" : "en"}};
    // Starts from a std::string because plain character pointers cannot be joined with +.
    reply.body = std::string("<!doctype html>\n<html lang=\"") + (zh ? "zh-Hans" : "en") +
                 "\"><head><meta charset=\"utf-8\">"
                 "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                 "<title>Soulstair: " + page->title[i] + "</title><style>"
                 "body{margin:0;background:#0d0f16;color:#e8dcc0;font:18px/1.6 system-ui,sans-serif}"
                 "main{max-width:40em;margin:0 auto;padding:24px}h1{color:#c9a45c;font-size:1.6em}"
                 "a{color:#c9a45c;display:inline-block;min-height:44px;line-height:44px}"
                 "h2{color:#c9a45c;font-size:1.2em}ul{padding-left:1.2em}"
                 "</style></head><body><main><h1>" + page->title[i] + "</h1>" + Body(*page, i, links) +
                 "<p>" + other + "</p></main></body></html>\n";
    return reply;
}

} // namespace cloud
