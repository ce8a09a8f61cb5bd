#pragma once

#include <cstddef>
#include <cstdint>

// The largest values a stored run or player document may hold: far above anything play reaches, and low
// enough that the game's 32-bit arithmetic on them (a kill's gold, a shield's points, a draw count) cannot
// overflow. A document beyond them is damaged and set aside.
struct StoredLimits {
    static constexpr int32_t counter = 100000000;  // gold, shield points, seeded draws
    static constexpr int32_t resurrections = 1000;
    static constexpr int32_t amount = 100000;     // souls of one id, souls a book condition asks for
    static constexpr int32_t bookLevel = 1000;
    static constexpr size_t list = 1000;          // entries of any stored list (souls, bans, buffs, books)
    static constexpr float value = 100000;        // the size of a buff's or a book affix's value
    static constexpr float hpRate = 1000;
};
