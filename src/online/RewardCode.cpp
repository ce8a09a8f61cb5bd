#include "online/RewardCode.h"

#include "core/GameManager.h"
#include "core/LanguageManager.h"
#include "engine/Log.h"
#include "online/CloudAnswer.h"
#include "online/NetworkReminder.h"
#include "online/CloudFunctionCaller.h"
#include "online/PendingRedemptions.h"
#include "online/RewardResult.h"
#include "progression/PlayerDataManager.h"
#include "ui/UIManager.h"

#include <set>

namespace {
// Request ids whose exchange is under way, so a retry never doubles one.
std::set<std::string>& OnTheWay() {
    static std::set<std::string> ids;
    return ids;
}

CloudFunctionCaller* Cloud() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->cloudFunction : nullptr;
}

void Remind(const std::string& text) {
    if (UIManager* ui = UIManager::Current()) ui->CreateRemindBoard(text);
}

const Language* Texts() {
    GameManager* gm = GameManager::instance();
    return gm ? &gm->languages.GetLanguageText() : nullptr;
}

CloudFunctionCaller::Param Body(const PendingRedemption& entry) {
    CloudFunctionCaller::Param body = CloudFunctionCaller::Param::object();
    body["id"] = entry.code;
    body["requestId"] = entry.requestId;
    body["playerId"] = GameManager::GetGamerID();
    return body;
}

// An answer of the service's own refusing the body (4xx): asking again would change nothing.
bool Refused(const engine::HttpResponse& response) {
    return response.status >= 400 && response.status < 500;
}

void Collect(const PendingRedemption& entry) {
    CloudFunctionCaller* cloud = Cloud();
    if (!cloud || !OnTheWay().insert(entry.requestId).second) return;
    cloud->CallQuietly(
        "CompletionOfCollection",
        [entry](const engine::HttpResponse& response) {
            OnTheWay().erase(entry.requestId);
            if (CloudFunctionCaller::Succeeded(response) || Refused(response))
                PendingRedemptions::Remove(entry.requestId);
            else
                engine::Log::Warn("reward code: the collection was not confirmed (" + response.error +
                                  "); it is sent again later");
        },
        Body(entry));
}

// Pays the money once: the stored entry says it is being paid, and from what amount, before the money
// changes, so a game closed in between can tell at the next start whether it was paid.
void Pay(PendingRedemption entry, int32_t value) {
    PlayerDataManager* player = PlayerDataManager::instance();
    entry.stage = PendingRedemption::Stage::crediting;
    entry.value = value;
    entry.moneyBefore = player->money();
    PendingRedemptions::Put(entry);
    player->money(entry.moneyBefore + value);
    entry.stage = PendingRedemption::Stage::collecting;
    PendingRedemptions::Put(entry);
    if (const Language* texts = Texts())
        Remind(LanguageManager::FillNumber(texts->remind.size() > 20 ? texts->remind[20] : "?", value));
    Collect(entry);
}

void Answered(const PendingRedemption& entry, bool firstTry, const engine::HttpResponse& response) {
    if (CloudFunctionCaller::Succeeded(response)) {
        // An answer that is no redemption's says nothing of the code: it is asked again later.
        if (!CloudAnswer::Holds(response.body, "code")) return NetworkReminder::Unreadable("RedeemRewards");
        const auto answer = CloudAnswer::Read<RewardResult>(response.body);
        if (answer.code == 1) return Pay(entry, answer.value);
    } else if (!Refused(response)) {
        engine::Log::Warn("reward code: no answer to the redemption (" + response.error +
                          "); it is asked again later");
        const Language* texts = Texts();
        if (firstTry && texts && !texts->keeping.empty()) Remind(texts->keeping[0]);
        return;
    } else {
        engine::Log::Warn("reward code: the service refused the redemption: " + response.error);
    }
    PendingRedemptions::Remove(entry.requestId);
    if (UIManager* ui = UIManager::Current()) ui->CreateRemindBoard(9);
}

void Ask(const PendingRedemption& entry, bool firstTry, std::function<void()> done) {
    CloudFunctionCaller* cloud = Cloud();
    if (!cloud || !OnTheWay().insert(entry.requestId).second) {
        if (done) done();
        return;
    }
    cloud->CallQuietly(
        "RedeemRewards",
        [entry, firstTry, done](const engine::HttpResponse& response) {
            OnTheWay().erase(entry.requestId);
            Answered(entry, firstTry, response);
            if (done) done();
        },
        Body(entry));
}
} // namespace

void RewardCode::Redeem(const std::string& code, std::function<void()> done) {
    if (!Cloud()) {
        if (done) done();
        return;
    }
    PendingRedemption entry;
    entry.code = code;
    entry.requestId = GameManager::NewGuid();
    // Kept before it is sent: whatever happens to the answer, the same request can be asked again.
    PendingRedemptions::Put(entry);
    Ask(entry, true, std::move(done));
}

void RewardCode::RetryPending() {
    for (PendingRedemption& entry : PendingRedemptions::Load()) {
        switch (entry.stage) {
        case PendingRedemption::Stage::asked:
            Ask(entry, false, nullptr);
            break;
        case PendingRedemption::Stage::crediting:
            // Closed while paying: unpaid when the money is still what it was.
            if (PlayerDataManager::instance()->money() == entry.moneyBefore) {
                Pay(entry, entry.value);
                break;
            }
            entry.stage = PendingRedemption::Stage::collecting;
            PendingRedemptions::Put(entry);
            Collect(entry);
            break;
        case PendingRedemption::Stage::collecting:
            Collect(entry);
            break;
        }
    }
}
