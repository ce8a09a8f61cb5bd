#pragma once

#include "core/Parsed.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

// The nickname filter: masks every listed word found in a text, also when skip characters (spaces, most
// punctuation, symbols) stand between its letters. Letters A-Z match either case. Texts are handled as
// UTF-16 code units. The tables are shared by the whole program and built by Init.
class IllegalWordDetection {
  public:
    static constexpr size_t units = 0x10000;

    // The listed words, lower-cased.
    static std::unordered_set<std::u16string> wordsSet;
    // Bit k (0..6) when some word has the character at position k; bit 7 at position 7 or later.
    static std::array<uint8_t, units> fastCheck;
    // For first characters: bit min(n, 8) - 1 for every word of length n starting with it.
    static std::array<uint8_t, units> fastLength;
    // For first characters: the largest min(n, 8) of the words starting with it (0: none).
    static std::array<uint8_t, units> startCache;
    // The characters that end some word.
    static std::bitset<units> endCache;
    // The characters skipped inside a word.
    static std::bitset<units> SkipBitArray;
    // The candidate word being assembled.
    static std::u16string dectectedBuffer;
    // The length of the longest listed word.
    static size_t maxWordLength;

    // The skip characters as ranges of code points, first and last included.
    struct SkipRange {
        char16_t first, last;
    };
    static const std::vector<SkipRange>& SkipList();

    // Adds the words to the tables (empty ones are skipped); a second call adds to what is there.
    static void Init(const std::vector<std::u16string>& words);
    // The words of a list separated by "|" (empty pieces kept, and skipped by Init).
    static void Init(const std::string& utf8List);
    // The text of a word list file, without the line break an editor may leave at its end.
    static Parsed<std::string> ReadWordList(const std::string& path);
    // Forgets every word (tests and tools that load another list).
    static void Clear();

    // The listed words in `text`: start position -> length of the span, in code units.
    static std::map<int, int> DetectIllegalWords(const std::u16string& text);
    // Replaces every code unit of every found span by the first unit of `mask`, in `text` itself, and
    // returns it.
    static std::u16string& Filter(std::u16string& text, const std::u16string& mask);
    // The same on UTF-8 text.
    static std::string& Filter(std::string& text, const std::string& mask);
};
