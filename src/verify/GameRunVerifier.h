#pragma once

#include "cloud/RunVerifier.h"
#include "core/ConfigManager.h"

// The cloud service's verifier made of the game's own rules: a run record is read (a damaged, edited or
// other-version record is refused), its starting state checked against what the rules can give a player,
// and replayed headless; the replay's end is what the service holds an upload against. A win's score is
// replayed once and its time score counted for any duration.
class GameRunVerifier : public cloud::RunVerifier {
  public:
    GameRunVerifier();

    cloud::ReplayedRun Replay(std::string_view record, const cloud::VerifyLimits& limits) override;
    int Heroes() const override;
    int Difficulties() const override;

  private:
    // The shipped game data (what a start is checked against).
    ConfigManager _config;
};
