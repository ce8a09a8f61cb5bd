#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace cloud {

// What the service sends for a GET that is not a function call: a status, headers and either a file's
// bytes (`file` set) or a small body.
struct StaticReply {
    int status = 404;
    std::vector<std::pair<std::string, std::string>> headers;
    std::filesystem::path file;
    std::string body;

    // The value of header `name` (exact case), or "".
    std::string Header(const std::string& name) const;
};

// The browser build served from one folder: `/` is index.html; a file is sent as its precompressed copy
// (NAME.br, NAME.gz, written beside it at build time) when the request's Accept-Encoding takes that
// encoding and the copy is not older than the file. Files whose names carry a content hash
// (`soulstair.3f9a0c1d.wasm`) are kept by browsers for a year; every other file (the page, the worker)
// is checked again each time (`no-cache`, with an ETag for a 304). Nothing outside the folder, no hidden
// file and no folder listing is ever served.
class StaticFiles {
  public:
    explicit StaticFiles(std::filesystem::path root);

    // The answer for the decoded request path `path` with the request's Accept-Encoding and
    // If-None-Match values ("" when absent).
    StaticReply Get(const std::string& path, const std::string& acceptEncoding,
                    const std::string& ifNoneMatch = "") const;

    // The Content-Type for a file name by its extension.
    static std::string ContentType(const std::string& name);
    // Whether a file name carries a content hash: a part of 8 or more hex digits between two dots.
    static bool Hashed(const std::string& name);
    // Whether Accept-Encoding takes `coding` ("gzip", "br"): listed, or by "*", with a q-value above 0.
    static bool Accepts(const std::string& acceptEncoding, const std::string& coding);

    const std::filesystem::path& root() const { return _root; }

  private:
    // The file under the root that `path` names, or empty when it names none (or escapes the root).
    std::filesystem::path Resolve(const std::string& path) const;
    std::filesystem::path _root;
};

} // namespace cloud
