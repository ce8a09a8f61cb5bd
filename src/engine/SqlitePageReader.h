#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// Reads rows of one table straight from the pages of an SQLite file (and the committed frames of its
// write-ahead log), without SQLite: the last resort for a file whose first page — the header and the
// schema — is damaged, which SQLite then refuses whole although the table's own pages are intact.
// Only what the file format fixes is trusted: the page size comes from the header, else from the log,
// else from the pages that look like b-tree pages; cells that do not decode are skipped.
class SqlitePageReader {
  public:
    // One column of a row: NULL, a whole number, a real number, or text (blobs read as text).
    using Column = std::variant<std::monostate, int64_t, double, std::string>;
    using Row = std::vector<Column>;

    // Reads `file` and its write-ahead log `log` (when there is one); an unreadable file gives no rows.
    SqlitePageReader(const std::string& file, const std::string& log);

    // The rows of the table whose tree starts at page `root`, walked from it (so pages no longer in use
    // are never read); empty when that page is no table page.
    std::vector<Row> TableRows(uint32_t root) const;
    // The rows of every table leaf page but the first page, for a file whose tree cannot be walked.
    std::vector<Row> AllLeafRows() const;

    uint32_t PageSize() const { return _pageSize; }
    size_t PageCount() const { return _pages.size(); }

  private:
    // Page `number` (from 1), or nullptr past the end.
    const uint8_t* Page(uint32_t number) const;
    void ReadLog(const std::string& file);
    uint32_t GuessPageSize() const;
    void LeafRows(uint32_t number, std::vector<Row>& out) const;
    bool Cell(const uint8_t* page, size_t at, std::vector<Row>& out) const;
    bool Payload(const uint8_t* page, size_t at, uint64_t size, std::string& out) const;

    std::string _data;                  // the main file
    std::vector<const uint8_t*> _pages; // each page's newest committed bytes (log frames over the file)
    std::vector<std::string> _logPages; // pages taken from the log
    uint32_t _pageSize = 0;
    uint32_t _usable = 0;
};

} // namespace engine
