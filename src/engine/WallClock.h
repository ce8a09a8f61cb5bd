#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// The calendar clock, apart from the frame loop's: milliseconds since 1970-01-01 00:00 UTC.
struct WallClock {
    static int64_t NowMs() {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

} // namespace engine
