#pragma once

#include <cstdint>

// The player's saved progress between runs: money, heroes and books, with every price and rule.
class PlayerDataManager {
public:
    static constexpr float maxMoney = 9999999.0f;

    // Money is kept as a single-precision fraction of maxMoney and read back rounded up.
    static int32_t ToMoney(float fraction);
};
