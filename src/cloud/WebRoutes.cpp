/*
 * Answers GET requests from two sources in a fixed order: the info pages first, then the static
 * files if there are some. The percent-decoded path picks the source, while the language comes
 * from the query of the raw target. Both sources give a StaticReply, which Plain turns into the
 * server's HttpAnswer.
 */
#include "cloud/WebRoutes.h"

#include "cloud/InfoPages.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace cloud {

namespace {
// "%2e" → "." and so on; a '%' not followed by two hex digits stays as it is.
std::string Decoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Decoded text is not scanned again: "%2541" gives "%41". A '+' stays a plus.
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The value of query parameter `name` in a request target, decoded, or "".
std::string QueryValue(const std::string& target, const std::string& name) {
    const size_t query = target.find('?');
    if (query == std::string::npos) return "";
    size_t at = query + 1;
    while (at < target.size()) {
        // "/store?a=1&lang=de" splits into "a=1" and "lang=de"; no '&' follows the last pair, so
        // the end of the target closes it. The first pair with the name wins.
        const size_t end = std::min(target.find('&', at), target.size());
        const std::string pair = target.substr(at, end - at);
        if (pair.rfind(name + "=", 0) == 0) return Decoded(pair.substr(name.size() + 1));
        at = end + 1;
    }
    return "";
}

HttpAnswer Plain(StaticReply reply) {
    HttpAnswer answer;
    answer.status = reply.status;
    answer.headers = std::move(reply.headers);
    answer.file = std::move(reply.file);
    answer.body = std::move(reply.body);
    return answer;
}
} // namespace

HttpHandler WebRoutes(std::shared_ptr<const StaticFiles> files, std::vector<StoreLink> links) {
    if (!files) std::erase_if(links, [](const StoreLink& link) { return link.Relative(); });
    return [files, links = std::move(links)](const HttpRequest& req) {
        if (req.method != "GET") return Plain({});
        const std::string path = Decoded(req.path);
        // Asked before the files, so a file of the same path never replaces an info page.
        if (InfoPages::Knows(path))
            return Plain(InfoPages::Get(path, QueryValue(req.target, "lang"), req.Header("Accept-Language"), links));
        if (files) return Plain(files->Get(path, req.Header("Accept-Encoding"), req.Header("If-None-Match")));
        return Plain({});
    };
}

} // namespace cloud
