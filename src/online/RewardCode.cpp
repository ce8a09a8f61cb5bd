/*
 * Sends a typed reward code to the cloud service and, when the answer accepts it, pays the player
 * before reporting the collection.
 */
#include "online/RewardCode.h"

#include "core/GameManager.h"
#include "core/LanguageManager.h"
#include "online/CloudAnswer.h"
#include "online/CloudFunctionCaller.h"
#include "online/RewardResult.h"
#include "progression/PlayerDataManager.h"
#include "ui/UIManager.h"

namespace {
void Collect(const CloudFunctionCaller::Param& body, int32_t value) {
    PlayerDataManager* player = PlayerDataManager::instance();
    player->money(player->money() + value);
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    const auto& remind = gm->languages.GetLanguageText().remind;
    // A "?" takes the place of the sentence when the language has no entry 20.
    if (UIManager* ui = UIManager::Current())
        ui->CreateRemindBoard(LanguageManager::FillNumber(remind.size() > 20 ? remind[20] : "?", value));
    // Sends the same body, so the service gets the same "id" as in the redeeming call. Nothing
    // here waits for the answer: the money is already added and the empty callback ignores the
    // outcome.
    if (gm->cloudFunction)
        gm->cloudFunction->CallFunc(
            "CompletionOfCollection", [](bool, const std::string&) {}, body);
}
} // namespace

void RewardCode::Redeem(const std::string& code, std::function<void()> done) {
    GameManager* gm = GameManager::instance();
    if (!gm || !gm->cloudFunction) {
        if (done) done();
        return;
    }
    CloudFunctionCaller::Param body = CloudFunctionCaller::Param::object();
    body["id"] = code;
    gm->cloudFunction->CallFunc(
        "RedeemRewards",
        [body, done](bool success, const std::string& result) {
            if (success) {
                const auto answer = CloudAnswer::Read<RewardResult>(result);
                if (answer.code == 1)
                    Collect(body, answer.value);
                else if (UIManager* ui = UIManager::Current())
                    ui->CreateRemindBoard(9);
            }
            // Stands outside the success branch so that a failed request also releases the caller.
            if (done) done();
        },
        body);
}
