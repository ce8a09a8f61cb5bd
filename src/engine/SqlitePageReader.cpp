/*
 * Turns the raw bytes of a database file and its log into rows, decoding the page format by hand.
 * The constructor settles the page size and fills `_pages`, a table of pointers into `_data` and
 * `_logPages`; the reading methods go through it and change nothing. The log is read first, so its
 * pages take precedence and its page size can stand in for a lost header. `TableRows` descends
 * from a root page and `AllLeafRows` scans by page number; both pass leaves to `LeafRows`, where
 * `Cell` gathers the bytes through `Payload` and `Record` splits them into columns.
 */
#include "engine/SqlitePageReader.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace engine {

namespace {
// The format stores numbers high byte first: 0x10 0x00 reads as 4096.
uint32_t Big16(const uint8_t* p) { return (uint32_t{p[0]} << 8) | p[1]; }
uint32_t Big32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

bool ValidPageSize(uint32_t size) {
    // A power of two has a single bit set, so 4096 & 4095 is 0, while 1000 & 999 leaves 992 and is
    // refused.
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// A file that cannot be opened gives the same empty string as an empty one; callers tell neither
// apart and go by the size.
std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

// SQLite's variable-length integer at `p`, at most 9 bytes and never past `end`; false when cut short.
bool Varint(const uint8_t*& p, const uint8_t* end, uint64_t& out) {
    out = 0;
    for (int i = 0; i < 9; ++i) {
        if (p >= end) return false;
        const uint8_t byte = *p++;
        // The ninth byte gives all its eight bits: 8 * 7 + 8 makes the full 64.
        if (i == 8) {
            out = (out << 8) | byte;
            return true;
        }
        // Seven bits per byte, the high bit meaning that more follow: 0x81 0x00 gives 1, then 128.
        out = (out << 7) | (byte & 0x7f);
        if (!(byte & 0x80)) return true;
    }
    return true;
}

// Whether the bytes look like a b-tree page of this size: a known type, and cells that fit.
bool LooksLikeBtree(const uint8_t* page, uint32_t size, uint32_t offset) {
    const uint8_t* h = page + offset;
    const uint8_t type = h[0];
    if (type != 2 && type != 5 && type != 10 && type != 13) return false;
    // Interior pages (2 and 5) have four more header bytes, for the right-most child's page
    // number.
    const uint32_t header = type == 2 || type == 5 ? 12 : 8;
    const uint32_t cells = Big16(h + 3);
    // 65536 does not fit in 16 bits and is stored as 0, so a 0 passes the size check below only on
    // pages of that size.
    const uint32_t content = Big16(h + 5) == 0 ? 65536 : Big16(h + 5);
    return offset + header + cells * 2 <= size && content <= size &&
           (cells == 0 || content >= offset + header + cells * 2);
}

// The columns of one record (the format's header of serial types, then the values).
bool Record(const std::string& payload, SqlitePageReader::Row& row) {
    const auto* begin = reinterpret_cast<const uint8_t*>(payload.data());
    const uint8_t* end = begin + payload.size();
    const uint8_t* p = begin;
    uint64_t headerSize = 0;
    // The header's size counts its own bytes too, so the serial types run from `p` up to
    // `headerEnd`.
    if (!Varint(p, end, headerSize) || headerSize > payload.size()) return false;
    const uint8_t* headerEnd = begin + headerSize;
    const uint8_t* body = headerEnd;
    while (p < headerEnd) {
        uint64_t type = 0;
        if (!Varint(p, headerEnd, type)) return false;
        static const int widths[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
        if (type == 10 || type == 11) return false;
        // From 12 on, even types are blobs and odd ones texts; the division rounds down, so 22 and
        // 23 both mean 5 bytes.
        const uint64_t length = type < 10 ? widths[type] : (type - 12) / 2;
        if (length > static_cast<uint64_t>(end - body)) return false;
        if (type == 0) {
            row.emplace_back(std::monostate{});
        } else if (type <= 6) {
            // Starting from a signed byte extends the sign: 0xFF 0xFE goes from -1 to -2.
            int64_t v = static_cast<int8_t>(body[0]); // sign from the first byte
            for (uint64_t i = 1; i < length; ++i)
                v = static_cast<int64_t>((static_cast<uint64_t>(v) << 8) | body[i]);
            row.emplace_back(v);
        } else if (type == 7) {
            uint64_t bits = 0;
            for (int i = 0; i < 8; ++i)
                bits = (bits << 8) | body[i];
            double d = 0;
            std::memcpy(&d, &bits, sizeof d);
            row.emplace_back(d);
        } else if (type == 8 || type == 9) {
            // These two types are the constants 0 and 1 and take no bytes in the body.
            row.emplace_back(int64_t{type == 9});
        } else {
            row.emplace_back(std::string(reinterpret_cast<const char*>(body), length));
        }
        body += length;
    }
    return true;
}
} // namespace

SqlitePageReader::SqlitePageReader(const std::string& file, const std::string& log) : _data(ReadFile(file)) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(_data.data());
    uint32_t reserved = 0;
    // Sixteen bytes are compared: the fifteen characters and the terminating NUL, which belongs to
    // the file's signature.
    if (_data.size() >= 100 && std::memcmp(bytes, "SQLite format 3", 16) == 0) {
        const uint32_t size = Big16(bytes + 16) == 1 ? 65536 : Big16(bytes + 16);
        if (ValidPageSize(size)) {
            _pageSize = size;
            reserved = bytes[20];
        }
    }
    ReadLog(log);
    if (!_pageSize) _pageSize = GuessPageSize();
    // `_pages` is still empty here, so `Page` gives nullptr for any number and both row readers
    // return nothing.
    if (!_pageSize) return; // nothing here reads as pages
    // Keeps `_usable` above 480, so the subtractions in `Payload` cannot wrap. With 512-byte
    // pages, a reserved count of 32 or more is dropped.
    if (reserved >= _pageSize - 480) reserved = 0;
    _usable = _pageSize - reserved;
    const size_t filePages = _data.size() / _pageSize;
    if (_pages.size() < filePages) _pages.resize(filePages, nullptr);
    // Fills only the gaps, as a page from the log is newer than the file's.
    for (size_t i = 0; i < filePages; ++i)
        if (!_pages[i]) _pages[i] = bytes + i * _pageSize;
}

// The log's frames in order; a frame's page counts once a commit frame after it has come, and frames stop at
// the first that belongs to an older log (its salts differ from the header's).
void SqlitePageReader::ReadLog(const std::string& file) {
    const std::string log = ReadFile(file);
    const auto* bytes = reinterpret_cast<const uint8_t*>(log.data());
    // The lowest bit of the magic number only tells the checksums' byte order, so both variants
    // are accepted.
    if (log.size() < 32 || (Big32(bytes) & 0xfffffffe) != 0x377f0682) return;
    const uint32_t size = Big32(bytes + 8);
    if (!ValidPageSize(size) || (_pageSize && size != _pageSize)) return;
    _pageSize = size;
    std::map<uint32_t, size_t> committed, pending; // page number -> offset of its bytes in the log
    // A frame is a 24-byte header and one page: with 4096-byte pages they start at 32, 4152 and so
    // on. A frame cut short at the end is left out.
    for (size_t at = 32; at + 24 + size <= log.size(); at += 24 + size) {
        const uint8_t* frame = bytes + at;
        if (std::memcmp(frame + 8, bytes + 16, 8) != 0) break;
        const uint32_t number = Big32(frame);
        if (number == 0) break;
        // A later frame for the same page replaces the earlier one. What is still pending when the
        // loop ends was never committed and is dropped.
        pending[number] = at + 24;
        if (Big32(frame + 4) != 0) {
            for (const auto& [n, offset] : pending)
                committed[n] = offset;
            pending.clear();
        }
    }
    for (const auto& [number, offset] : committed) {
        // Copied, because `log` goes away when this method returns.
        _logPages.push_back(log.substr(offset, size));
        if (_pages.size() < number) _pages.resize(number, nullptr);
    }
    // Pointers are taken only once `_logPages` has stopped growing, since growth may move its
    // strings. Both loops walk the map in the same order, so `i` matches.
    size_t i = 0;
    for (const auto& [number, offset] : committed)
        _pages[number - 1] = reinterpret_cast<const uint8_t*>(_logPages[i++].data());
}

uint32_t SqlitePageReader::GuessPageSize() const {
    uint32_t best = 0;
    size_t bestCount = 0;
    for (const uint32_t size : {4096u, 1024u, 2048u, 8192u, 16384u, 32768u, 65536u, 512u}) {
        if (_data.size() < 2 * size || _data.size() % size != 0) continue;
        size_t count = 0;
        // Starts at the second page, since the first may be the damaged one.
        for (size_t at = size; at + size <= _data.size(); at += size)
            count += LooksLikeBtree(reinterpret_cast<const uint8_t*>(_data.data()) + at, size, 0);
        // Only a higher count wins, so on a tie the size listed earlier stays; 0 remains when no
        // page fits.
        if (count > bestCount) best = size, bestCount = count;
    }
    return best;
}

const uint8_t* SqlitePageReader::Page(uint32_t number) const {
    // Also nullptr for a gap: a number below the highest one that neither the log nor the file
    // supplied.
    return number >= 1 && number <= _pages.size() ? _pages[number - 1] : nullptr;
}

std::vector<SqlitePageReader::Row> SqlitePageReader::TableRows(uint32_t root) const {
    std::vector<Row> rows;
    std::set<uint32_t> seen;
    std::vector<uint32_t> next{root};
    while (!next.empty()) {
        const uint32_t number = next.back();
        next.pop_back();
        const uint8_t* page = Page(number);
        const uint32_t offset = number == 1 ? 100 : 0;
        // `seen` stops a damaged tree from looping or giving a page's rows twice.
        if (!page || !seen.insert(number).second || !LooksLikeBtree(page, _pageSize, offset)) continue;
        const uint8_t* h = page + offset;
        if (h[0] == 13) {
            LeafRows(number, rows);
        } else if (h[0] == 5) {
            // Interior: each cell's left child, then the right-most child.
            next.push_back(Big32(h + 8));
            // The stack is taken from its end, so with children A, B and right-most C the visits
            // go B, A, C: rows do not come in row id order.
            for (uint32_t i = 0, cells = Big16(h + 3); i < cells; ++i) {
                const uint32_t cell = Big16(h + 12 + 2 * i);
                if (cell + 4 <= _pageSize) next.push_back(Big32(page + cell));
            }
        }
    }
    return rows;
}

std::vector<SqlitePageReader::Row> SqlitePageReader::AllLeafRows() const {
    std::vector<Row> rows;
    for (uint32_t number = 2; number <= _pages.size(); ++number) {
        const uint8_t* page = Page(number);
        if (page && page[0] == 13 && LooksLikeBtree(page, _pageSize, 0)) LeafRows(number, rows);
    }
    return rows;
}

// The page must have passed `LooksLikeBtree` as a leaf, as both callers ensure. `Cell`'s result is
// ignored, so a bad cell loses only its own row.
void SqlitePageReader::LeafRows(uint32_t number, std::vector<Row>& out) const {
    const uint8_t* page = Page(number);
    const uint8_t* h = page + (number == 1 ? 100 : 0);
    for (uint32_t i = 0, cells = Big16(h + 3); i < cells; ++i)
        Cell(page, Big16(h + 8 + 2 * i), out);
}

// One table leaf cell: its payload's size, the row id, the payload (spilling onto overflow pages).
bool SqlitePageReader::Cell(const uint8_t* page, size_t at, std::vector<Row>& out) const {
    if (at >= _usable) return false;
    const uint8_t* p = page + at;
    const uint8_t* end = page + _usable;
    uint64_t size = 0, rowid = 0;
    if (!Varint(p, end, size) || !Varint(p, end, rowid)) return false;
    std::string payload;
    if (!Payload(page, static_cast<size_t>(p - page), size, payload)) return false;
    Row row;
    if (!Record(payload, row)) return false;
    out.push_back(std::move(row));
    return true;
}

bool SqlitePageReader::Payload(const uint8_t* page, size_t at, uint64_t size, std::string& out) const {
    // How much of the payload stays on the leaf, as the file format says.
    const uint64_t usable = _usable, most = usable - 35, least = (usable - 12) * 32 / 255 - 23;
    uint64_t local = size;
    if (size > most) {
        // With 4096 usable bytes, `most` is 4061 and `least` 489. A size of 5000 keeps 489 + 4511
        // % 4092 = 908 here and fills one overflow page with 4092; a size of 4500 would give 4500,
        // over `most`, so 489 stay.
        local = least + (size - least) % (usable - 4);
        if (local > most) local = least;
    }
    // A spilling payload is followed by four bytes with its first overflow page's number, which
    // must fit too.
    if (at + local + (local < size ? 4 : 0) > _usable) return false;
    out.assign(reinterpret_cast<const char*>(page + at), local);
    if (local == size) return true;
    uint32_t next = Big32(page + at + local);
    for (size_t hops = 0; out.size() < size; ++hops) {
        const uint8_t* overflow = Page(next);
        // A chain that ends early leads to page 0, which `Page` refuses; the hop limit ends one
        // that runs in a circle.
        if (!overflow || hops > _pages.size()) return false;
        const size_t take = static_cast<size_t>(std::min<uint64_t>(size - out.size(), usable - 4));
        out.append(reinterpret_cast<const char*>(overflow + 4), take);
        next = Big32(overflow);
    }
    return true;
}

} // namespace engine
