#include "actors/Hero.h"

#include "actors/Shown.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/IconPath.h"
#include "core/SoundEffectPath.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/world/SpriteRenderer.h"
#include "map/Floor.h"
#include "map/FloorScreen.h"
#include "map/MapData.h"

#include <algorithm>

float Hero::hpRate() const {
    const MapData* run = Run();
    return run ? run->hpRate : _hpRate;
}

void Hero::hpRate(float value) {
    const float stored = value > 0 ? value : 0;
    if (MapData* run = Run())
        run->hpRate = stored;
    else
        _hpRate = stored;
    MarkShown(Shown::hp);
}

int32_t Hero::shieldPoint() const {
    const MapData* run = Run();
    return run ? run->shieldPoint : _shieldPoint;
}

void Hero::shieldPoint(int32_t value) {
    const int32_t stored = std::max(value, 0);
    if (MapData* run = Run())
        run->shieldPoint = stored;
    else
        _shieldPoint = stored;
    MarkShown(Shown::shield);
}

int32_t Hero::gold() const {
    const MapData* run = Run();
    return run ? run->gold : _gold;
}

void Hero::gold(int32_t value) {
    // The run's gold counts up (or down) on its own board at once; the hero's board reads the sum when drawn.
    if (FloorScreen* ui = Screen()) ui->CreateNumberBoard(false, gold(), value);
    const int32_t stored = std::max(value, 0);
    if (MapData* run = Run())
        run->gold = stored;
    else
        _gold = stored;
    MarkShown(Shown::gold);
}

void Hero::Init(MapPos mapPos, int32_t id) {
    Actor::Init(mapPos, id);
    // Hit points and shield are not reset here, unlike in Enemy::Init, so they carry over from the
    // run. Taps are ignored until StartToAct.
    waitCmd = false;
}

void Hero::UpdateCharacter() {
    LoadBody(IconPath::Address(IconPath::player, actorId()));
    currDir(Direction::up);
}

void Hero::Recover() {
    if (Floor* map = CurrentFloor())
        RecoverInto(map->heroPool);
    else
        Actor::Recover();
}

void Hero::ReadyToAct() {
    if (FloorScreen* ui = Screen()) ui->ShowOnBoard(this);
    Actor::ReadyToAct();
}

void Hero::StartToAct() {
    waitCmd = true;
    currCMD = CMDType::move;
    DisplayMoveRange();
    // The last command is complete and the game waits for the next: the moment a continued run resumes at,
    // stored once the work that led here (a blow that is still being dealt, its rolls) is over.
    if (Floor* floor = CurrentFloor()) floor->KeepTurnWhenSettled();
}

void Hero::StartMove(std::vector<MapPos::Ptr> path) {
    waitCmd = false;
    // The markings go before the walk, as they were worked out from the cell being left.
    HideMarkBoxInMap();
    Actor::StartMove(std::move(path));
}

void Hero::PlayFootSteps() {
    auto* gm = GameManager::instance();
    if (gm && gm->soundManager) gm->soundManager->PlayEffect(SoundEffectPath::move, 1);
}

bool Hero::IsEnemy(engine::GameObject* obj) { return obj && obj->tag == "enemy"; }

bool Hero::IsFriend(engine::GameObject* obj) { return obj && (obj->tag == "hero" || obj->tag == "summon"); }

ActorProperty Hero::GetActorPropertyInfo() {
    auto* gm = GameManager::instance();
    if (!gm || actorId() < 0 || actorId() >= static_cast<int32_t>(gm->configManager.heroInfos.size())) return {};
    ActorProperty p = gm->configManager.heroInfos[actorId()].property.Numbers();
    // A cleared floor lets the hero walk anywhere.
    if (!engine::Scene::Current().FindWithTag("enemy")) p.mDis = 20;
    return p;
}

std::string Hero::GetActorName() {
    auto* gm = GameManager::instance();
    return gm ? gm->languages.GetHeroName(actorId()) : "";
}

void Hero::HideMarkBoxInMap() {
    Floor* map = CurrentFloor();
    if (map && map->tipTilemapMap) map->tipTilemapMap->ClearAllTiles();
}
