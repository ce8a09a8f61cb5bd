#pragma once

#include "engine/HttpTransport.h"

#include <string>

// What the player is told when the game's service cannot be reached or answers wrongly: one reminder in
// the player's language that says what to do, never the address, the status line or the transport's own
// words (those go to the log). A reminder of the line's state (offline, not answering, refusing) is not
// repeated until a request has gone through again, so a game started offline says so once, not once per
// request; the leaderboard opened offline and an answer that cannot be read are said each time.
class NetworkReminder {
  public:
    // The positions of the texts in the "network" list.
    enum Kind { offline = 0, notAnswering = 1, unreadable = 2, leaderboardOffline = 3, refused = 4 };

    // The kind of a failed exchange: no answer at all, a time-out or a failing service, or a refusal.
    static Kind Of(const engine::HttpResponse& response);
    // Logs what failed (function, status, the transport's words) and tells the player, as above.
    static void Failed(const std::string& function, const engine::HttpResponse& response);
    // An answer that came but cannot be read (not the record the function answers with).
    static void Unreadable(const std::string& function);
    // A request went through: every kind may be said again.
    static void Succeeded();
    static void Show(Kind kind);
    // The text of `kind` in the player's language (English when no texts are loaded).
    static std::string Text(Kind kind);
    // Forgets what was said (a new scene or test).
    static void Reset();
};
