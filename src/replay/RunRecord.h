#pragma once

#include "progression/BookData.h"
#include "replay/RecordedCommand.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A run as it can be played again: the game version, the seeds, the starting player state the run depends on
// and the player's commands in order. The same record is kept with the stored run (PPKey::runRecord), written
// by `autoplay --record`, uploaded with a score and watched in the replay window.
struct RunRecord {
    static constexpr int32_t currentFormat = 1;

    int32_t format = currentFormat;
    std::string gameVersion;
    // The run's seed (its floors) and the platform random source's seed (its rolls: combat, casino,
    // exchange), which is PlatformSeedOf(seed): a record with another one is refused.
    int64_t seed = 0;
    uint64_t platformSeed = 0;
    int32_t heroId = 0;
    // The hero's level; its talents follow from it and the game data.
    int32_t heroLevel = 0;
    int32_t difficulty = 0;
    // The book the hero studies and its state (level, extra affix, conditions); `studied` false: no book.
    bool studied = false;
    BookData book;
    // The game's fast mode at the start (its switches are in the log): a replay plays at the pace of the run.
    bool fast = true;
    // The client's own clock at the run's start and end (ms since 1970 UTC; 0 when unknown): an offline
    // check scores a win's time from them; the service uses its own clock instead.
    int64_t startTime = 0;
    int64_t endTime = 0;
    std::vector<RecordedCommand> commands;
    // The number of commands given before each floor's entrance (index: the floor, 0 for the first), so a
    // run continued at a floor's entrance drops the commands of the floor it left.
    std::vector<int32_t> floorStarts;

    // Whole minutes from start to end, when both are known and in order.
    std::optional<int64_t> DurationMinutes() const;

    // The platform random source's seed of the run with this seed.
    static uint64_t PlatformSeedOf(int64_t seed);
    // The source's seed for a floor's entrance: every floor starts its rolls afresh from the run's seed, so a
    // run continued at a floor's entrance rolls as the straight run did.
    static uint64_t FloorSeedOf(uint64_t platformSeed, int32_t level);
};

// The record as compact text with a checksum (a 51-floor run stays well under 64 KB).
std::string WriteRunRecord(const RunRecord& record);
// The record of bytes written by WriteRunRecord; nullopt with the reason in *error for damaged text, a wrong
// checksum, an unknown format, or a record of another game version than this one.
std::optional<RunRecord> ReadRunRecord(std::string_view bytes, std::string* error);
// The same without the game version check (the replay window shows what a record is before refusing it).
std::optional<RunRecord> ReadRunRecordOfAnyVersion(std::string_view bytes, std::string* error);
