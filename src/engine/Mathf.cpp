#include "engine/Mathf.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace engine {

int32_t Mathf::ToInt32(double whole) {
    // NaN fails both comparisons, so it lands here too.
    if (!(whole >= -2147483648.0 && whole < 2147483648.0)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(whole);
}

int32_t Mathf::CeilToInt(double x) {
    return ToInt32(std::ceil(x));
}

int32_t Mathf::FloorToInt(double x) {
    return ToInt32(std::floor(x));
}

double Mathf::RoundToEven(double x) {
    // nearbyint follows the rounding mode, which is round-to-nearest-even unless someone changed it.
    const int mode = std::fegetround();
    if (mode != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(x);
    if (mode != FE_TONEAREST) std::fesetround(mode);
    return r;
}

} // namespace engine
