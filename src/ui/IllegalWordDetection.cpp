/*
 * Finds listed words in a text and masks them. Init folds the words into lookup tables indexed by
 * UTF-16 unit and into a hash set; DetectIllegalWords tries start positions from left to right,
 * lets the tables reject hopeless candidates and asks the set only when a candidate could be
 * complete. Both Filter overloads overwrite the spans it returns. Until Init has run the tables
 * are zero and nothing is found. All state is static, and detection rewrites the shared candidate
 * buffer, so two detections must not run at the same time.
 */
#include "ui/IllegalWordDetection.h"

#include "core/ContentPath.h"
#include "engine/Utf16.h"

#include <algorithm>

std::unordered_set<std::u16string> IllegalWordDetection::wordsSet;
std::array<uint8_t, IllegalWordDetection::units> IllegalWordDetection::fastCheck{};
std::array<uint8_t, IllegalWordDetection::units> IllegalWordDetection::fastLength{};
std::array<uint8_t, IllegalWordDetection::units> IllegalWordDetection::startCache{};
std::bitset<IllegalWordDetection::units> IllegalWordDetection::endCache;
std::bitset<IllegalWordDetection::units> IllegalWordDetection::SkipBitArray;
std::u16string IllegalWordDetection::dectectedBuffer;
size_t IllegalWordDetection::maxWordLength = 0;

namespace {
bool IsUpper(char16_t c) {
    return c >= u'A' && c <= u'Z';
}

// Shifts only A to Z, by 0x20 ('A' 0x41 becomes 'a' 0x61), and keeps the length, so positions
// found in a lowered copy also hold in the original.
void ToLowerAscii(std::u16string& text) {
    for (char16_t& c : text)
        if (IsUpper(c)) c = static_cast<char16_t>(c + 0x20);
}

int Min(int a, int b) {
    return a < b ? a : b;
}
} // namespace

const std::vector<IllegalWordDetection::SkipRange>& IllegalWordDetection::SkipList() {
    // Whitespace, ASCII punctuation but . , / ? < > [ ] \ and `, the Greek alphabet, full-width and CJK
    // punctuation, Roman numerals, enclosed numbers, mathematical signs, arrows, shapes, box drawing.
    static const std::vector<SkipRange> list = {
        {0x0009, 0x000A}, {0x000D, 0x000D}, {0x0020, 0x002B}, {0x002D, 0x002D}, {0x003A, 0x003B},
        {0x003D, 0x003D}, {0x0040, 0x0040}, {0x005E, 0x005F}, {0x007B, 0x007E}, {0x00A4, 0x00A4},
        {0x00A7, 0x00A8}, {0x00B0, 0x00B1}, {0x00B7, 0x00B7}, {0x00D7, 0x00D7}, {0x00F7, 0x00F7},
        {0x02C9, 0x02C9}, {0x0391, 0x03A1}, {0x03A3, 0x03A9}, {0x03B1, 0x03C1}, {0x03C3, 0x03C9},
        {0x2014, 0x2016}, {0x2018, 0x2019}, {0x201C, 0x201D}, {0x2026, 0x2026}, {0x2030, 0x2030},
        {0x203B, 0x203B}, {0x20AC, 0x20AC}, {0x2103, 0x2103}, {0x2116, 0x2116}, {0x2160, 0x216B},
        {0x2190, 0x2193}, {0x2208, 0x2208}, {0x220F, 0x220F}, {0x2211, 0x2211}, {0x221A, 0x221A},
        {0x221D, 0x221E}, {0x2220, 0x2220}, {0x2225, 0x2225}, {0x2227, 0x222B}, {0x222E, 0x222E},
        {0x2234, 0x2237}, {0x223D, 0x223D}, {0x2248, 0x2248}, {0x224C, 0x224C}, {0x2260, 0x2261},
        {0x2264, 0x2265}, {0x226E, 0x226F}, {0x2299, 0x2299}, {0x22A5, 0x22A5}, {0x2312, 0x2312},
        {0x2460, 0x2469}, {0x2474, 0x249B}, {0x2500, 0x250E}, {0x2510, 0x254B}, {0x25A0, 0x25A1},
        {0x25B2, 0x25B3}, {0x25C6, 0x25C7}, {0x25CB, 0x25CB}, {0x25CE, 0x25CF}, {0x2605, 0x2606},
        {0x2640, 0x2640}, {0x2642, 0x2642}, {0x3001, 0x3003}, {0x3005, 0x3005}, {0x3008, 0x3011},
        {0x3013, 0x3017}, {0x3220, 0x3229}, {0xFE3F, 0xFE3F}, {0xFF01, 0xFF03}, {0xFF06, 0xFF09},
        {0xFF0B, 0xFF0F}, {0xFF1A, 0xFF20}, {0xFF3B, 0xFF3D}, {0xFF3F, 0xFF40}, {0xFF5B, 0xFF5E},
        {0xFFE3, 0xFFE3},
    };
    return list;
}

void IllegalWordDetection::Init(const std::vector<std::u16string>& words) {
    for (std::u16string word : words) {
        if (word.empty()) continue;
        // The loop variable is a copy, so the caller's list keeps its case. Detection lowers its
        // text the same way; both sides must agree or words with capitals would not match.
        ToLowerAscii(word);
        const int n = static_cast<int>(word.size());
        maxWordLength = std::max(maxWordLength, word.size());
        for (int k = 0; k < n; ++k)
            fastCheck[word[k]] |= static_cast<uint8_t>(1u << Min(k, 7));
        // A word of three units sets bit 2 of fastLength and raises startCache to at least 3;
        // lengths of 8 and more share bit 7 and the value 8.
        const char16_t c0 = word[0];
        const int capped = Min(n, 8);
        fastLength[c0] |= static_cast<uint8_t>(1u << (capped - 1));
        startCache[c0] = static_cast<uint8_t>(std::max<int>(startCache[c0], capped));
        endCache.set(word.back());
        // The move comes last because the lines above still read the word.
        wordsSet.insert(std::move(word));
    }
    dectectedBuffer.reserve(maxWordLength);
    // The counter is wider than the 16-bit bounds, so even a range ending at 0xFFFF would finish
    // instead of wrapping to 0.
    for (const SkipRange& r : SkipList())
        for (char32_t c = r.first; c <= r.last; ++c)
            SkipBitArray.set(c);
}

void IllegalWordDetection::Init(const std::string& utf8List) {
    std::vector<std::u16string> words;
    size_t start = 0;
    while (true) {
        const size_t bar = utf8List.find('|', start);
        // After the last bar, npos minus start is a huge count that substr cuts to the rest of the
        // string. "a||b" yields a, an empty piece and b.
        words.push_back(engine::Utf16::FromUtf8(utf8List.substr(start, bar - start)));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    Init(words);
}

Parsed<std::string> IllegalWordDetection::ReadWordList(const std::string& path) {
    Parsed<std::string> text = ContentPath::ReadText(path);
    // Strips the whole run of line breaks at the end; a failed read is returned as it came. A
    // break left on the last word would make it unfindable, because both characters are skipped
    // and never enter a candidate.
    while (text && !text.value.empty() && (text.value.back() == '\n' || text.value.back() == '\r'))
        text.value.pop_back();
    return text;
}

// SkipBitArray stays, since it comes from the fixed SkipList and not from the words.
void IllegalWordDetection::Clear() {
    wordsSet.clear();
    fastCheck.fill(0);
    fastLength.fill(0);
    startCache.fill(0);
    endCache.reset();
    dectectedBuffer.clear();
    maxWordLength = 0;
}

// With "ab" listed, "xa*b" starts a candidate at 1, skips the star, completes at i = 2 and records
// 1 -> 3, so the star is masked too. Spans never overlap, because the scan resumes behind each
// one.
std::map<int, int> IllegalWordDetection::DetectIllegalWords(const std::u16string& source) {
    std::map<int, int> found;
    if (source.empty()) return found;
    std::u16string lowered;
    const bool hasUpper = std::any_of(source.begin(), source.end(), IsUpper);
    if (hasUpper) {
        lowered = source;
        ToLowerAscii(lowered);
    }
    const std::u16string& text = hasUpper ? lowered : source;
    const int length = static_cast<int>(text.size());
    int p = (fastCheck[text[0]] & 1) ? 0 : 1;
    while (p < length) {
        // Stops at the last unit even if no word starts with it, so text[p] stays in range; its
        // zero table entries then keep it from being recorded.
        while (p < length - 1 && (fastCheck[text[p]] & 1) == 0)
            ++p;
        const char16_t first = text[p];
        // A one-unit word is recorded first; a longer word completed from the same start
        // overwrites the entry.
        if (startCache[first] != 0 && (fastLength[first] & 1)) found[p] = 1;
        dectectedBuffer.assign(1, first);
        // The start table counts lengths up to 8; past that the longest listed word bounds the search, so
        // that words of more than nine characters are found too.
        const int limit = startCache[first] < 8 ? startCache[first] : static_cast<int>(maxWordLength);
        int skip = 0;
        for (int i = 1; i <= length - p - 1; ++i) {
            const char16_t c = text[p + i];
            // A skipped unit widens the span but not the candidate, so i - skip is the position of
            // c within the word.
            if (SkipBitArray.test(c)) {
                ++skip;
                continue;
            }
            // The shift keeps the bits for this position and later ones. A unit seen only at
            // position 1 has the value 2, so at position 2 the result 2 >> 2 = 0 ends the
            // candidate.
            if ((fastCheck[c] >> Min(i - skip, 7)) == 0) break;
            dectectedBuffer.push_back(c);
            // A cheap, loose screen before hashing: the lengths known for this first unit must
            // still reach about this far, and c must end some word. The set lookup gives the exact
            // answer.
            if ((fastLength[first] >> Min(i - skip - 1, 7)) >= 1 && endCache.test(c)) {
                if (wordsSet.count(dectectedBuffer)) {
                    found[p] = i + 1;
                    // Together with the increment below, this moves p past the span. The first
                    // completed word ends the search: with "ab" and "abc" listed, "abc" gives a
                    // span of 2.
                    p += i;
                    break;
                }
            } else if (i - skip > limit) {
                break;
            }
        }
        ++p;
    }
    return found;
}

namespace {
// One unit replaces one unit, so no later position shifts. The spans must come from this same
// text, as they are used without a range check.
void Mask(std::u16string& text, const std::map<int, int>& spans, char16_t unit) {
    for (const auto& [start, span] : spans)
        std::fill_n(text.begin() + start, span, unit);
}
} // namespace

std::u16string& IllegalWordDetection::Filter(std::u16string& text, const std::u16string& mask) {
    if (!mask.empty()) Mask(text, DetectIllegalWords(text), mask[0]);
    return text;
}

std::string& IllegalWordDetection::Filter(std::string& text, const std::string& mask) {
    std::u16string units16 = engine::Utf16::FromUtf8(text);
    const std::u16string mask16 = engine::Utf16::FromUtf8(mask);
    const std::map<int, int> spans = DetectIllegalWords(units16);
    // A text without a listed word stays byte for byte as it was.
    if (spans.empty() || mask16.empty()) return text;
    Mask(units16, spans, mask16[0]);
    // Only the UTF-16 length is kept: two characters of three bytes each, masked with "*", shrink
    // from six bytes to two.
    text = engine::Utf16::ToUtf8(units16);
    return text;
}
