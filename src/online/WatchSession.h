#pragma once

#include "online/ReplaySource.h"
#include "replay/RunRecord.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// Watching one recorded run: the replay's game is built in the scene (the player's settings put away, kept in
// memory for the replay, so the player's progress never changes), its commands given at the real pace, x1, x2
// or x4, paused, one at a time, or played on to a floor of the run. The session outlives the scenes the
// replay builds; each one gets the watch window (UIManager::CreateWatch). Closing brings the player's game
// back on its main menu. One session at a time.
class WatchSession {
  public:
    // Real seconds between two commands at x1.
    static constexpr float commandSeconds = 0.6f;
    static constexpr int speeds[] = {1, 2, 4};

    // Watches `record` (base64 of the record's text, as the service and the history keep it, or the text
    // itself) from the next frame on. A record that cannot be played says so and leaves the game as it is.
    static void Open(const std::string& record);
    // The session being watched, or nullptr.
    static WatchSession* Current();
    // Makes the source a session plays with (the game's Replayer unless a test gives another).
    static std::function<std::unique_ptr<ReplaySource>()> makeSource;
    // The record in `text`; nullopt with the reason in *error.
    static std::optional<RunRecord> Decode(const std::string& text, std::string* error);

    bool playing = true;
    int speed = 1;
    // Told when what the window shows changed (the floor, playing or paused, the end).
    std::function<void()> changed;

    // Gives the next command when its time has come.
    void Tick(float unscaledSeconds);
    void TogglePlay();
    // One command, while paused.
    void StepOnce();
    void SetSpeed(int value);
    // Plays on (or from the start again) to the start of floor `floor`, counted from 1, and pauses there.
    void JumpTo(int floor);
    int Floor() const;
    // The floors the run entered.
    int Floors() const;
    bool Finished() const;
    // Ends the session: the replay stops and the player's game comes back (on the next frame).
    void Close();

  private:
    explicit WatchSession(RunRecord record) : _record(std::move(record)) {}
    bool Begin();
    void Built();
    static void Later(void (WatchSession::*what)(int), int arg);
    void GiveNext(int);
    void PlayTo(int floor);
    void Changed() const;
    // Back to the player's game, on its main menu; `failed` says the run could not be played.
    static void Back(bool failed);
    RunRecord _record;
    std::unique_ptr<ReplaySource> _source;
    float _wait = 0;
    bool _pending = false; // a command is on its way to the next frame
};
