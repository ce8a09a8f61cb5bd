#pragma once

#include "engine/Json.h"

// Score uploads ("SetScore") whose answer has not been seen yet are kept in the stored settings with their
// request id, and sent again at every Retry (the main menu opening, also after a restart) until an answer
// comes: the service adds a run once per request id, so a lost answer costs neither the run nor a second row.
class ScoreUploads {
  public:
    // Sends `param` (which holds its "requestId"); a failure shows the client's error reminder.
    static void Send(const engine::ordered_json& param);
    // Sends again every kept upload that is not on its way now.
    static void Retry();
};
