/*
 * Checks a stored hero against the game data and names the first problem found.
 */
#include "progression/HeroData.h"

#include "core/StoredLimits.h"

std::string HeroData::Problem(const ConfigManager& config) const {
    if (id < 0 || static_cast<size_t>(id) >= config.heroInfos.size()) return "unknown hero " + std::to_string(id);
    const std::string hero = "hero " + std::to_string(id) + ": ";
    if (level < 0 || level > maxLevel) return hero + "level " + std::to_string(level);
    // Without a studied book, bookData is only a default record, so it is not checked.
    if (studied) {
        const std::string book = bookData.Problem(config);
        if (!book.empty()) return hero + book;
    }
    // The size is tested before the loop, so an oversized bag is refused without checking its
    // books.
    if (bookBag.size() > StoredLimits::list) return hero + "too many books in the bag";
    for (const BookData& b : bookBag) {
        const std::string book = b.Problem(config);
        if (!book.empty()) return hero + "in the bag, " + book;
    }
    return "";
}
