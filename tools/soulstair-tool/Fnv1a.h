#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

// A running 64-bit FNV-1a digest: the bot's record of its actions, and its cheap check of whether a decision
// changed anything.
struct Fnv1a {
    uint64_t value = 0xcbf29ce484222325ull;

    void Byte(unsigned char c) { value = (value ^ c) * 0x100000001b3ull; }
    void Text(std::string_view text) {
        for (const char c : text) Byte(static_cast<unsigned char>(c));
    }
    void Number(int64_t n) {
        for (int i = 0; i < 8; ++i) Byte(static_cast<unsigned char>(static_cast<uint64_t>(n) >> (8 * i)));
    }
    // To millionths, so values that print alike with six decimals count alike.
    void Decimal(float f) { Number(std::llround(static_cast<double>(f) * 1e6)); }
};
