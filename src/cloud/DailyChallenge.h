#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cloud {

// One day's challenge: the same run for everyone that UTC day.
struct Daily {
    std::string date; // "YYYY-MM-DD"
    int64_t seed = 0;
    int32_t heroId = 0;
    int32_t difficulty = 0;
};

// Draws each day's challenge from the date and the server secret, so nobody can know a day's run before it
// comes, and every service process with the same secret draws the same one.
class DailyChallenge {
  public:
    DailyChallenge(std::string secret, int heroes, int difficulties);

    // The UTC date of `ms` (since 1970), "YYYY-MM-DD".
    static std::string DateOf(int64_t ms);
    // Whether `text` is a real calendar date written as DateOf writes it.
    static bool IsDate(std::string_view text);
    // The challenge of `date` (a date IsDate accepts).
    Daily Of(const std::string& date) const;

  private:
    std::string _secret;
    int _heroes;
    int _difficulties;
};

} // namespace cloud
