#pragma once

#include <functional>
#include <string>

// The store platform's account and play-time compliance services, by the operations the main menu uses.
// The result callback gets 500 when the player may play; any other code means not now, and the
// platform's own interface tells the player why.
class StorePlatform {
  public:
    using ComplianceCallback = std::function<void(int code, const std::string& errorMsg)>;
    struct ComplianceConfig {
        std::string gameId;             // the store client id
        bool showSwitchAccount = false; // account switching is not offered
    };
    static constexpr int playAllowed = 500;

    virtual ~StorePlatform() = default;
    virtual void InitAccountLogin(const std::string& clientId) = 0;
    virtual void InitCompliance(ComplianceConfig config, ComplianceCallback callback) = 0;
    virtual void StartCompliance(const std::string& playerId) = 0;

    // The platform of the scene: the stand-in, made on first use.
    static StorePlatform* Current();
};
