/*
 * Turns failed or unreadable service answers into one reminder for the player and a line in the
 * log. Failed() sorts the response with Of() and Unreadable() has a fixed kind; both end in
 * Show(), which checks gSaid before it puts up the text. Succeeded() and Reset() clear gSaid, so
 * the reminders held back can appear again.
 */
#include "online/NetworkReminder.h"

#include "core/GameManager.h"
#include "engine/Log.h"
#include "ui/UIManager.h"

namespace {
unsigned gSaid = 0;  // the kinds said since the last request that went through

// In the order of Kind, since Text() uses the kind as the index.
const char* const english[] = {
    "No connection to the game's service: the game goes on offline. Connect to send scores and redeem codes.",
    "The game's service is not answering right now. Try again in a few minutes.",
    "The game's service sent an answer the game cannot read. Try again later.",
    "Leaderboard unavailable offline. Connect to the internet and open it again.",
    "The game's service refused this request. Update the game, or try again later."};
} // namespace

NetworkReminder::Kind NetworkReminder::Of(const engine::HttpResponse& response) {
    // Tested before the offline case, so a time-out that carries status 0 still counts as not
    // answering. What is left over, such as a 404, is a refusal.
    if (response.timedOut || response.status >= 500) return notAnswering;
    if (response.status == 0) return offline;
    return refused;
}

void NetworkReminder::Failed(const std::string& function, const engine::HttpResponse& response) {
    engine::Log::Warn("cloud: " + function + " failed" +
                      (response.status > 0 ? " with HTTP " + std::to_string(response.status) : std::string()) +
                      (response.error.empty() ? std::string() : ": " + response.error));
    Kind kind = Of(response);
    if (kind == offline && function == "node-app") kind = leaderboardOffline;
    Show(kind);
}

void NetworkReminder::Unreadable(const std::string& function) {
    engine::Log::Warn("cloud: the answer to " + function + " cannot be read");
    Show(unreadable);
}

void NetworkReminder::Succeeded() { gSaid = 0; }

void NetworkReminder::Show(Kind kind) {
    // One bit per kind: unreadable, which is 2, gives 4. Having said offline therefore does not
    // silence notAnswering.
    const unsigned bit = 1u << kind;
    // What a request's own outcome shows (the leaderboard opened offline, an answer that cannot be read) is
    // said each time; the state of the line only once.
    const bool once = kind == offline || kind == notAnswering || kind == refused;
    if (once && (gSaid & bit)) return;
    gSaid |= bit;
    if (UIManager* ui = UIManager::Current()) ui->CreateRemindBoard(Text(kind));
}

std::string NetworkReminder::Text(Kind kind) {
    GameManager* gm = GameManager::instance();
    const auto* list = gm ? &gm->languages.GetLanguageText().network : nullptr;
    const auto at = static_cast<size_t>(kind);
    // A list that is too short or has an empty entry falls back to the English text, so a
    // translation may lack some kinds.
    if (list && at < list->size() && !(*list)[at].empty()) return (*list)[at];
    return english[at];
}

void NetworkReminder::Reset() { gSaid = 0; }
