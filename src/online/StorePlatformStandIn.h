#pragma once

#include "engine/Component.h"
#include "online/StorePlatform.h"

namespace engine {
class GameObject;
}

// Our stand-in for the store platform: no store exists here, so the check answers by itself after a
// short delay with the code of the setting "storeComplianceCode" (500, play allowed, by default). Any other
// code leaves the menu's buttons hidden, and the stand-in shows one line saying that play is not allowed
// right now, as the platform's own interface would.
class StorePlatformStandIn : public engine::Component, public StorePlatform {
  public:
    static constexpr float answerDelay = 0.5f;

    void InitAccountLogin(const std::string& clientId) override;
    void InitCompliance(ComplianceConfig config, ComplianceCallback callback) override;
    void StartCompliance(const std::string& playerId) override;

    std::string clientId;
    ComplianceConfig config;
    std::string playerId;
    // The line shown after a refusal (null until then).
    engine::GameObject* notice = nullptr;

  private:
    engine::Routine Answer();
    void ShowNotice();
    ComplianceCallback _callback;
};
