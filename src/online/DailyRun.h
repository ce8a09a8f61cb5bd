#pragma once

#include "engine/Json.h"
#include "online/DailyData.h"

#include <optional>

// The daily challenge being played: kept in the stored settings (PPKey::dailyRun) from its start, so the
// run's end, even after a restart and continue, uploads to the day's board with the day's token.
class DailyRun {
  public:
    // The challenge's run begins: kept until another challenge begins.
    static void Begin(const DailyData& challenge);
    // The challenge of the current run: the kept one when the run has its seed, its hero and its difficulty.
    static std::optional<DailyData> Current();
    // Sends the current run's upload to the day's board when it is the challenge's ("board", "date",
    // "token").
    static void ToDailyBoard(engine::ordered_json& upload);
};
