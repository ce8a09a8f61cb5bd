/*
 * Turns a request path into a reply that names a file to send, without reading the file's bytes.
 * Get has Resolve map the path to a real file under the root, looks for compressed copies beside
 * it, then builds the headers from the file's name and the tag from whichever file will be sent. A
 * path that does not resolve gives a 404 with a text body; a tag the client already holds gives a
 * 304 with no file.
 */
#include "cloud/StaticFiles.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

namespace cloud {

namespace fs = std::filesystem;

namespace {
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Trim(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// The q-value of one Accept-Encoding entry's parameters (";q=0.5"); 1 when none is given.
double Quality(const std::string& params) {
    // The position found in the lowered text fits the original too, as lowering keeps the length.
    // A "q=" with no number after it reads as 0, which refuses the coding.
    const size_t q = Lower(params).find("q=");
    return q == std::string::npos ? 1.0 : std::strtod(params.c_str() + q + 2, nullptr);
}

// A path part that may be served: not empty, not hidden (nor "." or ".."), no backslash or NUL.
bool PlainPart(const std::string& part) {
    // The explicit length 2 keeps the NUL in the set; read as a plain C string, it would end after
    // the backslash.
    return !part.empty() && part[0] != '.' && part.find_first_of(std::string("\\\0", 2)) == std::string::npos;
}

// A tag that changes whenever the file (or the copy sent for it) changes.
std::string ETag(const fs::path& file, const std::string& coding) {
    // The coding is part of the tag, so the plain file and its copies never share one: size 1200
    // and time 99 give "1200-99" plain and "1200-99-br" for br.
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    const auto time = static_cast<uint64_t>(fs::last_write_time(file, ec).time_since_epoch().count());
    return "\"" + std::to_string(size) + "-" + std::to_string(time) + (coding.empty() ? "" : "-" + coding) + "\"";
}

bool NotOlder(const fs::path& copy, const fs::path& file) {
    // Each time has its own error code, because a successful second call would clear the first
    // one's failure. Equal times count as up to date.
    std::error_code ec, ec2;
    if (!fs::is_regular_file(copy, ec)) return false;
    const auto copyTime = fs::last_write_time(copy, ec);
    const auto fileTime = fs::last_write_time(file, ec2);
    return !ec && !ec2 && copyTime >= fileTime;
}

StaticReply Text(int status, const std::string& text) {
    StaticReply reply;
    reply.status = status;
    reply.body = text;
    reply.headers = {{"Content-Type", "text/plain; charset=utf-8"}, {"Cache-Control", "no-cache"}};
    return reply;
}
} // namespace

std::string StaticReply::Header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (key == name) return value;
    return "";
}

StaticFiles::StaticFiles(fs::path root) {
    std::error_code ec;
    // Resolve compares this root with fully resolved paths, so links and ".." are removed here.
    // The weak form also accepts a folder that does not exist yet.
    _root = fs::weakly_canonical(root, ec);
    if (ec) _root = std::move(root);
}

std::string StaticFiles::ContentType(const std::string& name) {
    static const std::pair<const char*, const char*> types[] = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".webmanifest", "application/manifest+json"},
        {".json", "application/json"},
        {".css", "text/css; charset=utf-8"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".txt", "text/plain; charset=utf-8"},
    };
    const std::string ext = Lower(fs::path(name).extension().string());
    for (const auto& [suffix, type] : types)
        if (ext == suffix) return type;
    return "application/octet-stream";
}

// Only parts with a dot on both sides are tested. In "soulstair.3f9a0c1d.wasm" the dots are at 9
// and 18, so the part has 18 - 9 - 1 = 8 characters, all hex, and the name counts as hashed;
// "deadbeef.js" has one dot and does not.
bool StaticFiles::Hashed(const std::string& name) {
    size_t start = name.find('.');
    while (start != std::string::npos) {
        const size_t end = name.find('.', start + 1);
        if (end == std::string::npos) return false;
        const size_t length = end - start - 1;
        if (length >= 8 && std::all_of(name.begin() + static_cast<long>(start) + 1,
                                       name.begin() + static_cast<long>(end),
                                       [](unsigned char c) { return std::isxdigit(c); }))
            return true;
        // The closing dot also opens the next part, so neighbouring parts are all tested.
        start = end;
    }
    return false;
}

bool StaticFiles::Accepts(const std::string& acceptEncoding, const std::string& coding) {
    // -1 means not mentioned, which differs from a q-value of 0. With "gzip;q=0, *", gzip is
    // listed at 0 and refused although "*" is at 1, while br is not listed and is taken through
    // "*".
    double listed = -1, any = -1;
    size_t start = 0;
    // An empty header passes through once as an empty entry and leaves both values at -1, so
    // nothing is accepted.
    while (start <= acceptEncoding.size()) {
        const size_t end = std::min(acceptEncoding.find(',', start), acceptEncoding.size());
        const std::string entry = acceptEncoding.substr(start, end - start);
        const size_t semicolon = entry.find(';');
        const std::string name = Lower(Trim(entry.substr(0, semicolon)));
        const double q = semicolon == std::string::npos ? 1.0 : Quality(entry.substr(semicolon + 1));
        if (name == coding) listed = q;
        if (name == "*") any = q;
        start = end + 1;
    }
    return (listed >= 0 ? listed : any) > 0;
}

fs::path StaticFiles::Resolve(const std::string& path) const {
    if (path.empty() || path[0] != '/') return {};
    fs::path file = _root;
    size_t start = 1;
    // "/" has no parts and goes straight to index.html, and one trailing slash adds no empty part.
    // A doubled slash as in "/a//b" does, and is refused.
    while (start < path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (!PlainPart(part)) return {};
        file /= part;
        start = end + 1;
    }
    if (path.back() == '/') file /= "index.html";
    // A link inside the folder may not lead out of it.
    std::error_code ec;
    // Fails for a missing file too, so that also ends as an empty path.
    const fs::path real = fs::canonical(file, ec);
    if (ec || !fs::is_regular_file(real, ec)) return {};
    // Compared part by part, not as text: with the root /srv/web, the file /srv/web2/a shares the
    // leading characters but differs in its second part.
    const auto [rootEnd, realAt] = std::mismatch(_root.begin(), _root.end(), real.begin(), real.end());
    if (rootEnd != _root.end()) return {};
    return real;
}

StaticReply StaticFiles::Get(const std::string& path, const std::string& acceptEncoding,
                             const std::string& ifNoneMatch) const {
    const fs::path file = Resolve(path);
    if (file.empty()) return Text(404, "Not found\n");
    StaticReply reply;
    reply.status = 200;
    reply.file = file;
    std::string coding;
    bool compressed = false;
    // The order sets the preference: br wins over gzip whenever both are accepted, whatever their
    // q-values.
    for (const char* candidate : {"br", "gzip"}) {
        const fs::path copy = file.string() + (std::string(candidate) == "br" ? ".br" : ".gz");
        if (!NotOlder(copy, file)) continue;
        // Noted even when this client does not take the copy, since the reply still depends on
        // Accept-Encoding and caches must be told so through Vary.
        compressed = true;
        if (coding.empty() && Accepts(acceptEncoding, candidate)) {
            coding = candidate;
            reply.file = copy;
        }
    }
    // Taken from the original, not the copy: "app.js.br" must still go out as JavaScript.
    const std::string name = file.filename().string();
    reply.headers.emplace_back("Content-Type", ContentType(name));
    reply.headers.emplace_back("Cache-Control", Hashed(name) ? "public, max-age=31536000, immutable" : "no-cache");
    if (compressed) reply.headers.emplace_back("Vary", "Accept-Encoding");
    if (!coding.empty()) reply.headers.emplace_back("Content-Encoding", coding);
    const std::string tag = ETag(reply.file, coding);
    reply.headers.emplace_back("ETag", tag);
    // The tag is searched for with its quotes, so it is found within a list and behind a W/
    // prefix, but not as a piece of a longer tag.
    if (!ifNoneMatch.empty() && (ifNoneMatch == "*" || ifNoneMatch.find(tag) != std::string::npos)) {
        reply.status = 304;
        reply.file.clear();
    }
    return reply;
}

} // namespace cloud
