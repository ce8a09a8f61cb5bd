#include "actors/Summon.h"

#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/IconPath.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/world/SpriteRenderer.h"
#include "map/Floor.h"

// The crown worn over the head of a level-2 summon, made once for each pooled body.
engine::GameObject* Summon::Crown() {
    if (crown || !gameObject) return crown;
    crown = engine::Scene::Current().Create("crown", gameObject);
    crown->transform.localPosition = {0.5f, 0.7f, 0};
    auto* renderer = crown->AddComponent<engine::SpriteRenderer>();
    renderer->address = "UI/crown.png";
    renderer->pivot = {0.5f, 0};
    renderer->size = {0.5f, 0.5f};
    renderer->sortingOrder = 1;  // over the body
    return crown;
}

void Summon::Init(MapPos mapPos, int32_t id, int32_t lv) {
    Actor::Init(mapPos, id);
    level = lv;
    if (engine::GameObject* c = Crown()) c->SetActive(lv == 2);
    hpRate(1);
    shieldPoint(0);
    isEndOfTurn = false;
    // A new summon has its round's action points at once, so it still acts in this round.
    ap(ap() + GetAPResume());
}

void Summon::UpdateCharacter() {
    LoadBody(IconPath::Address(IconPath::summon, actorId()));
    currDir(Direction::up);
}

void Summon::Recover() {
    if (Floor* map = CurrentFloor())
        RecoverInto(map->summonPool);
    else
        Actor::Recover();
}

bool Summon::IsEnemy(engine::GameObject* obj) { return obj && obj->tag == "enemy"; }

bool Summon::IsFriend(engine::GameObject* obj) { return obj && (obj->tag == "hero" || obj->tag == "summon"); }

std::string Summon::GetActorName() {
    auto* gm = GameManager::instance();
    return gm ? gm->languages.GetSummonName(actorId()) : "";
}

float Summon::GetAffixValue(int32_t affixId) {
    const ConfigManager& config = Config();
    return SumOfRecord(config, config.summonInfos, actorId(), affixId, static_cast<float>(level));
}
