/*
 * Stores a run as text and reads it back, and derives the seeds a run's random rolls start from.
 * The text is one line of JSON followed by a line with a checksum of exactly those JSON bytes.
 * Reading goes from the outside in: the checksum line, the checksum, the JSON, the format, then
 * the fields and the commands, and the first failure gives the reason. ReadRunRecord adds the game
 * version check on top of ReadRunRecordOfAnyVersion.
 */
#include "replay/RunRecord.h"

#include "core/RecordReader.h"
#include "core/RecordWriter.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace {

constexpr const char* kCheckPrefix = "check ";

// FNV-1a over the record's text: it tells a damaged or hand-edited record from a whole one (it is no seal:
// the service trusts only its own replay).
uint64_t Checksum(std::string_view text) {
    uint64_t h = 0xcbf29ce484222325ull;
    // The cast matters: where char is signed, a byte above 127 would be sign-extended and give
    // another checksum than on a platform with unsigned char.
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    return h;
}

std::string Hex(uint64_t v) {
    // Sixteen digits and the closing zero. The reader compares this text and not the number, so
    // the padding and the lower case are part of the format.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(v));
    return out;
}

// The final mixing step of SplitMix64. It is one-to-one, so different inputs cannot give the same
// seed, and neighbouring inputs come out far apart.
uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::string CommandText(const std::vector<RecordedCommand>& commands) {
    std::string out;
    for (const RecordedCommand& c : commands) {
        if (!out.empty()) out += ' ';
        out += c.Token();
    }
    return out;
}

// Splits at single spaces: "r d" gives "r" and "d", and empty text gives no commands. Two spaces
// in a row make an empty token, which is refused. `out` should come in empty, as its size numbers
// the command in the message.
bool ReadCommands(std::string_view text, std::vector<RecordedCommand>& out, std::string& error) {
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        const auto command = RecordedCommand::FromToken(text.substr(at, end - at));
        if (!command) {
            error = "command " + std::to_string(out.size() + 1) + " ('" + std::string(text.substr(at, end - at)) +
                    "') is not a command";
            return false;
        }
        out.push_back(*command);
        at = end + 1;
    }
    return true;
}

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// The record's fields from its JSON body; false with the reason otherwise.
bool ReadBody(const nlohmann::json& doc, RunRecord& r, std::string* error) {
    try {
        // Read and checked first, so a record of another format is refused for that reason and not
        // for a field that differs.
        r.format = doc.at("format").get<int32_t>();
        if (r.format != RunRecord::currentFormat)
            return Fail(error, "the record is in format " + std::to_string(r.format) + ", this game reads format " +
                                   std::to_string(RunRecord::currentFormat));
        r.gameVersion = doc.at("game").get<std::string>();
        r.seed = doc.at("seed").get<int64_t>();
        r.platformSeed = doc.at("platformSeed").get<uint64_t>();
        r.heroId = doc.at("hero").get<int32_t>();
        r.heroLevel = doc.at("heroLevel").get<int32_t>();
        r.difficulty = doc.at("difficulty").get<int32_t>();
        r.studied = doc.at("studied").get<bool>();
        // The one field that may be absent; the run then counts as started in fast mode. The
        // others use at(), which throws when the key is not there.
        r.fast = doc.value("fast", true);
        // The book goes back to text because RecordReader parses text itself.
        const Parsed<BookData> book = RecordReader::FromText<BookData>(doc.at("book").dump(), "record book");
        if (!book) return Fail(error, "the record's book does not read: " + book.error);
        r.book = book.value;
        r.startTime = doc.at("startTime").get<int64_t>();
        r.endTime = doc.at("endTime").get<int64_t>();
        r.floorStarts = doc.at("floorStarts").get<std::vector<int32_t>>();
        std::string problem;
        if (!ReadCommands(doc.at("commands").get<std::string>(), r.commands, problem))
            return Fail(error, "the record is damaged: " + problem);
    } catch (const nlohmann::json::exception& e) {
        // Catches absent keys as well as values of the wrong type, so damaged fields end in a
        // message and not in an exception for the caller.
        return Fail(error, std::string("the record is damaged: ") + e.what());
    }
    return true;
}

} // namespace

std::optional<int64_t> RunRecord::DurationMinutes() const {
    if (startTime <= 0 || endTime < startTime) return std::nullopt;
    // Rounds down: a run of 119999 ms counts as 1 minute.
    return (endTime - startTime) / 60000;
}

// The seed becomes unsigned before the addition, so negative seeds are allowed and the sum wraps
// in a defined way.
uint64_t RunRecord::PlatformSeedOf(int64_t seed) { return Mix(static_cast<uint64_t>(seed) + 0x9e3779b97f4a7c15ULL); }

uint64_t RunRecord::FloorSeedOf(uint64_t platformSeed, int32_t level) {
    // The product is formed before the XOR. Adding 1 keeps the first floor, level 0, from
    // multiplying to zero and leaving the platform seed as it was.
    return Mix(platformSeed ^ (static_cast<uint64_t>(level) + 1) * 0xd1b54a32d192ed03ULL);
}

std::string WriteRunRecord(const RunRecord& r) {
    // The ordered type keeps the fields in the order written here; the plain json type would sort
    // them by name.
    nlohmann::ordered_json doc;
    doc["format"] = r.format;
    doc["game"] = r.gameVersion;
    doc["seed"] = r.seed;
    doc["platformSeed"] = r.platformSeed;
    doc["hero"] = r.heroId;
    doc["heroLevel"] = r.heroLevel;
    doc["difficulty"] = r.difficulty;
    doc["studied"] = r.studied;
    doc["fast"] = r.fast;
    doc["book"] = RecordWriter::ToJson(r.book);
    doc["startTime"] = r.startTime;
    doc["endTime"] = r.endTime;
    doc["floorStarts"] = r.floorStarts;
    doc["commands"] = CommandText(r.commands);
    // Without an indent, dump() gives a single line and escapes line breaks inside strings, so the
    // reader can find the checksum line by the last line break.
    const std::string body = doc.dump();
    return body + "\n" + kCheckPrefix + Hex(Checksum(body)) + "\n";
}

std::optional<RunRecord> ReadRunRecordOfAnyVersion(std::string_view bytes, std::string* error) {
    // Drops one closing line break, so a record that lost it in copying still reads.
    if (!bytes.empty() && bytes.back() == '\n') bytes.remove_suffix(1);
    const size_t cut = bytes.rfind('\n');
    // rfind with position 0 matches only at the start, so this asks whether the last line begins
    // with the prefix.
    if (bytes.empty() || cut == std::string_view::npos || bytes.substr(cut + 1).rfind(kCheckPrefix, 0) != 0) {
        Fail(error, "the record is damaged: it has no checksum line");
        return std::nullopt;
    }
    const std::string_view body = bytes.substr(0, cut);
    if (bytes.substr(cut + 1 + std::string_view(kCheckPrefix).size()) != Hex(Checksum(body))) {
        Fail(error, "the record is damaged or edited: its checksum does not match its contents");
        return std::nullopt;
    }
    // Parses with exceptions off; bad JSON comes back as a discarded value, tested next.
    const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Fail(error, "the record is damaged: its body is not a JSON object");
        return std::nullopt;
    }
    RunRecord record;
    if (!ReadBody(doc, record, error)) return std::nullopt;
    return record;
}

std::optional<RunRecord> ReadRunRecord(std::string_view bytes, std::string* error) {
    std::optional<RunRecord> record = ReadRunRecordOfAnyVersion(bytes, error);
    // Checked only after the whole record has been read, so a damaged record is reported as
    // damaged and not as one of another version.
    if (record && record->gameVersion != SOULSTAIR_VERSION) {
        Fail(error, "the record is of game version " + record->gameVersion + ", this is version " + SOULSTAIR_VERSION +
                        ": its rules may differ, so it is not played");
        return std::nullopt;
    }
    return record;
}
