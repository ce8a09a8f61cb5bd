#pragma once

#include <functional>
#include <string>

// Redeeming a reward code typed by the player: "RedeemRewards" with the code; a valid code (answer code 1)
// adds its value to the player's money, says so (remind[20]) and tells the service the reward was
// collected ("CompletionOfCollection" with the same body); any other answer says the code is not valid
// (remind[9]). A failed request shows only the client's error reminder.
class RewardCode {
  public:
    // `done` runs once the answer has been handled, whatever it was (the settings window lifts its wait
    // mask then); at once when there is no cloud client.
    static void Redeem(const std::string& code, std::function<void()> done);
};
