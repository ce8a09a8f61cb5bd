#include "Autoplayer.h"

#include "Fnv1a.h"

#include "actors/Hero.h"
#include "buildings/BanSoul.h"
#include "buildings/Building.h"
#include "buildings/BuySoul.h"
#include "buildings/ChestDetail.h"
#include "buildings/CopyPillar.h"
#include "buildings/SellSoul.h"
#include "buildings/Tombstone.h"
#include "core/CallLog.h"
#include "core/GameManager.h"
#include "core/PPKey.h"
#include "core/RecordWriter.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/MainQueue.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/Tilemap.h"
#include "map/MapManager.h"
#include "map/TurnSnapshot.h"
#include "progression/PlayerData.h"
#include "progression/HeroMenu.h"
#include "replay/Replayer.h"
#include "ui/Ending.h"
#include "ui/GameMenu.h"
#include "ui/GameOver.h"
#include "ui/GameScene.h"
#include "ui/UIManager.h"
#include "ui/Warning.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <functional>
#include <limits>
#include <stdexcept>

using engine::GameObject;

namespace {
// The hit points the hero's poison takes before it wears off (it loses one stack a turn).
int PoisonToCome(const Hero& hero) {
    const int p = hero.poisonPoint();
    return p * (p + 1) / 2;
}

// Time advances by this fixed amount per tick and is not measured, so a run does not depend on the
// speed of the machine.
constexpr float kStep = 1.0f / 60.0f;
// A cost no way reaches.
constexpr int kFar = std::numeric_limits<int>::max() / 4;

// Steps along rows and columns without diagonals: from 1,2 to 3,1 it is 2 + 1 = 3.
int Distance(int ax, int ay, int bx, int by) {
    return std::abs(ax - bx) + std::abs(ay - by);
}

// One number per cell, unique while y stays between 0 and 99: 3,4 gives 304. It also serves as the
// order that settles ties, by x first and then by y.
int CellKey(int x, int y) {
    return x * 100 + y;
}

Building* BuildingOf(GameObject* obj) {
    return obj ? obj->GetComponent<Building>() : nullptr;
}

// The id is the position in the soul list. An id outside the list counts as quality 0 and is not
// looked up.
int Quality(int soulId) {
    const auto& souls = GameManager::instance()->configManager.soulInfos;
    return soulId >= 0 && static_cast<size_t>(soulId) < souls.size()
               ? souls[static_cast<size_t>(soulId)].quality
               : 0;
}


// The soul icon of that id under a window's list, found by the icon list the window keeps.
template <class W> GameObject* IconOf(W* window, int id) {
    // Null for an id without an icon, which Press ignores.
    const auto it = window->souls.icons.find(id);
    return it == window->souls.icons.end() ? nullptr : it->second;
}

// The best soul of an offer: the highest quality, the first among equals.
int BestSoul(const std::vector<int>& ids) {
    // Stays -1 for an empty offer, and DecideWindow then closes the window.
    int best = -1;
    for (int id : ids)
        if (best < 0 || Quality(id) > Quality(best)) best = id;
    return best;
}

} // namespace

Autoplayer::Autoplayer(int32_t heroId, Difficulty difficulty, int32_t heroLevel, std::string store, Policy policy)
    : _policy(policy), _heroId(heroId), _difficulty(difficulty), _heroLevel(heroLevel), _store(std::move(store)) {}

void Autoplayer::OpenSettings() {
    if (_store.empty()) {
        engine::Prefs::UseMemory();
        return;
    }
    // A folder that is already open is kept, so it carries over from one run to the next.
    if (engine::Prefs::IsPersistent()) return;
    // Play catches this and turns it into the problem text of the run.
    if (!engine::Prefs::Open(_store)) throw std::runtime_error("cannot open the settings folder " + _store);
}

RunReport Autoplayer::Play(int64_t seed) {
    _report = RunReport();
    _report.seed = seed;
    // The stand-ins' log of every sound and label is for tests: the bot reads the floor and the windows.
    const bool logging = CallLog::Enabled();
    CallLog::SetEnabled(false);
    try {
        Start(seed);
        while (Settle()) {
            if (_interruptEvery > 0 && _sinceResume >= _interruptEvery && MayInterrupt() &&
                !(_atEntrance && _lastInterruptedFloor == _map->mapData.level))
                Interrupt();
            Decide();
        }
    } catch (const std::exception& e) {
        _report.problem = std::string("exception: ") + e.what();
    } catch (...) {
        _report.problem = "exception of an unknown kind";
    }
    if (_map) {
        const MapData& run = _map->mapData;
        _report.floor = run.level + 1;
        _report.soulKinds = static_cast<int>(run.souls.size());
        for (const SoulData& soul : run.souls)
            _report.soulUnits += soul.amount;
        _report.buffs = static_cast<int>(run.buffs.size());
        _report.gold = run.gold;
        _report.draws = run.rndTimes;
        _report.prize = GameOver::GetPrize(run.difficulty, run.level);
        const RunRecord& record = _map->recorder.Record();
        _report.score = RunScore(_report.won, run.souls, run.difficulty, record.DurationMinutes());
        if (_map->recorder.Recording()) _report.record = WriteRunRecord(record);
    }
    if (_betweenRuns && _report.problem.empty()) LeaveThroughTheEndWindow();
    engine::Loop::Reset();
    engine::Scene::Current().Clear();
    engine::Input::Reset();
    CallLog::Clear();
    CallLog::SetEnabled(logging);
    return _report;
}

// Waits at most 120 ticks, two seconds of game time, for a window to open. If any step finds
// another window than expected, the method stops there and the callback is not called.
void Autoplayer::LeaveThroughTheEndWindow() {
    // The window opens with the hero's fall or the last exit; its back button pays the run's money and
    // leads to the main menu, whose new game opens the hero menu, where the money is spent.
    for (int frame = 0; frame < 120 && !TopWindow(); ++frame)
        engine::Loop::Tick(kStep);
    GameObject* window = TopWindow();
    if (!window || !(window->GetComponent<GameOver>() || window->GetComponent<Ending>())) return;
    Press(Child(window, "back"));
    // Gives the game one frame after the press before the top window is looked up again.
    engine::Loop::Tick(kStep);
    if (GameObject* top = TopWindow())
        if (auto* mainMenu = top->GetComponent<GameMenu>()) mainMenu->StartNewGame();
    if (GameObject* menu = TopWindow())
        if (auto* heroMenu = menu->GetComponent<HeroMenu>()) _betweenRuns(heroMenu, _report);
}

void Autoplayer::Start(int64_t seed) {
    engine::Loop::Reset();
    engine::Scene::Current().Clear();
    engine::Input::Reset();
    if (!_betweenRuns) {
        OpenSettings();
        engine::Prefs::SetInt(PPKey::fastMode, 1);
        // The player's progress in the bot's own settings: the hero unlocked at the asked level, no book.
        PlayerData player;
        if (_heroId != player.heroDatas.front().id) player.heroDatas.emplace_back(_heroId);
        player.heroDatas.back().level = _heroLevel;
        engine::Prefs::SetString(PPKey::playerData, RecordWriter::ToText(player));
    }
    engine::Random::InitState(static_cast<uint64_t>(seed));
    CallLog::Clear();
    _map = nullptr;
    _lastLevel = -1;
    _sinceResume = 0;
    _lastInterruptedFloor = -1;
    _usedCells.clear();
    _map = BuildGame();
    // The run is stored with the bot's seed and continued, as the main menu continues a saved run.
    MapData run(_heroId, _difficulty);
    run.seed = seed;
    // It takes the place of any run stored before (and of its turn), as a new game does.
    MapManager::DeleteStoredRun();
    engine::Prefs::SetString(PPKey::mapData, RecordWriter::ToText(run));
    if (!_map->ContinueGame()) throw std::runtime_error("the stored run could not be continued");
}

MapManager* Autoplayer::BuildGame() {
    std::string error;
    GameScene::Parts parts = GameScene::BuildGame(error);
    if (!error.empty() || !parts.game || !parts.game->map)
        throw std::runtime_error("the game did not start: " + error);
    parts.uIManager->CloseGameMenu();
    GameScene::ShowNothing(parts);
    // In memory and never left, a run is never continued: its turns need no storing.
    parts.game->map->storesTurns = !_store.empty() || _interruptEvery > 0;
    return parts.game->map;
}

bool Autoplayer::MayInterrupt() const {
    if (_map->WaitsForCommand()) return true;
    // A building's question continues as it was, except the store's lists: the store asks its question again.
    const GameObject* top = TopWindow();
    return _map->WaitsForAnswer() && top && !top->GetComponent<BuySoul>() && !top->GetComponent<SellSoul>();
}

void Autoplayer::Interrupt() {
    // The next frame's first work, the snapshot of the turn just asked for, is done; then the game is left.
    engine::MainQueue::Drain();
    _sinceResume = 0;
    _lastInterruptedFloor = _map->mapData.level;
    if (_atEntrance) TurnSnapshot::Delete();
    _map = nullptr;
    engine::Loop::Reset();
    engine::Scene::Current().Clear();
    engine::Input::Reset();
    CallLog::Clear();
    engine::Prefs::Close();
    if (!engine::Prefs::Open(_store)) throw std::runtime_error("cannot open the settings folder " + _store);
    _map = BuildGame();
    // The start of a game continues the stored run, as the main menu's continue does.
    if (!_map->ContinueGame()) throw std::runtime_error("the stored run could not be continued after a restart");
    ++_report.resumes;
}

bool Autoplayer::Settle() {
    float waited = 0;
    while (true) {
        if (RunOver()) return false;
        CountRound();
        const auto floor = [this] { return " on floor " + std::to_string(_map->mapData.level + 1); };
        if (!_report.roundsPerFloor.empty() && _report.roundsPerFloor.back() > roundLimit) {
            _report.problem = "stuck: more than " + std::to_string(roundLimit) + " rounds" + floor() +
                              ", the last: " + _lastAction + "\n" + Picture();
            return false;
        }
        if (_decisions > decisionLimit) {
            _report.problem = "stuck: " + std::to_string(decisionLimit) + " decisions" + floor() +
                              ", the last: " + _lastAction + "\n" + Picture();
            return false;
        }
        const GameObject* heroObj = engine::Scene::Current().FindWithTag("hero");
        const Hero* hero = heroObj ? heroObj->GetComponent<Hero>() : nullptr;
        // Asked, and the frame's posted work done (the moment the game has settled and stored the turn): a
        // player's tap comes in a later frame than the one that asked.
        const bool asked = TopWindow() || (hero && hero->waitCmd && _map->currActor == heroObj);
        if (asked && engine::MainQueue::Pending() == 0) return true;
        if (waited > stuckSeconds) {
            _report.problem = "stuck: nobody waits for the player" + floor() + " after: " + _lastAction;
            return false;
        }
        engine::Loop::Tick(kStep);
        waited += kStep;
    }
}

bool Autoplayer::RunOver() {
    // The run's end opens its window: the ending for a win, the game over for a fall.
    const engine::Scene& scene = engine::Scene::Current();
    if (scene.FindObjectOfType<Ending>(true)) _report.won = true;
    if (scene.FindObjectOfType<GameOver>(true)) _report.died = true;
    const GameObject* heroObj = engine::Scene::Current().FindWithTag("hero");
    const Hero* hero = heroObj ? heroObj->GetComponent<Hero>() : nullptr;
    if (!hero || hero->hpRate() <= 0) _report.died = true;
    return _report.won || _report.died;
}

void Autoplayer::CountRound() {
    if (_map->mapData.level != _lastLevel) {
        _lastLevel = _map->mapData.level;
        _report.roundsPerFloor.push_back(0);
        // The new floor's first round has begun already.
        _roundsAtFloorStart = _map->roundsBegun - 1;
        _usedCells.clear();
        _decisions = 0;
        _retreats = 0;
    }
    const int rounds = static_cast<int>(_map->roundsBegun - _roundsAtFloorStart);
    if (rounds != _report.roundsPerFloor.back()) _blockedCells.clear();
    _report.roundsPerFloor.back() = rounds;
}

void Autoplayer::Decide() {
    ++_decisions;
    ++_sinceResume;
    ++_report.commands;
    const uint64_t before = Signature();
    if (GameObject* window = TopWindow()) {
        DecideWindow(window);
    } else {
        GameObject* heroObj = engine::Scene::Current().FindWithTag("hero");
        Hero* hero = heroObj->GetComponent<Hero>();
        if (_stalls >= 4)
            RestOrDefend(hero, engine::Scene::Current().FindGameObjectsWithTag("enemy"));
        else
            DecideBoard(hero);
    }
    engine::Loop::Tick(kStep);
    _stalls = Signature() == before ? _stalls + 1 : 0;
}

uint64_t Autoplayer::Signature() const {
    Fnv1a s;
    s.Number(_map->mapData.level);
    s.Number(_map->mapData.rndTimes);
    s.Number(_map->roundsBegun);
    if (const GameObject* top = TopWindow()) s.Text(top->name);
    s.Byte('|');
    auto& scene = engine::Scene::Current();
    for (const char* tag : {"hero", "enemy", "summon", "building"}) {
        scene.FindGameObjectsWithTag(tag, _tagged);
        for (const GameObject* obj : _tagged) {
            s.Text(obj->name);
            s.Byte('@');
            const engine::Vec3 at = obj->Position();
            s.Decimal(at.x);
            s.Decimal(at.y);
            if (const auto* actor = obj->GetComponent<Actor>()) {
                s.Decimal(actor->hpRate());
                s.Number(actor->ap());
                s.Number(actor->gold());
            }
            s.Byte(';');
        }
    }
    if (const auto* ui = UIManager::Current()) s.Number(static_cast<int64_t>(ui->popUpwindowParent->children().size()));
    return s.value;
}

// Draws the map for a problem report with the highest y on top and two characters per cell, first
// what stands there and then its mark. Outside the interior there is '#', and a free cell is '.'.
// Marks are '!' for red, '+' for blue and '~' for any other tile.
std::string Autoplayer::Picture() const {
    std::string out;
    for (int y = _map->hLimit - 1; y >= 0; --y) {
        for (int x = 0; x < _map->wLimit; ++x) {
            char c = _map->IsInterior(x, y) ? '.' : '#';
            if (const GameObject* obj = _map->IsInterior(x, y) ? _map->GetElement(x, y) : nullptr) {
                if (obj->tag == "hero") c = 'H';
                else if (obj->tag == "enemy") c = 'E';
                else if (obj->tag == "summon") c = 's';
                else if (const Building* b = obj->GetComponent<Building>())
                    c = "0123456789abc?"[std::clamp(b->GetBuildingType(), 0, 13)];
            }
            const engine::Tile* tip = _map->tipTilemapMap->GetTile(x, y);
            out += c;
            out += tip == &_map->tipTile_Red ? '!' : tip == &_map->tipTile_Blue ? '+' : tip ? '~' : ' ';
        }
        out += "\n";
    }
    if (const GameObject* heroObj = engine::Scene::Current().FindWithTag("hero"))
        if (auto* hero = heroObj->GetComponent<Hero>())
            out += "hero hp " + std::to_string(hero->hpRate()) + " ap " + std::to_string(hero->ap()) +
                   " attack level " + std::to_string(hero->GetAttackLevel()) + " reach " +
                   std::to_string(hero->GetAttackDistance()) + " move " + std::to_string(hero->GetMoveDistance()) +
                   "\n";
    return out;
}

void Autoplayer::Rest(Hero* hero) {
    const int hx = hero->currPos->x, hy = hero->currPos->y;
    if (_map->tipTilemapMap->HasTile({hx, hy, 0})) {
        Tap(hx, hy);
        return;
    }
    if (GameObject* rest = engine::Scene::Current().Find("rest")) {
        Press(rest);
    } else {
        Did("rest");
        hero->Rest();
    }
}

void Autoplayer::DecideWindow(GameObject* window) {
    GameObject* heroObj = engine::Scene::Current().FindWithTag("hero");
    Hero* hero = heroObj ? heroObj->GetComponent<Hero>() : nullptr;
    const int gold = hero ? hero->gold() : 0;
    if (auto* warning = window->GetComponent<Warning>()) {
        // The store: buy when rich, else look at the selling window (and leave it); the casino when gold
        // is plenty; the ore's plain money; anything else is declined.
        bool yes = false;
        if (warning->warningContIdx == 9) yes = gold >= 800;
        if (warning->warningContIdx == 14) yes = gold >= 400;
        Press(Child(window, yes ? "determine" : "cancel"));
        return;
    }
    if (auto* buy = window->GetComponent<BuySoul>()) {
        int best = -1;
        for (int id : buy->soulIds)
            if (BuySoul::GetPrice(id) * 2 <= gold && (best < 0 || Quality(id) > Quality(best))) best = id;
        if (best < 0) {
            Press(Child(window, "close"));
            return;
        }
        if (buy->currItemId != best) Press(IconOf(buy, best));
        Press(Child(window, "determine"));
        return;
    }
    if (auto* ban = window->GetComponent<BanSoul>()) {
        // The lowest-quality soul goes: chests then offer better ones.
        int worst = -1;
        for (int id : ban->soulIds)
            if (worst < 0 || Quality(id) < Quality(worst)) worst = id;
        if (worst < 0) {
            Press(Child(window, "close"));
            return;
        }
        if (ban->currItemId != worst) Press(IconOf(ban, worst));
        Press(Child(window, "determine"));
        return;
    }
    if (auto* chest = window->GetComponent<ChestDetail>()) {
        const int best = BestSoul(chest->soulIds);
        if (best < 0) {
            Press(Child(window, "close"));
            return;
        }
        if (chest->currItemId != best) Press(IconOf(chest, best));
        Press(Child(window, "determine"));
        return;
    }
    if (auto* copy = window->GetComponent<CopyPillar>()) {
        const bool healthy =
            hero && copy->currSoulId >= 0 && AffordsCopy(*hero, CopyPillar::GetCopyCost(copy->currSoulId));
        Press(Child(window, healthy ? "determine" : "close"));
        return;
    }
    if (auto* tomb = window->GetComponent<Tombstone>()) {
        // Take the selected blessing; a refused one moves the selection on to the next row.
        const int before = tomb->currBuffId;
        Press(Child(window, "determine"));
        if (TopWindow() != window) return;
        const auto& list = GameManager::instance()->configManager.buff;
        size_t at = 0;
        while (at < list.size() && list[at].id != before)
            ++at;
        if (at + 1 >= list.size()) {
            Press(Child(window, "close"));
            return;
        }
        const auto row = tomb->buffs.find(list[at + 1].id);
        if (row != tomb->buffs.end()) Press(row->second);
        return;
    }
    // The exchange, selling and bag windows, and any other window: leave it.
    GameObject* close = Child(window, "close");
    Press(close ? close : Child(window, "cancel"));
}

void Autoplayer::DecideBoard(Hero* hero) {
    const int hx = hero->currPos->x, hy = hero->currPos->y;
    const std::vector<GameObject*> enemies = engine::Scene::Current().FindGameObjectsWithTag("enemy");
    if (_policy == Policy::careful && _stalls < 2 && DecideCarefully(hero, enemies)) return;
    // Badly hurt: a fountain of life first.
    if (hero->hpRate() < 0.4f)
        for (GameObject* obj : engine::Scene::Current().FindGameObjectsWithTag("building")) {
            Building* b = BuildingOf(obj);
            if (b && b->GetBuildingType() == static_cast<int32_t>(BuildingType::fountainOfLife) &&
                Approach(hero, b->currPos.x, b->currPos.y))
                return;
        }
    if (!enemies.empty()) {
        // The nearest enemy by the way there (a marked one first: the hero can strike it now).
        const std::vector<int> fromHero = CostsFrom(hx, hy);
        const Actor* target = nullptr;
        int best = std::numeric_limits<int>::max();
        for (GameObject* e : enemies) {
            const auto* actor = e->GetComponent<Actor>();
            if (!actor || !actor->currPos) continue;
            const int ex = actor->currPos->x, ey = actor->currPos->y;
            const bool marked = _map->tipTilemapMap->GetTile(ex, ey) == &_map->tipTile_Red;
            const int d = marked ? -1 : CostOfNeighbours(fromHero, ex, ey);
            if (d < best) best = d, target = actor;
        }
        const bool inReach =
            target && Distance(hx, hy, target->currPos->x, target->currPos->y) <= hero->GetAttackDistance();
        // Summoned helpers first while no enemy can be struck from here, then the spell when it pays.
        if (_stalls < 2 && best >= 0 && Summon(hero, enemies)) return;
        if (_stalls < 2 && CastSpell(hero, enemies)) return;
        if (_stalls < 2 && target && !(inReach && hero->ap() < hero->GetAttackLevel()) &&
            Approach(hero, target->currPos->x, target->currPos->y))
            return;
    } else {
        // The floor is clear: the buildings worth a visit in order, the exit last; one the hero cannot get
        // nearer to is left for this round.
        while (GameObject* next = NextBuilding(hero)) {
            Building* b = BuildingOf(next);
            const int key = CellKey(b->currPos.x, b->currPos.y);
            const auto type = static_cast<BuildingType>(b->GetBuildingType());
            const bool nextTo = Distance(hx, hy, b->currPos.x, b->currPos.y) <= 1;
            if ((type == BuildingType::store || type == BuildingType::casino ||
                 type == BuildingType::fountainOfExchange) &&
                nextTo)
                _usedCells.push_back(key);
            if (Approach(hero, b->currPos.x, b->currPos.y)) return;
            _blockedCells.push_back(key);
        }
    }
    // Nothing to do this turn: rest, on the hero's own cell or with the board's button, or defend.
    RestOrDefend(hero, enemies);
}

bool Autoplayer::AffordsCopy(Hero& hero, float price) const {
    // The novice copies while it has 70 % of its hit points; the careful player only when what is left
    // after the price and the poison still running is 60 %.
    if (_policy != Policy::careful) return hero.hpRate() > 0.7f;
    return hero.hpRate() - price - static_cast<float>(PoisonToCome(hero)) / hero.GetMaxHP() > 0.6f;
}

void Autoplayer::RestOrDefend(Hero* hero, const std::vector<GameObject*>& enemies) {
    const int hx = hero->currPos->x, hy = hero->currPos->y;
    // An enemy is a threat when it could walk up and strike: with a move of 2 and a reach of 1 it
    // threatens at distance 3 but not at 4.
    bool threatened = false;
    for (GameObject* e : enemies) {
        auto* actor = e->GetComponent<Actor>();
        if (actor && actor->currPos &&
            Distance(hx, hy, actor->currPos->x, actor->currPos->y) <=
                actor->GetMoveDistance() + actor->GetAttackDistance())
            threatened = true;
    }
    GameObject* defend = engine::Scene::Current().Find("defend");
    if (!threatened || hero->ap() < 1 || !defend || hero->currCMD != CMDType::move) {
        Rest(hero);
        return;
    }
    Press(defend);
    // The hero still waiting means the press did not end the turn. Resting ends it instead, and no
    // defence is counted.
    if (hero->waitCmd) {
        Rest(hero);
        return;
    }
    ++_report.defences;
}

bool Autoplayer::CastSpell(Hero* hero, const std::vector<GameObject*>& enemies) {
    // The cost is 1 AP and a tenth of the hero's hit points; it is paid while the hero keeps
    // 30 % of them (a lower mark plays no better in the bot's measures, a higher one worse).
    if (hero->ap() < 1 || hero->hpRate() < 0.3f) return false;
    // Worth it when the spell's damage over the enemies it reaches is at least two blows.
    const int reached = std::min(static_cast<int>(enemies.size()), hero->GetRangeOfMagicAttack());
    // With an attack of 10 and magic of 8, three enemies in range give 24 against 20 and the spell
    // is cast; two give only 16 and it is not.
    if (hero->GetMagicAttack() * static_cast<float>(reached) < 2 * hero->GetAttack()) return false;
    // The weakest enemy first (the nearest among equals): the spell hits it for certain.
    const int hx = hero->currPos->x, hy = hero->currPos->y;
    const Actor* target = nullptr;
    float fewest = 0;
    int nearest = 0;
    for (GameObject* e : enemies) {
        auto* actor = e->GetComponent<Actor>();
        if (!actor || !actor->currPos) continue;
        const float hp = actor->GetHP();
        const int d = Distance(hx, hy, actor->currPos->x, actor->currPos->y);
        // Hit points decide and distance only breaks a tie. The first enemy is taken whatever its
        // values, since target is still null.
        if (!target || hp < fewest || (hp == fewest && d < nearest)) target = actor, fewest = hp, nearest = d;
    }
    // The spell is counted only when Command reports that it went through.
    if (!target || !Command(hero, "castSpell", [target](int& x, int& y) {
            x = target->currPos->x, y = target->currPos->y;
            return true;
        }))
        return false;
    ++_report.spells;
    return true;
}

bool Autoplayer::Summon(Hero* hero, const std::vector<GameObject*>& enemies) {
    // Spare AP: more than the next round's gain leaves room for, so the summon costs no blow; a tenth of
    // the hit points is paid as well.
    const int summons = static_cast<int>(engine::Scene::Current().FindGameObjectsWithTag("summon").size());
    // With 3 action points, a gain of 2 and a limit of 4, one point would be lost, so there is
    // some to spare. With a limit of 5 nothing would be lost and no helper is summoned.
    if (summons >= hero->GetLimitNumberOfSummons() || hero->hpRate() < 0.7f ||
        hero->ap() < hero->GetSummonLevel() || hero->ap() + hero->GetAPResume() <= hero->GetAPLimit())
        return false;
    const bool done = Command(hero, "summon", [&](int& x, int& y) {
        // The free marked cell nearest any enemy, the lowest cell among equals.
        int best = kFar;
        // A negative x stands for no cell found; the result is then false and Command leaves the
        // mode again.
        x = -1;
        _map->tipTilemapMap->ForEachCell([&](engine::Vec3Int at, const engine::Tilemap::Cell&) {
            if (!_map->IsInterior(at.x, at.y) || _map->GetElement(at.x, at.y)) return;
            for (GameObject* e : enemies) {
                const auto* actor = e->GetComponent<Actor>();
                if (!actor || !actor->currPos) continue;
                const int d = Distance(at.x, at.y, actor->currPos->x, actor->currPos->y);
                // The tie goes to the lower cell key, so the choice does not depend on the order
                // in which the tilemap visits its cells.
                if (d < best || (d == best && CellKey(at.x, at.y) < CellKey(x, y))) best = d, x = at.x, y = at.y;
            }
        });
        return x >= 0;
    });
    if (done) ++_report.summonings;
    return done;
}

// Presses the named button, has the caller pick a cell and taps it. The picking comes after the
// press because the marks it may read belong to the mode just entered. False means nothing was
// carried out, and the callers then try something else.
bool Autoplayer::Command(Hero* hero, const char* name, const std::function<bool(int&, int&)>& cell) {
    GameObject* button = engine::Scene::Current().Find(name);
    if (!button) return false;
    const CMDType before = hero->currCMD;
    Press(button);
    const CMDType armed = hero->currCMD;
    // An unchanged mode means the button was refused, so there is nothing to leave again.
    if (armed == before) return false;
    int x = 0, y = 0;
    if (cell(x, y)) {
        Tap(x, y);
        // Done once the mode is left: the hero's turn ended, or it goes on with the move range shown again.
        if (!hero->waitCmd || hero->currCMD != armed) return true;
    }
    // The tap did nothing: leave the mode again, as a player presses the button a second time.
    if (hero->currCMD != CMDType::move) Press(button);
    return false;
}

// The price of entering a cell, or -1 where the way is closed, as by enemies, helpers and other
// buildings. Obstacles that can be cleared cost more than open ground, so a detour of three free
// cells is preferred to a stone at 4. The hero's own cell counts as free because Approach searches
// from the target back to it.
int Autoplayer::StepCost(int x, int y) const {
    const GameObject* obj = _map->GetElement(x, y);
    if (!obj || obj->tag == "hero") return 1;
    const Building* b = obj->tag == "building" ? obj->GetComponent<Building>() : nullptr;
    if (!b) return -1;
    switch (static_cast<BuildingType>(b->GetBuildingType())) {
    case BuildingType::stone:
        return 4;
    // Gone as soon as they are used (a chest once a soul is taken, which the bot always does).
    case BuildingType::fountainOfLife:
    case BuildingType::chestPillar:
    case BuildingType::herbs:
    case BuildingType::chest:
        return 6;
    default:
        return -1;
    }
}

std::vector<int> Autoplayer::CostsFrom(int fx, int fy) const {
    const int w = _map->wLimit, h = _map->hLimit;
    std::vector<int> cost(static_cast<size_t>(w * h), kFar);
    // Each cell's step cost read once (the walk looks at a cell from each of its neighbours), and the open
    // list's storage kept for the thread's next walk.
    thread_local std::vector<int> steps;
    steps.assign(cost.size(), -1);
    for (int x = 1; x < w - 1; ++x)
        for (int y = 1; y < h - 1; ++y) steps[static_cast<size_t>(x * h + y)] = StepCost(x, y);
    using Item = std::pair<int, int>; // cost, cell index
    // A heap with the lowest cost on top.
    thread_local std::vector<Item> open;
    open.clear();
    const auto push = [](Item item) {
        open.push_back(item);
        std::push_heap(open.begin(), open.end(), std::greater<>{});
    };
    cost[static_cast<size_t>(fx * h + fy)] = 0;
    push({0, fx * h + fy});
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), std::greater<>{});
        const auto [c, at] = open.back();
        open.pop_back();
        if (c > cost[static_cast<size_t>(at)]) continue;
        const int x = at / h, y = at % h;
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            if (!_map->IsInterior(nx, ny)) continue;
            const size_t n = static_cast<size_t>(nx * h + ny);
            const int step = steps[n];
            if (step < 0 || c + step >= cost[n]) continue;
            cost[n] = c + step;
            push({cost[n], static_cast<int>(n)});
        }
    }
    return cost;
}

// For a target that cannot be entered itself: the cheapest cell beside it, or kFar when none can
// be reached.
int Autoplayer::CostOfNeighbours(const std::vector<int>& cost, int x, int y) const {
    int best = kFar;
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
        if (_map->IsInterior(x + dx, y + dy))
            best = std::min(best, cost[static_cast<size_t>((x + dx) * _map->hLimit + y + dy)]);
    return best;
}

GameObject* Autoplayer::NextBuilding(Hero* hero) {
    const int hx = hero->currPos->x, hy = hero->currPos->y;
    GameObject* best = nullptr;
    int bestScore = std::numeric_limits<int>::max();
    for (GameObject* obj : engine::Scene::Current().FindGameObjectsWithTag("building")) {
        Building* b = BuildingOf(obj);
        if (!b) continue;
        const int key = CellKey(b->currPos.x, b->currPos.y);
        if (std::find(_usedCells.begin(), _usedCells.end(), key) != _usedCells.end() ||
            std::find(_blockedCells.begin(), _blockedCells.end(), key) != _blockedCells.end())
            continue;
        int rank = 0;
        switch (static_cast<BuildingType>(b->GetBuildingType())) {
        case BuildingType::fountainOfLife:
            rank = hero->hpRate() < 1 ? 0 : 9;
            break;
        case BuildingType::chest:
        case BuildingType::tombstone:
        case BuildingType::chestPillar:
        case BuildingType::herbs:
        case BuildingType::ore:
            rank = 1;
            break;
        case BuildingType::well:
            rank = 2;
            break;
        case BuildingType::copyPillar:
            rank = AffordsCopy(*hero, kDearestCopy) ? 2 : -1;
            break;
        case BuildingType::store:
        case BuildingType::casino:
            rank = 3;
            break;
        case BuildingType::exit:
            rank = 8;
            break;
        default:
            rank = -1;
            break;
        }
        if (rank < 0) continue;
        const int score = rank * 100 + Distance(hx, hy, b->currPos.x, b->currPos.y);
        if (score < bestScore) bestScore = score, best = obj;
    }
    return best;
}

bool Autoplayer::Approach(Hero* hero, int x, int y) {
    const engine::Tilemap* tips = _map->tipTilemapMap;
    if (tips->GetTile(x, y) == &_map->tipTile_Red) {
        Tap(x, y);
        return true;
    }
    // The way there, measured back from the target: a marked move cell nearer by it, or a marked obstacle
    // on it that the hero can clear now (a stone struck, a fountain or chest used).
    const std::vector<int> cost = CostsFrom(x, y);
    const int h = _map->hLimit;
    int bestX = -1, bestY = -1, best = cost[static_cast<size_t>(hero->currPos->x * h + hero->currPos->y)];
    tips->ForEachCell([&](engine::Vec3Int at, const engine::Tilemap::Cell& cell) {
        if (!_map->IsInterior(at.x, at.y)) return;
        const int here = cost[static_cast<size_t>(at.x * h + at.y)];
        if (here >= kFar) return;
        int value = kFar;
        if (cell.tile == &_map->tipTile_Blue && !_map->GetElement(at.x, at.y))
            value = here;
        else if (cell.tile == &_map->tipTile_Red && _map->GetElement(at.x, at.y) && StepCost(at.x, at.y) > 1)
            value = here - StepCost(at.x, at.y) + 1;
        // The careful player keeps off cells where the enemies could finish it.
        if (value < kFar && cell.tile == &_map->tipTile_Blue) value += Peril(hero, at.x, at.y);
        if (value < best || (value == best && bestX >= 0 && CellKey(at.x, at.y) < CellKey(bestX, bestY)))
            best = value, bestX = at.x, bestY = at.y;
    });
    if (bestX < 0) return false;
    Tap(bestX, bestY);
    return true;
}

void Autoplayer::Tap(int x, int y) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vec3 world = _map->floorTilemapMap->CellToWorld(x, y) + engine::Vec3{0.5f, 0.5f, 0};
    const engine::Vec2 screen = camera->WorldToScreenPoint(world);
    Did("tap " + std::to_string(x) + "," + std::to_string(y));
    engine::Input::PointerDown(screen.x, screen.y);
    engine::Loop::Tick(kStep);
    engine::Input::PointerUp(screen.x, screen.y);
}

void Autoplayer::Press(GameObject* button) {
    if (!button) return;
    Did("press " + button->name + (button->parent() ? " of " + button->parent()->name : ""));
    Click(button);
}

void Autoplayer::Did(std::string action) {
    ++_report.actions;
    Fnv1a digest{_report.actionDigest};
    digest.Text(action);
    digest.Byte('\n');
    _report.actionDigest = digest.value;
    _lastAction = std::move(action);
}

void Autoplayer::Click(GameObject* button) {
    if (!button) return;
    if (auto* rect = engine::RectTransform::Of(button)) {
        const engine::Rect r = rect->CanvasRect();
        // The ray may hit a part of the button, such as its label, so the parents are searched as
        // well. If something else covers the centre, the loop ends without a click and the button
        // is pressed directly.
        const engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        // A press where the button shows, as a player's; a button scrolled out of view is pressed directly.
        for (GameObject* hit = engine::Input::Raycast(centre); hit; hit = hit->parent())
            if (hit == button) {
                engine::Input::ClickCanvas(centre);
                return;
            }
    }
    if (auto* b = button->GetComponent<engine::Button>()) b->Press();
}

// Searches all levels below the window, going down each branch before the next, and returns the
// first match. The window's own name is not compared.
GameObject* Autoplayer::Child(GameObject* window, const char* name) {
    if (!window) return nullptr;
    for (GameObject* child : window->children()) {
        if (child->name == name) return child;
        if (GameObject* found = Child(child, name)) return found;
    }
    return nullptr;
}

GameObject* Autoplayer::TopWindow() { return UIManager::TopWindow(); }
