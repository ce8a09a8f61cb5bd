#pragma once

#include "core/ConfigManager.h"
#include "core/RecordOf.h"
#include "progression/BookData.h"

#include <cstdint>
#include <string>
#include <vector>

// An unlocked hero: its level, the book it studies (equipped) and the further books in its bag.
struct HeroData {
    HeroData() = default;
    explicit HeroData(int32_t heroId) : id(heroId) {}

    int32_t id = 0;
    int32_t level = 0;
    BookData bookData;
    // True when bookData is a real book.
    bool studied = false;
    std::vector<BookData> bookBag;

    static constexpr int32_t maxLevel = 4;

    // Empty when the hero, its level and its books are ones the game data allows; otherwise what is wrong.
    std::string Problem(const ConfigManager& config) const;
};

template <class V, RecordOf<HeroData> R> void Fields(V& v, R& r) {
    v("id", r.id);
    v("level", r.level);
    v("bookData", r.bookData);
    v("studied", r.studied);
    v("bookBag", r.bookBag);
}
