#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One of the player's commands in a run's log, as the game accepted it: a tap on a board cell, a command
// button, a choice in a building's window, or the moment the run was left and continued.
struct RecordedCommand {
    enum class Kind : char {
        tap = 't',     // a tap on cell (x, y) of the board
        rest = 'r',    // the rest button
        defend = 'd',  // the defend button
        spell = 's',   // arming (or disarming) the spell
        summon = 'm',  // arming (or disarming) the summoning
        window = 'w',  // a building's or soul window's answer: `window`, `action`, `choice`
        resume = 'R',  // the run was left and continued here: x = 0 at its turn snapshot, 1 at its floor entrance
        pace = 'f',    // the fast mode switched: x = 1 on, 0 off (a replay, and the watch, play at that pace)
    };
    enum class Window : char {
        question = 'q',  // a building's yes/no question (store, casino, ore)
        chest = 'c',
        ban = 'b',       // the well's window
        buy = 'y',
        sell = 'l',
        exchange = 'x',
        copy = 'p',
        tombstone = 'g',
        video = 'v',  // the ore's rewarded video, watched to its end (no window of its own in a replay)
    };
    enum class Action : char {
        determine = 'd',
        cancel = 'c',
        close = 'x',
        leave = 'l',  // the store question's leave button
    };

    Kind kind = Kind::rest;
    int32_t x = 0, y = 0;
    Window window = Window::question;
    Action action = Action::determine;
    // The soul or blessing the window's answer took; -1 for none.
    int32_t choice = -1;

    static RecordedCommand Tap(int32_t x, int32_t y);
    static RecordedCommand Of(Kind kind);
    static RecordedCommand Answer(Window window, Action action, int32_t choice = -1);
    static RecordedCommand Resume(bool atEntrance);
    static RecordedCommand Pace(bool fast);

    // The short token of the command in a record ("t3,4", "r", "wcd12", "R0").
    std::string Token() const;
    // The command of a token; nullopt for text that is no token.
    static std::optional<RecordedCommand> FromToken(std::string_view token);

    bool operator==(const RecordedCommand&) const = default;
};
