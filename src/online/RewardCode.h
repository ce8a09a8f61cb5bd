#pragma once

#include <functional>
#include <string>

struct PendingRedemption;

// Redeeming a reward code typed by the player: "RedeemRewards" with the code, a request id made for this
// redemption and the player's id; a valid code (answer code 1) adds its value to the player's money, says
// so (remind[20]) and tells the service the reward was collected ("CompletionOfCollection" with the same
// body); any other answer says the code is not valid (remind[9]).
// A redemption that got no answer (the line lost it, the service failed) is kept in the stored settings
// and asked again with the same request id, which the service answers as the first time, so the money is
// paid exactly once: at every RetryPending (the main menu opening, also after a restart) until an answer
// has come and been collected. The player is told once that it is pending (keeping[0]).
class RewardCode {
  public:
    // `done` runs once the first answer has been handled, whatever it was (the settings window lifts its
    // wait mask then); at once when there is no cloud client.
    static void Redeem(const std::string& code, std::function<void()> done);
    // Asks again for every kept redemption that is not on its way now, and finishes paying or collecting
    // one that a closed game left half-way.
    static void RetryPending();
};
