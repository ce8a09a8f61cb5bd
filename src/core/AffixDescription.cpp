/*
 * Formats affix values as the text shown for them. GetAffixDes takes the number from
 * GetAffixValueDes, which picks percentage or plain form by the affix's catalogue entry, adds a
 * plus where wanted and fills the result into the affix's name. An id outside the catalogue gets
 * the plain form without a plus.
 */
#include "core/GameManager.h"
#include "engine/Mathf.h"

#include <cmath>
#include <cstdio>

namespace {

// A float in general decimal form: up to seven significant digits, no trailing zeros (3, 1.5, -2).
std::string GeneralForm(float value) {
    if (value == 0) return "0"; // also for -0
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[32];
    // 12345678 no longer fits seven digits and comes out as 1.234568E+07.
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
    return text;
}

} // namespace

std::string GameManager::ConvertToShortDecimal(float value) { return GeneralForm(value); }

// Level 0 gives the value itself and each level adds it once more: 1.5 at level 2 is 4.5.
float GameManager::ConvertVariableToValue(float value, int lv) {
    return value * static_cast<float>(lv) + value;
}

std::string GameManager::ConvertToPercentage(float value) {
    const float hundredths = value * 100.0f;
    const double whole = engine::Mathf::RoundToEven(static_cast<double>(hundredths));
    if (!std::isfinite(whole)) return GeneralForm(hundredths) + "%";
    char text[48];
    // The largest finite float has 39 digits, so sign, percent and terminator still fit in 48.
    std::snprintf(text, sizeof text, "%.0f%%", whole + 0.0); // + 0.0 turns -0 into 0
    return text;
}

std::string GameManager::GetAffixValueDes(int id, float value) {
    const auto& infos = configManager.affixInfos;
    const bool inCatalogue = id >= 0 && static_cast<size_t>(id) < infos.size();
    if (inCatalogue && infos[static_cast<size_t>(id)].percentage) return ConvertToPercentage(value);
    return GeneralForm(value);
}

std::string GameManager::GetAffixDes(int id, float value) {
    const auto& infos = configManager.affixInfos;
    const bool inCatalogue = id >= 0 && static_cast<size_t>(id) < infos.size();
    // Negative values bring their own minus and zero gets no sign: 0.25 with both flags set reads
    // +25%.
    const bool sign = inCatalogue && infos[static_cast<size_t>(id)].sign && value > 0;
    const std::string valueText = (sign ? "+" : "") + GetAffixValueDes(id, value);
    return LanguageManager::FillNumber(languages.GetAffixName(id), valueText);
}
