#pragma once

#include <cstdint>

struct BookData;
struct HeroData;

// Where one of a hero's books is kept: the equipped slot, or a position in the bag. The player's records
// are plain values that move when books are added, swapped or forgotten; windows keep the place and look
// the book up again.
struct BookPlace {
    static constexpr int equipped = -1;

    int32_t heroId = 0;
    int place = equipped;

    // The book at this place, or null when there is none (no equipped book, a position past the bag).
    BookData* Find() const;
    // The place of `book`, one of the hero's own records.
    static BookPlace Of(int32_t heroId, const BookData& book);
    static HeroData* Hero(int32_t heroId);
};
