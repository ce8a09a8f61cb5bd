#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "online/AdPlatform.h"

#include <memory>
#include <vector>

// The game's own rewarded-video platform, in place of an advertising network: a load answers after a
// short while with a "video" that is the full-screen AdCard. Deployment settings choose how it behaves:
//   "adMode": "video" (default), "fail" (every load fails with "adFailCode" and "adFailMessage") or
//             "silent" (loads are never answered);
//   "adLoadSeconds" (default 0.5) and "adVideoSeconds" (default 5).
class AdStandIn : public engine::Component, public AdPlatform {
  public:
    void Init(const Config& config) override;
    void Start(StartCallback callback) override;
    void LoadRewardVideoAd(const Slot& slot, std::shared_ptr<LoadListener> listener) override;

    const Config& config() const { return _config; }
    // Loads asked for and not answered (a silent platform keeps them).
    size_t PendingLoads() const { return _pending.size(); }

  private:
    class CardVideo;
    engine::Routine Answer(std::shared_ptr<LoadListener> listener, float delay);
    Config _config;
    std::vector<std::shared_ptr<LoadListener>> _pending;
    int _shown = 0; // which hero or book the next card shows: each in turn
};
