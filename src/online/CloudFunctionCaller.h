#pragma once

#include "engine/Component.h"
#include "engine/HttpTransport.h"
#include "engine/Json.h"
#include "map/SoulData.h"
#include "online/DailyData.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The client of the game's cloud functions: a function's parameters go as a JSON object in the body of a
// POST to the service's base address followed by the function's name. Requests return at once; the
// callback runs later on the main thread with success and, on success, the response body. Several
// requests may be in flight; a failed one shows a reminder in the player's language that says what to
// do (the raw reason goes to the log), with or without a callback.
class CloudFunctionCaller : public engine::Component {
  public:
    using CloudCallback = std::function<void(bool success, const std::string& result)>;
    // The parameters: a JSON object whose keys keep the order in which they were added (null: none).
    using Param = engine::ordered_json;

    // A request that has not ended by then fails, so a wait never holds the player up for ever.
    static constexpr float timeoutSeconds = 15;

    // The base address comes from the deployment setting "cloudFunctionUrl".
    void Awake() override;

    // Calls the service's clock ("GetTime"); the answer is a NetTime record.
    virtual void GetNetTimeAsync(CloudCallback cloudCallback);
    // The clock at a run's start, asked with the run's seed: the answer adds the run's start token.
    virtual void GetRunStartTime(int64_t seed, CloudCallback cloudCallback);
    // The day's challenge ("GetDaily" with the player's id), quietly: nothing when the service could not
    // answer it (offline the daily challenge is unavailable; the window says so).
    using DailyCallback = std::function<void(std::optional<DailyData> day)>;
    virtual void GetDaily(DailyCallback dailyCallback);
    // A hero's leaderboard ("node-app" with "heroId"); the answer is a RankData record.
    virtual void GetRankList(CloudCallback cloudCallback, Param param);
    // Any function by name.
    virtual void CallFunc(const std::string& funcName, CloudCallback cloudCallback, Param param = {});
    // Any function by name, its callback seeing the whole exchange (the answer's status, or none) and
    // showing no reminder: the caller tells the player what the outcome means.
    using AnswerCallback = std::function<void(const engine::HttpResponse& response)>;
    virtual void CallQuietly(const std::string& funcName, AnswerCallback answerCallback, Param param);
    // Whether the exchange got an answer of success (2xx; redirects are not followed).
    static bool Succeeded(const engine::HttpResponse& response);
    // The reminder a failed exchange of `funcName` shows, in the player's language (NetworkReminder); the
    // address and the transport's words go to the log.
    static void ShowFailure(const engine::HttpResponse& response, const std::string& funcName = "a request");

    void SetFunctionUrl(std::string url) { _functionUrl = std::move(url); }
    const std::string& FunctionUrl() const { return _functionUrl; }

    // Whether requests may go to this base address: https to any host (the certificate checked), plain
    // http only to this computer, no user name, query or fragment. `why` tells what is wrong.
    static bool SafeFunctionUrl(const std::string& url, std::string* why = nullptr);
    // A list of souls as the service reads it: objects with "id" then "amount".
    static Param Souls(const std::vector<SoulData>& souls);

  private:
    void CallCloudFunction(const std::string& funcName, CloudCallback callback, Param param);
    void Send(const std::string& funcName, Param param, AnswerCallback answered);
    std::string _functionUrl;
};
