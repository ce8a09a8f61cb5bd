#pragma once

#include <string>

namespace cloud {

// Makes sure the service never serves a damaged SQLite store half-broken. At start the file's pages and
// indexes are checked (quick_check); a damaged file has every row that can still be read copied, table by
// table, into a new file with the service's tables, which takes its place; the damaged one is kept beside
// it as FILE.damaged. Each step is logged with its reason.
class SqliteSalvage {
  public:
    // True when `file` is whole, missing (a new store), or was salvaged; false with `error` set when it is
    // damaged and could not be salvaged (the store is then not served).
    static bool Check(const std::string& file, std::string& error);

  private:
    // quick_check's first finding for `file` ("ok" when whole).
    static std::string Finding(const std::string& file);
    // Copies the readable rows of `damaged` into a new file `into`; the rows kept.
    static bool Copy(const std::string& damaged, const std::string& into, long& rows, std::string& error);
};

} // namespace cloud
