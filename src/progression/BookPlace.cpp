/*
 * Turns a book's place into a pointer to its record and back; the pointer is for immediate use,
 * since a change to the bag may move the records.
 */
#include "progression/BookPlace.h"

#include "progression/PlayerDataManager.h"

HeroData* BookPlace::Hero(int32_t heroId) {
    auto& heroes = PlayerDataManager::instance()->heroDatas;
    const auto it = heroes.find(heroId);
    return it == heroes.end() ? nullptr : it->second;
}

BookData* BookPlace::Find() const {
    HeroData* hero = Hero(heroId);
    if (!hero) return nullptr;
    if (place == equipped) return hero->studied ? &hero->bookData : nullptr;
    return place >= 0 && static_cast<size_t>(place) < hero->bookBag.size() ? &hero->bookBag[static_cast<size_t>(place)]
                                                                          : nullptr;
}

// Matches by address, so two books with equal values stay apart; a book not found in the bag, or
// an unknown hero, gives the equipped place.
BookPlace BookPlace::Of(int32_t heroId, const BookData& book) {
    HeroData* hero = Hero(heroId);
    if (hero)
        for (size_t i = 0; i < hero->bookBag.size(); ++i)
            if (&hero->bookBag[i] == &book) return {heroId, static_cast<int>(i)};
    return {heroId, equipped};
}
