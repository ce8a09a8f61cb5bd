#pragma once

#include <string>

// Address prefixes of sprites loaded by address: prefix + number + ".png".
struct IconPath {
    static constexpr const char* floor = "Icons/Floors/floor_";
    static constexpr const char* player = "Icons/Players/player_";
    static constexpr const char* actor = "Icons/Actors/actor_";
    static constexpr const char* soul = "Icons/Souls/soul_";
    static constexpr const char* box = "Icons/Boxs/box_";
    static constexpr const char* book = "Icons/Books/book_";
    static constexpr const char* building = "Icons/Building/medicine_";
    static constexpr const char* avatar = "Icons/Avatars/avatar_";
    static constexpr const char* summon = "Icons/Summons/summon_";

    // The full address of sprite `number` under `prefix`, e.g. Address(IconPath::soul, 3).
    static std::string Address(const char* prefix, int number) {
        return prefix + std::to_string(number) + ".png";
    }
};
