/*
 * Settles a lost run when its window opens. Init pays the prize, works out the soul score, shows
 * both, files the run in the history and finally deletes the stored run. The score stays in a
 * member, which the text and a later upload share.
 */
#include "ui/GameOver.h"

#include "buildings/SoulIconList.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/LanguageManager.h"
#include "core/SoundEffectPath.h"
#include "engine/Mathf.h"
#include "map/MapManager.h"
#include "online/RunHistory.h"
#include "progression/PlayerDataManager.h"
#include "ui/WindowStack.h"

// Levels count from 0, so level 4 is shown as floor 5; without a run the answer is 1.
int32_t GameOver::FloorReached() {
    const MapData* run = Run();
    return run ? run->level + 1 : 1;
}

void GameOver::Init() {
    Open();
    PlayerDataManager* player = PlayerDataManager::instance();
    // Every Init pays, so it must be called once per fallen hero.
    player->money(player->money() + GetPrize());
    const MapData* run = Run();
    // Needed before DrawText and the history entry, which both use it.
    soulScore = GetSoulScore(run ? run->souls : std::vector<SoulData>{}, Config());
    DrawText();
    SetADBt();
    PlaySound(SoundEffectPath::gameOver);
    PastRun past = RunHistory::Ending(false, soulScore);
    // The id is copied first because the next line moves the record away.
    pastRun = past.id;
    RunHistory::Add(std::move(past));
    MapManager::DeleteStoredRun();
}

void GameOver::DrawText() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    const auto& texts = gm->languages.GetLanguageText().gameOver;
    SoulIconList::Set(title, SoulIconList::Entry(texts, 0));
    SoulIconList::Set(bt, SoulIconList::Entry(texts, 1));
    SoulIconList::Set(prize, SoulIconList::Entry(texts, 2) + std::to_string(GetPrize()));
    SoulIconList::Set(ad, SoulIconList::Entry(texts, 3));
    SoulIconList::Set(floor, SoulIconList::Entry(texts, 4) + std::to_string(FloorReached()));
    SoulIconList::Set(score, SoulIconList::Entry(texts, 5) + std::to_string(soulScore));
    SoulIconList::Set(uploadBt, SoulIconList::Entry(texts, 6));
}

void GameOver::UploadRun() {
    // The reminder names the floor and the board, since the soul score is not what this board ranks first.
    Upload(soulScore, {{"board", "deepest"}, {"floor", FloorReached()}},
           LanguageManager::FillNumber(RemindText(26), FloorReached()));
}

GameObjPool& GameOver::Pool() { return Windows()->gameOverPool; }
