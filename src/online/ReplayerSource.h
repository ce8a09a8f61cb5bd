#pragma once

#include "online/ReplaySource.h"
#include "replay/Replayer.h"

// A watched run played by the game's own Replayer in the current scene, at the pace it was played at.
class ReplayerSource final : public ReplaySource {
  public:
    // `built` runs each time the replay builds the game in the scene: at the start, and again where the record's
    // run was left and continued (the game is then built anew).
    bool Start(const RunRecord& record, std::function<void()> built) override {
        _replayer.onBuilt = std::move(built);
        return _replayer.Start(record);
    }
    bool Ready() const override { return _replayer.Ready(); }
    bool Step() override { return _replayer.Step(); }
    int Floor() const override { return _replayer.Floor(); }
    bool Finished() const override { return _replayer.Finished(); }
    bool SkipToFloor(int floor) override { return _replayer.SkipToFloor(floor); }
    std::string Error() const override { return _replayer.Error(); }
    void Stop() override { _replayer.Stop(); }

  private:
    Replayer _replayer;
};
