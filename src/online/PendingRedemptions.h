#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One reward code sent to the service, kept in the stored settings until its outcome has been seen through,
// so that an answer lost on the line (or a game closed meanwhile) is asked for again with the same request
// id and the money is paid exactly once.
struct PendingRedemption {
    // asked: no answer seen yet; crediting: the money is being added (it was `moneyBefore` before);
    // collecting: paid, the service not yet told it was collected.
    enum class Stage { asked = 0, crediting = 1, collecting = 2 };

    std::string code;
    std::string requestId;
    Stage stage = Stage::asked;
    int32_t value = 0;
    int32_t moneyBefore = 0;
};

// The list kept under PPKey::pendingRedemptions. Entries that cannot be read are dropped (with a log line).
class PendingRedemptions {
  public:
    static std::vector<PendingRedemption> Load();
    // Replaces the entry with the same request id, or adds it.
    static void Put(const PendingRedemption& entry);
    static void Remove(const std::string& requestId);

  private:
    static void Save(const std::vector<PendingRedemption>& list);
};
