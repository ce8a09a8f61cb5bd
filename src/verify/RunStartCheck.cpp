/*
 * Checks the book a run starts with, from the outside in: its id, level and extra affix, then its
 * current conditions and those of a waiting reroll. Each check returns a description of the first
 * problem it finds, and an empty string means there is none. Problem puts a common prefix before
 * whatever comes back.
 */
#include "verify/RunStartCheck.h"

#include "core/ConfigManager.h"
#include "replay/RunRecord.h"

#include <algorithm>

namespace {
// Both ends are included. Callers pass size - 1 as a signed 64-bit value, so an empty list gives a
// high end of -1 and every id is refused.
bool Within(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

// The conditions a book is sold with or rerolled to (empty: a reroll not waiting).
std::string ConditionsProblem(const std::vector<BookCondition>& conditions, const ConfigManager& config,
                              bool mayBeEmpty) {
    if (conditions.empty() && mayBeEmpty) return "";
    if (conditions.empty() || conditions.size() > 2) return "a book with " + std::to_string(conditions.size()) + " conditions";
    for (size_t i = 0; i < conditions.size(); ++i) {
        const BookCondition& c = conditions[i];
        if (!Within(c.id, 0, static_cast<int64_t>(config.soulInfos.size()) - 1) || !Within(c.amount, 4, 10))
            return "a book condition asking soul " + std::to_string(c.id) + " " + std::to_string(c.amount) + " times";
        // Comparing with the first condition is enough, since more than two have already been
        // refused.
        if (i > 0 && conditions[0].id == c.id) return "a book asking one soul twice";
    }
    return "";
}

// The id must be checked before the level, because it indexes bookInfos to find the highest level.
std::string BookProblem(const BookData& book, const ConfigManager& config) {
    if (!Within(book.id, 0, static_cast<int64_t>(config.bookInfos.size()) - 1))
        return "unknown book " + std::to_string(book.id);
    if (!Within(book.level, 1, config.bookInfos[static_cast<size_t>(book.id)].maxLv))
        return "book " + std::to_string(book.id) + " at level " + std::to_string(book.level);
    const auto& affixes = config.bookAffix;
    // Id and value must match within one entry; an id from one entry with the value of another is
    // refused.
    const bool sold = std::any_of(affixes.begin(), affixes.end(), [&](const AffixValue& a) {
        return a.id == book.extraAffix.id && a.value == book.extraAffix.value;
    });
    if (!sold) return "a book's extra affix no book is sold with";
    const std::string current = ConditionsProblem(book.currCondition, config, false);
    // A problem in the current conditions is reported first, and the waiting reroll is looked at
    // only when there is none.
    return current.empty() ? ConditionsProblem(book.tempCondition, config, true) : current;
}
} // namespace

std::string RunStartCheck::Problem(const RunRecord& record, const ConfigManager& config) {
    // Without a studied book there is nothing to check, and the book fields are not looked at.
    if (!record.studied) return "";
    const std::string book = BookProblem(record.book, config);
    return book.empty() ? "" : "an impossible start: " + book;
}
