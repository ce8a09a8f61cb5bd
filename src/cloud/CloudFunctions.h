#pragma once

#include "cloud/CloudStore.h"
#include "cloud/RankingCache.h"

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

// The five cloud functions of the game's contract, over a store. Each takes the request body as sent and
// answers with a status and JSON: 200 with the function's record, 400 with {"error": ...} for a body the
// contract does not allow, 404 for a name that is no function, 500 when the store failed. "node-app" and
// "SetScore" also take an optional "board": "ending" (the default, what older clients get) or "deepest",
// where every run is ranked by the floor it reached ("floor" in the upload and in each entry) and then by
// its score.
class CloudFunctions {
  public:
    using Clock = std::function<int64_t()>; // ms since 1970 UTC

    static constexpr size_t maxBodyBytes = 64 * 1024;
    static constexpr size_t maxNicknameCharacters = 32;
    static constexpr size_t maxIdCharacters = 64;
    static constexpr size_t maxSouls = 200;
    static constexpr int rankingLength = 100;

    explicit CloudFunctions(CloudStore& store, Clock clock = SystemTime);

    // True for the five names the service answers.
    static bool Knows(std::string_view name);
    CloudAnswer Call(std::string_view name, std::string_view body);

    static int64_t SystemTime();
    // {"error": message}
    static CloudAnswer Error(int status, const std::string& message);

  private:
    using Function = CloudAnswer (CloudFunctions::*)(std::string_view);
    // The function of that name, or nullptr.
    static Function Find(std::string_view name);

    CloudAnswer GetTime(std::string_view body);
    CloudAnswer Ranking(std::string_view body);
    CloudAnswer SetScore(std::string_view body);
    CloudAnswer RedeemRewards(std::string_view body);
    CloudAnswer CompletionOfCollection(std::string_view body);

    CloudStore& _store;
    Clock _clock;
    RankingCache _rankings;
};

} // namespace cloud
