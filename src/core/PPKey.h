#pragma once

// The keys of every stored setting of the game.
struct PPKey {
    static constexpr const char* gameLang = "gameLang";
    static constexpr const char* playerData = "playerData";
    static constexpr const char* musicVolume = "gameMusic";
    static constexpr const char* SDEVolume = "gameSoundEffect";
    static constexpr const char* mapData = "mapData";
    // The turn snapshot: the whole floor after the hero's last completed command.
    static constexpr const char* turnData = "turnData";
    // The current run's record (seeds, starting state, the player's commands), written with the floor
    // entrance and with each turn snapshot.
    static constexpr const char* runRecord = "runRecord";
    static constexpr const char* userName = "userName";
    static constexpr const char* gameDifficulty = "gameDifficulty";
    static constexpr const char* gamerID = "gamerID";
    static constexpr const char* startTime = "startTime";
    static constexpr const char* gameVersion = "gameVersion";
    static constexpr const char* tutorialIds = "tutorialIds";
    static constexpr const char* fastMode = "fastMode";
    // 1: effects move less (no lunges or leaping numbers, calmer bursts); turns take the same time.
    static constexpr const char* reducedMotion = "reducedMotion";
    // 1: the words and numbers over the board stand on dark plates.
    static constexpr const char* highContrast = "highContrast";
    // 1: the words and numbers over the board in a larger size.
    static constexpr const char* largeText = "largeText";
    static constexpr const char* hintsOff = "hintsOff";
    static constexpr const char* adTime = "adTime";
    // Reward codes sent whose money or collection has not been seen through yet (a list, JSON).
    static constexpr const char* pendingRedemptions = "pendingRedemptions";
    // Score uploads sent whose answer has not been seen (a list of their bodies, JSON).
    static constexpr const char* pendingUploads = "pendingUploads";
    // The player's last finished runs, newest last (a versioned JSON document).
    static constexpr const char* runHistory = "runHistory";
    // The daily challenge being played: its date, seed and start token (JSON), until the run ends.
    static constexpr const char* dailyRun = "dailyRun";
    // The service's start token of the run being played (GetTime with the run's seed), sent with its score.
    static constexpr const char* startToken = "startToken";
};
