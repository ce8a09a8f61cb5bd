#include "map/MapManager.h"

#include "engine/Mathf.h"
#include "progression/PlayerDataManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>

void MapManager::Init() {}

void MapManager::Create() {}

void MapManager::StartNewGame(int32_t heroId, Difficulty df) {
    SetGamerID();
    mapData = MapData(heroId, df);
    Create();
}

void MapManager::ContinueGame() { Create(); }

void MapManager::SetGamerID() {}

int32_t MapManager::GetRandomRes(int value) {
    mapData.rndTimes += 1;
    return engine::Mathf::FloorToInt(seedRandom.Rand() * static_cast<float>(value));
}

bool MapManager::GetRandomRes(float value) {
    mapData.rndTimes += 1;
    return seedRandom.Rand() < value;
}

int64_t MapManager::GetTime() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int32_t MapManager::money() const { return PlayerDataManager::ToMoney(mapData.money); }

void MapManager::money(int32_t value) {
    const float c = std::clamp(static_cast<float>(value), 0.0f, PlayerDataManager::maxMoney);
    mapData.money = c / PlayerDataManager::maxMoney;
}
