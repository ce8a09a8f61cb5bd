// The hero's commands: what a tapped cell means in each mode, the spell, summoning, striking buildings
// and the hero's own summons, and standing up again after death.
#include "actors/ActorEffects.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Shown.h"
#include "actors/Summon.h"
#include "audio/SoundManager.h"
#include "buildings/Building.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/SoundEffectPath.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/world/Tilemap.h"
#include "map/Floor.h"
#include "map/FloorScreen.h"
#include "map/MapData.h"
#include "replay/RecordedCommand.h"
#include "replay/RunRecorder.h"

#include <algorithm>

using engine::Mathf;

namespace {

void Remind(int contentIdx) {
    if (FloorScreen* ui = Screen()) ui->CreateRemindBoard(contentIdx);
}

// Counted afresh from the scene's tags, so the limit checks follow the summons that stand there
// now.
int32_t SummonCount() {
    return static_cast<int32_t>(engine::Scene::Current().FindGameObjectsWithTag("summon").size());
}

// The spell's targets: the touched enemy first, every other enemy after it in random order.
std::vector<Actor*> SpellTargets(Enemy* touched) {
    std::vector<Actor*> others;
    for (Actor* actor : Actor::FloorEnemies())
        if (actor != touched) others.push_back(actor);
    // A Fisher-Yates shuffle from the back: with three others, i is 3 and then 2, so two draws are
    // made. With one other or none, no random number is drawn.
    for (size_t i = others.size(); i > 1; --i) {
        const int j = engine::Random::Range(0, static_cast<int>(i));
        std::swap(others[i - 1], others[static_cast<size_t>(j)]);
    }
    std::vector<Actor*> targets{touched};
    targets.insert(targets.end(), others.begin(), others.end());
    return targets;
}

} // namespace

void Hero::Accept(const RecordedCommand& command) {
    if (RunRecorder* recorder = Recorder()) recorder->Add(command);
}

// The tap is recorded as soon as its cell proves to be marked, before its effect is known. A tap
// on an occupied cell in summon mode is therefore recorded although it starts nothing.
void Hero::RunCMD(engine::Vec3Int cmdPos) {
    Floor* map = CurrentFloor();
    // Only marked cells answer, and only while the hero waits for a command.
    if (!waitCmd || !map || !map->tipTilemapMap || !map->tipTilemapMap->HasTile({cmdPos.x, cmdPos.y, 0})) return;
    Accept(RecordedCommand::Tap(cmdPos.x, cmdPos.y));
    const MapPos tPos(cmdPos.x, cmdPos.y);
    engine::GameObject* item = map->GetElement(tPos.x, tPos.y);
    switch (currCMD) {
    case CMDType::move: RunMoveCMD(tPos, item); break;
    case CMDType::skill:
        if (item && item->tag == "enemy")
            if (auto* enemy = item->GetComponent<Enemy>()) {
                if (FloorScreen* ui = Screen()) ui->ShowOnBoard(enemy);
                StartUseSkill(enemy);
            }
        break;
    case CMDType::summon:
        if (!item) StartSummon(tPos);
        break;
    case CMDType::attack: break;
    }
}

void Hero::RunMoveCMD(const MapPos& tPos, engine::GameObject* item) {
    // The hero's own cell means rest. TakeRest is called rather than Rest because the tap is
    // already recorded, and Rest would add a second command for it.
    if (tPos.Equals(*currPos)) {
        TakeRest();
        return;
    }
    // Attack cells are looked up before move cells, and a hit here returns in every case, so a
    // cell in both sets counts as an attack.
    if (const MapPos::Ptr entry = reach().AttackCellAt(tPos)) {
        if (!item) return;
        if (!entry->source || entry->source->Equals(*currPos))
            ActOn(item);
        else
            // Out of reach: walk to the cell it is struck from; the hero is asked again after the walk.
            StartMove(GetPath(entry->source));
        return;
    }
    if (const MapPos::Ptr entry = reach().MoveCellAt(tPos); entry && entry->source) StartMove(GetPath(entry));
}

void Hero::ActOn(engine::GameObject* item) {
    if (item->tag == "enemy") {
        if (auto* enemy = item->GetComponent<Enemy>()) {
            if (FloorScreen* ui = Screen()) ui->ShowOnBoard(enemy);
            StartAttack(enemy);
        }
    } else if (item->tag == "building") {
        auto* building = item->GetComponent<Building>();
        if (!building) return;
        SetDirection(building->currPos);
        // A non-zero interact type is struck, and StrikeObject ends the turn. Type 0 is used
        // instead, and the turn then ends in the callback that UseBuilding hands over.
        if (building->GetInteractType() != 0) {
            StartCoroutine(AttackBuilding(building));
            return;
        }
        UseBuilding(building);
    } else if (item->tag == "summon") {
        if (auto* summon = item->GetComponent<Summon>()) StartCoroutine(AttackSummon(summon));
    }
}

void Hero::UseBuilding(Building* building, const std::vector<int>* offer) {
    // Set before the building is used: if the callback ran inside Use, a later assignment would
    // leave the pointer set after the building is done.
    usedBuilding = building;
    // The turn ends when the building is done; until then (a window may be open) the hero still waits.
    TempFunc done = [this] {
        usedBuilding = nullptr;
        waitCmd = false;
        invisiblePoint(0);
        HideMarkBoxInMap();
        ActEnd();
    };
    if (offer)
        building->UseWithOffer(std::move(done), *offer);
    else
        building->Use(std::move(done));
}

void Hero::StartAttack(Actor* actor) {
    // Checked before any state changes, so a refused attack leaves waitCmd and the marked cells as
    // they were and the hero can choose again.
    if (ap() < GetAttackLevel()) {
        Remind(8);
        return;
    }
    waitCmd = false;
    HideMarkBoxInMap();
    Actor::StartAttack(actor);
}

void Hero::Rest() {
    if (!waitCmd || currCMD != CMDType::move) return;
    Accept(RecordedCommand::Of(RecordedCommand::Kind::rest));
    TakeRest();
}

// The part shared by Rest and a tap on the hero's own cell. It neither checks the mode nor
// records, so a caller must have done both.
void Hero::TakeRest() {
    waitCmd = false;
    HideMarkBoxInMap();
    Actor::Rest();
}

void Hero::StartDefend() {
    if (!waitCmd || currCMD != CMDType::move) return;
    Accept(RecordedCommand::Of(RecordedCommand::Kind::defend));
    waitCmd = false;
    HideMarkBoxInMap();
    Actor::StartDefend();
}

// Disarms the spell or summon without touching waitCmd, AP or hit points: the turn goes on as if
// the button had not been pressed.
void Hero::LeaveCommandMode() {
    HideMarkBoxInMap();
    currCMD = CMDType::move;
    DisplayMoveRange();
    MarkShown(Shown::commands);
}

// Works as a toggle: the first press arms the spell, the second disarms it, and both are recorded.
// The cost is paid later, in StartUseSkill, once an enemy is tapped.
void Hero::ReadyToCastSpell() {
    if (!waitCmd || currCMD == CMDType::summon) return;
    Accept(RecordedCommand::Of(RecordedCommand::Kind::spell));
    if (currCMD == CMDType::skill) {
        LeaveCommandMode();
        return;
    }
    currCMD = CMDType::skill;
    MarkShown(Shown::commands);
    HideMarkBoxInMap();
    Floor* map = CurrentFloor();
    if (!map || !map->tipTilemapMap) return;
    // RunCMD answers marked cells alone, so these marks decide which enemies can be tapped.
    for (Actor* enemy : FloorEnemies())
        if (enemy->currPos) map->tipTilemapMap->SetTile({enemy->currPos->x, enemy->currPos->y, 0}, &map->tipTile_Green);
}

// Tells whether the hit point cost of the armed command would kill. It is false when a press would
// arm nothing: no command awaited, a mode already armed, or the summon limit reached.
bool Hero::ArmingIsLethal(CMDType mode) {
    if (!waitCmd || currCMD != CMDType::move) return false;
    if (mode == CMDType::summon && SummonCount() >= GetLimitNumberOfSummons()) return false;
    return LossIsLethal(CommandHPCost());
}

void Hero::ReadyToSummonMonsters() {
    if (!waitCmd || currCMD == CMDType::skill) return;
    Accept(RecordedCommand::Of(RecordedCommand::Kind::summon));
    if (currCMD == CMDType::summon) {
        LeaveCommandMode();
        return;
    }
    // Tested after recording and before the mode changes, so a press at the limit is recorded but
    // leaves the hero in move mode with the marks intact.
    if (SummonCount() >= GetLimitNumberOfSummons()) {
        Remind(13);
        return;
    }
    MarkShown(Shown::commands);
    currCMD = CMDType::summon;
    HideMarkBoxInMap();
    DisplaySkillRange(5);
}

void Hero::StartUseSkill(Enemy* enemy) {
    // Cleared before anything else, so RunCMD ignores further taps while the spell runs.
    waitCmd = false;
    HideMarkBoxInMap();
    ap(ap() - 1);
    invisiblePoint(0);
    reduceHP(CommandHPCost());
    // A hero killed by the cost with no resurrection left casts nothing: the run is over.
    if (hpRate() == 0) return;
    const int32_t range = GetRangeOfMagicAttack();
    std::vector<Actor*> targets = SpellTargets(enemy);
    // The touched enemy stands first, so the cut drops randomly ordered others. With range 3 and
    // five enemies, three are kept and n is 3; n still counts targets that dodge or are skipped
    // below.
    if (static_cast<int32_t>(targets.size()) > range) targets.resize(static_cast<size_t>(range));
    const auto n = static_cast<int32_t>(targets.size());
    for (Actor* target : targets) {
        if (target->hpRate() == 0) continue;
        const engine::Vec3 at = target->WorldPosition();
        // A dodge costs the target one point and skips the rest of the loop body, including the
        // critical hit draw.
        if (target->dodgePoint() > 0) {
            target->dodgePoint(target->dodgePoint() - 1);
            if (FloorScreen* ui = Screen()) ui->CreateLabel(12, at, "#7CFFBE", 0);
            continue;
        }
        const float a = IncreaseMagicAttackAccordingToTheNumberOfEnemies(n, range, GetMagicAttack());
        float d = GetDamage(a, target);
        const float r = engine::Random::Value();
        if (r < GetMagicCritChance()) {
            if (FloorScreen* ui = Screen()) ui->CreateLabel(0, at, "#DC8BFF", 0);
            d *= GetCritDamage();
        }
        // Spells pass shield and sharing but no block, defence or on-hit effect.
        const float e = target->DivideDamageEqually(d + static_cast<float>(target->brokenPoint()));
        // The old shield is kept because Injured needs it after the setter has run. With shield 2
        // and damage 4.5, the setter gets 2 - 5 = -3 and Injured gets 2.5; with shield 6 they get
        // 1 and 0.
        const int32_t s = target->shieldPoint();
        target->shieldPoint(Mathf::WrapSub(s, Mathf::CeilToInt(e)));
        target->Injured(std::max(e - static_cast<float>(s), 0.0f));
        if (ActorEffects* fx = Effects()) fx->CreateThunder(at);
    }
    // Taken once per cast, however many targets were hit, and after the loop.
    magicCritPoint(magicCritPoint() - 1);
    GetMagicPointAfterMagicAttack();
    StartCoroutine(ActReadly());
    PlaySound(SoundEffectPath::thunder);
    MarkShown(Shown::commands);
}

void Hero::StartSummon(MapPos tPos) {
    waitCmd = false;
    HideMarkBoxInMap();
    // Spends as much AP as the summon level allows: level 3 with 2 AP gives a = 2, leaves 0 AP and
    // picks the second kind.
    const int32_t a = std::min(GetSummonLevel(), ap());
    ap(ap() - a);
    invisiblePoint(0);
    reduceHP(CommandHPCost());
    if (hpRate() == 0) return;
    int32_t count = 1;
    const float rc = engine::Random::Value();
    // A lucky draw fills the free places: with a limit of 4 and one summon standing, count is 3,
    // which means two cells around and the tapped one.
    if (rc < GetChanceOfSummoningTheMaximumNumber())
        count = std::max(GetLimitNumberOfSummons() - SummonCount(), 0);
    const float rl = engine::Random::Value();
    const int32_t level = rl < GetChanceOfSummonDoubleProperty() ? 2 : 1;
    std::vector<MapPos> cells;
    if (count > 1)
        for (const MapPos::Ptr& p : GetEmptyPos(tPos, count - 1)) cells.emplace_back(p->x, p->y);
    // Added whatever count is, so the tapped cell gets its summon even when no other cell is
    // found.
    cells.push_back(tPos);
    // The AP spent chooses the kind: 1 AP the first summon, 2 the second, 3 or more the third.
    const int32_t id = std::max(std::min(a, 3) - 1, 0);
    if (Floor* map = CurrentFloor())
        for (const MapPos& cell : cells) map->CreateSummon(cell, id, level);
    StartCoroutine(ActReadly());
    PlaySound(SoundEffectPath::summon);
    MarkShown(Shown::commands);
}

engine::Routine Hero::AttackBuilding(Building* build) {
    return StrikeObject(build->gameObject->Position(), [this, build] { build->BeAttacked(this); });
}

engine::Routine Hero::AttackSummon(Summon* build) {
    // Removed at once, without a death: no reward and no trigger.
    return StrikeObject(build->gameObject->Position(), [build] { build->BeAttacked(); });
}

// Both parameters are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the first wait.
engine::Routine Hero::StrikeObject(engine::Vec3 at, std::function<void()> blow) {
    waitCmd = false;
    invisiblePoint(0);
    HideMarkBoxInMap();
    DisplayAttackAnim(at, 0.12f);
    co_await engine::Wait(0.12f);
    // At distance 2 or more the blow also waits for the time CreateProjectile returns. At distance
    // 1 it falls after 0.12 s and the turn ends 0.12 s later.
    if (GetAttackDistance() >= 2) co_await engine::Wait(CreateProjectile(at));
    blow();
    co_await engine::Wait(0.12f);
    ActEnd();
}

// Without a run or a resurrection point, the recording ends and hpRate is left alone, which is why
// StartUseSkill and StartSummon test it for 0 after paying. Otherwise one point is spent and
// hpRate goes back to 1.
void Hero::Death() {
    MapData* run = Run();
    if (!run || run->resurrectionPoint <= 0) {
        if (RunRecorder* recorder = Recorder()) recorder->End();
        if (FloorScreen* ui = Screen()) ui->CreateGameOver();
        return;
    }
    run->resurrectionPoint -= 1;
    if (FloorScreen* ui = Screen()) ui->CreateLabel(8, gameObject->Position(), "#28FF28", 0);
    hpRate(1);
}
