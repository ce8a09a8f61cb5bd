/*
 * Appends findings in call order, joining file, place and text; an empty place drops its
 * separator.
 */
#include "core/ValidateProblems.h"

void ValidateProblems::Add(const std::string& file, const std::string& place, const std::string& what) {
    _all.push_back(file + ": " + (place.empty() ? "" : place + ": ") + what);
}

void ValidateProblems::AddRaw(const std::string& message) {
    _all.push_back(message);
}
