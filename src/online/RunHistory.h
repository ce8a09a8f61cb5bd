#pragma once

#include "online/PastRun.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// The player's last finished runs, kept in the stored settings (PPKey::runHistory) as a versioned document.
// A document that cannot be read, or that holds values no run can reach, is set aside as the other stores
// are, and the history starts again empty.
class RunHistory {
  public:
    static constexpr size_t kept = 200;

    // The runs kept, oldest first.
    static std::vector<PastRun> Load();
    // Keeps `run` as the newest; the oldest go once more than `kept` are kept.
    static void Add(PastRun run);
    // Changes the run with this id, if it is still kept (a score completed late, an upload verified).
    static void Change(const std::string& id, const std::function<void(PastRun&)>& change);

    // The service answered the upload `requestId`: the run it sent is verified when the service says so.
    static void UploadAnswered(const std::string& requestId, bool verified);

    // The run that is ending now, from the current run's record: the floor reached, its hero and that
    // hero's level, the duration from the stored start time, the enemy acting when the hero fell.
    static PastRun Ending(bool won, int32_t score);
    // Each hero's deepest floor among `runs`, by hero id.
    static std::map<int32_t, int32_t> BestFloors(const std::vector<PastRun>& runs);
    // "YYYY-MM-DD" of a UTC time in milliseconds since 1970.
    static std::string Date(int64_t ms);

  private:
    static void Save(const std::vector<PastRun>& runs);
};
