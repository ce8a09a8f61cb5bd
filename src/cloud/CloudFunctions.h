#pragma once

#include "cloud/CloudStore.h"
#include "cloud/DailyChallenge.h"
#include "cloud/RankingCache.h"
#include "cloud/RunVerifier.h"
#include "cloud/StartTokens.h"
#include "cloud/UploadLimiter.h"
#include "cloud/VerifiedUploads.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace cloud {

// What a function answers: the HTTP status and a JSON body.
struct CloudAnswer {
    int status = 200;
    std::string body;
};

// The service's trust settings. With a `secret` the service signs start tokens (GetTime with a "seed");
// with a `verifier` as well it replays uploaded runs and serves the daily challenge. `verifiedOnly`
// ranks verified runs only; `uploadsPerMinute` (0: no limit) caps uploads from one client address.
struct CloudRules {
    std::string secret;
    RunVerifier* verifier = nullptr;
    bool verifiedOnly = false;
    int uploadsPerMinute = 0;
    VerifyRules verify;
};

// The cloud functions of the game's contract, over a store. Each takes the request body as sent and
// answers with a status and JSON: 200 with the function's record, 400 with {"error": ...} for a body the
// contract does not allow, 404 for a name that is no function, 500 when the store failed. "node-app" and
// "SetScore" also take an optional "board": "ending" (the default, what older clients get), "deepest",
// where every run is ranked by the floor it reached ("floor" in the upload and in each entry) and then by
// its score, or "daily" with its "date" (ranked as deepest, verified runs only). Every entry says whether
// it is "verified"; a ranking asked with "row": N also answers that row's "run" record ("" when none).
// "SetScore" may carry the run's "run" record (base64) and its start "token": it is answered with
// "verified", 429 past the address's uploads a minute, 503 when the replays' queue is full. "GetDaily"
// answers the day's challenge with a start token for a player's first try that day.
class CloudFunctions {
  public:
    using Clock = std::function<int64_t()>; // ms since 1970 UTC

    static constexpr size_t maxBodyBytes = 128 * 1024;
    static constexpr size_t maxNicknameCharacters = 32;
    static constexpr size_t maxIdCharacters = 64;
    static constexpr size_t maxSouls = 200;
    static constexpr int rankingLength = 100;

    // A run's record of 64 KB, as base64, beside the upload's other fields.
    static constexpr size_t maxRunCharacters = 96 * 1024;
    static constexpr size_t maxTokenCharacters = 256;

    explicit CloudFunctions(CloudStore& store, Clock clock = SystemTime, CloudRules rules = {});

    // True for the names the service answers.
    static bool Knows(std::string_view name);
    // `address` is the client's (for the upload limit).
    CloudAnswer Call(std::string_view name, std::string_view body, const std::string& address = {});

    static int64_t SystemTime();
    // {"error": message}
    static CloudAnswer Error(int status, const std::string& message);

  private:
    using Function = CloudAnswer (CloudFunctions::*)(std::string_view, const std::string&);
    // The function of that name, or nullptr.
    static Function Find(std::string_view name);

    CloudAnswer GetTime(std::string_view body, const std::string& address);
    CloudAnswer Ranking(std::string_view body, const std::string& address);
    CloudAnswer SetScore(std::string_view body, const std::string& address);
    CloudAnswer GetDaily(std::string_view body, const std::string& address);
    CloudAnswer RedeemRewards(std::string_view body, const std::string& address);
    CloudAnswer CompletionOfCollection(std::string_view body, const std::string& address);
    // Whether the upload's run is verified; an answer when it cannot be told (503, 500).
    std::optional<CloudAnswer> Verify(Board board, ScoreEntry& entry, const std::string& run,
                                      const std::string& token, int64_t now);
    // The ranking's entries as JSON text, kept until the next upload to it.
    std::optional<std::string> Entries(const RankingQuery& query);

    CloudStore& _store;
    Clock _clock;
    CloudRules _rules;
    RankingCache _rankings;
    UploadLimiter _uploads;
    std::optional<StartTokens> _tokens;
    std::optional<DailyChallenge> _daily;
    std::unique_ptr<VerifiedUploads> _verified;
};

} // namespace cloud
