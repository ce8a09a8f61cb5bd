#pragma once

#include <cstdint>

namespace engine {

// The game's shared rounding rules. A result that does not fit a 32-bit integer (infinite, NaN, too large)
// becomes the most negative 32-bit integer, as the platform's float-to-int conversion does.
class Mathf {
  public:
    // The smallest integer not below x: CeilToInt(-1.5f) is -1.
    static int32_t CeilToInt(double x);
    // The largest integer not above x.
    static int32_t FloorToInt(double x);
    // The nearest whole number, halves going to the even neighbour: 0.5 gives 0, 1.5 gives 2, -2.5 gives -2.
    static double RoundToEven(double x);
    // The whole-number part conversion used by the two above.
    static int32_t ToInt32(double whole);
    // 32-bit sums and differences that wrap around as the platform's integers do, instead of overflowing.
    static int32_t WrapAdd(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<int64_t>(a) + b); }
    static int32_t WrapSub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<int64_t>(a) - b); }
    // A 32-bit sum held at the nearest end of the range instead of overflowing (counters such as gold).
    static int32_t SaturateAdd(int32_t a, int32_t b) {
        const int64_t sum = static_cast<int64_t>(a) + b;
        return static_cast<int32_t>(sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : sum);
    }
};

} // namespace engine
