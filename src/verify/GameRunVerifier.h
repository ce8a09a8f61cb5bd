#pragma once

#include "cloud/RunVerifier.h"

// The cloud service's verifier made of the game's own rules: a run record is read (a damaged, edited or
// other-version record is refused) and replayed headless, and the replay's end is what the service holds
// an upload against. A win's score is replayed once and its time score counted for any duration.
class GameRunVerifier : public cloud::RunVerifier {
  public:
    GameRunVerifier();

    cloud::ReplayedRun Replay(std::string_view record, const cloud::VerifyLimits& limits) override;
    int Heroes() const override { return _heroes; }
    int Difficulties() const override;

  private:
    int _heroes = 1;
};
