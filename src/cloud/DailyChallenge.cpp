/*
 * Turns a date and a secret into a repeatable challenge. Of signs the date under three labels and
 * reduces each signature to one value; nothing is stored between calls. The date's exact text is
 * signed, so callers should pass what DateOf writes or IsDate accepts.
 */
#include "cloud/DailyChallenge.h"

#include "cloud/Hmac.h"

#include <chrono>
#include <cstdio>

namespace cloud {

// Counts below 1 become 1, so the remainders in Of never divide by zero.
DailyChallenge::DailyChallenge(std::string secret, int heroes, int difficulties)
    : _secret(std::move(secret)), _heroes(heroes > 0 ? heroes : 1), _difficulties(difficulties > 0 ? difficulties : 1) {}

std::string DailyChallenge::DateOf(int64_t ms) {
    using namespace std::chrono;
    // floor goes to the earlier day before 1970 too: -1 ms gives 1969-12-31, where truncation
    // would give 1970-01-01.
    const year_month_day day{floor<days>(sys_time<milliseconds>(milliseconds(ms)))};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

bool DailyChallenge::IsDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    int y = 0, m = 0, d = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == 4 || i == 7) continue;
        if (text[i] < '0' || text[i] > '9') return false;
        // "2023-02-30" collects 2023, 2 and 30, which ok() then refuses.
        int& part = i < 4 ? y : i < 7 ? m : d;
        part = part * 10 + (text[i] - '0');
    }
    using namespace std::chrono;
    return year_month_day{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))}.ok();
}

Daily DailyChallenge::Of(const std::string& date) const {
    // The seed's shift drops 24 of 64 bits, so it lies between 0 and 2^40 - 1 and is never
    // negative.
    Daily daily;
    daily.date = date;
    // Three draws signed apart, so the hero and difficulty tell nothing of the seed.
    daily.seed = static_cast<int64_t>(Hmac::Sha256Number(_secret, "daily-seed|" + date) >> 24);
    daily.heroId = static_cast<int32_t>(Hmac::Sha256Number(_secret, "daily-hero|" + date) % _heroes);
    daily.difficulty = static_cast<int32_t>(Hmac::Sha256Number(_secret, "daily-difficulty|" + date) % _difficulties);
    return daily;
}

} // namespace cloud
