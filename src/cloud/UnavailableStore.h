#pragma once

#include "cloud/CloudStore.h"

namespace cloud {

// Stands in for a store that could not be opened: every operation fails, so every function answers 500
// instead of the service refusing connections or leaving them hanging.
class UnavailableStore : public CloudStore {
  public:
    std::optional<bool> AddScore(Board, const ScoreEntry&, int64_t, const RequestKeys&) override {
        return std::nullopt;
    }
    std::optional<std::vector<ScoreEntry>> BestScores(const RankingQuery&, int) override { return std::nullopt; }
    std::optional<std::string> RunAt(const RankingQuery&, int) override { return std::nullopt; }
    std::optional<bool> ClaimToken(const std::string&, int64_t, int64_t) override { return std::nullopt; }
    std::optional<bool> ClaimDailyAttempt(const std::string&, const std::string&) override { return std::nullopt; }
    std::optional<Redemption> Redeem(const std::string&, int64_t, const RequestKeys&) override {
        return std::nullopt;
    }
    std::optional<bool> Collect(const std::string&, int64_t, const RequestKeys&) override { return std::nullopt; }
    bool AddCode(const std::string&, int32_t, int32_t, std::string& error) override {
        error = "the store could not be opened";
        return false;
    }
    std::optional<std::vector<RewardCode>> Codes() override { return std::nullopt; }
};

} // namespace cloud
