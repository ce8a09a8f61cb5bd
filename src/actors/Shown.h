#pragma once

#include <cstdint>

// What an actor's board shows, as marks the rules leave on the actor when they change it; the board reads
// the marked numbers when it is next drawn (and formats them then, never inside the rule).
struct Shown {
    static constexpr uint32_t hp = 1u << 0;
    static constexpr uint32_t attack = 1u << 1;
    static constexpr uint32_t ap = 1u << 2;
    static constexpr uint32_t moveDistance = 1u << 3;
    static constexpr uint32_t poison = 1u << 4;
    static constexpr uint32_t shield = 1u << 5;
    static constexpr uint32_t disposableAttack = 1u << 6;
    static constexpr uint32_t defense = 1u << 7;
    static constexpr uint32_t magicCrit = 1u << 8;
    static constexpr uint32_t magic = 1u << 9;
    static constexpr uint32_t broken = 1u << 10;
    static constexpr uint32_t faint = 1u << 11;
    static constexpr uint32_t invisible = 1u << 12;
    static constexpr uint32_t dodge = 1u << 13;
    static constexpr uint32_t gold = 1u << 14;
    // The hero's command buttons: the armed one (spell or summon) shows grey until it is used or left.
    static constexpr uint32_t commands = 1u << 15;
    // The board's main numbers: hit points (with attack), move distance, defence and action points.
    static constexpr uint32_t values = hp | moveDistance | defense | ap;
};
