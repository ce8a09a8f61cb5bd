#include "actors/DangerPreview.h"

#include "actors/Actor.h"
#include "core/GameParts.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Scene.h"
#include "map/MapManager.h"

#include <algorithm>
#include <cmath>

using engine::Mathf;

namespace {

constexpr int kDirX[4] = {-1, 0, 1, 0};
constexpr int kDirY[4] = {0, 1, 0, -1};

// How one enemy can strike the hero this round.
struct Striker {
    DangerPreview::Range perAttack;
    int attacks = 0;     // attack commands it has AP for once in reach
    bool sure = false;   // it stands in reach with no summon nearer, so it strikes the hero for certain
    float poisonPerHit = 0;
    int hitsPerAttack = 1;
};

} // namespace

DangerPreview::Range DangerPreview::HitRange(Actor& striker, Actor& target, float attack) {
    // The raw attack and damage as a hit computes them, the fluctuation at 0 and at its top.
    const float raw = striker.IncreaseDamageRatioFromMaxHP(static_cast<float>(striker.GetAttackLevel()) * attack +
                                                           static_cast<float>(striker.disposableAttack()));
    const float flat = striker.IncreaseDamageWhenEnemyFullHP(&target) + raw +
                       striker.IncreaseDamageWhenEnemyHalfHP(&target) + striker.GetAffixValue(4);
    const float unhurt = target.hpRate() == 1 ? 1 + striker.GetAffixValue(80) : 1.0f;
    Range d{std::max(flat, 1.0f) * unhurt, 0};
    d.max = d.min * (1 + striker.DamageFluctuation());
    const float crit = striker.GetCritDamage();
    if (striker.GetCritChance() >= 1) d.min *= crit;
    if (striker.GetCritChance() > 0) d.max *= std::max(crit, 1.0f);
    const auto broken = static_cast<float>(target.brokenPoint());
    d.min += broken;
    d.max += broken;
    if (target.GetBlockChance() > 0) d.min = std::max(d.min - target.GetBlockAmount(), 0.0f);
    if (target.GetBlockChance() >= 1) d.max = std::max(d.max - target.GetBlockAmount(), 0.0f);
    // A hit takes whole hit points, rounded up.
    const auto defense = static_cast<float>(target.defense());
    return {std::ceil(std::max(d.min - defense, 0.0f)), std::ceil(std::max(d.max - defense, 0.0f))};
}

DangerPreview::Range DangerPreview::AttackRange(Actor& striker, Actor& target) {
    const float chance = striker.GetContinuousAttackChance();
    const int hits = chance > 0 ? Mathf::CeilToInt(striker.GetNumberOfContinuousAttack()) + 1 : 1;
    Range total;
    for (int i = 0; i < hits; ++i) {
        const Range hit = HitRange(striker, target, striker.GetAttack() / std::ldexp(1.0f, i));
        if (i == 0 || chance >= 1) total.min += hit.min;
        total.max += hit.max;
    }
    return total;
}

void DangerPreview::Walks(const MapManager& map, const MapPos& from, const MapPos& hero, const MapPos& heroNow,
                          std::vector<int>& steps) {
    const int h = map.hLimit;
    steps.assign(static_cast<size_t>(map.wLimit) * h, -1);
    // Breadth first, the queue a list of cell indices (x * h + y) read from its head (kept for the thread's
    // next walk: the careful player asks for many).
    thread_local std::vector<int> queue;
    queue.clear();
    queue.push_back(from.x * h + from.y);
    steps[static_cast<size_t>(queue.back())] = 0;
    for (size_t head = 0; head < queue.size(); ++head) {
        const int cell = queue[head], cx = cell / h, cy = cell % h;
        for (int d = 0; d < 4; ++d) {
            const int x = cx + kDirX[d], y = cy + kDirY[d];
            if (!map.IsInterior(x, y) || steps[static_cast<size_t>(x * h + y)] >= 0) continue;
            const bool taken = (map.GetElement(x, y) && !(heroNow.x == x && heroNow.y == y)) || (hero.x == x && hero.y == y);
            if (taken) continue;
            steps[static_cast<size_t>(x * h + y)] = steps[static_cast<size_t>(cell)] + 1;
            queue.push_back(x * h + y);
        }
    }
}

DangerForecast DangerPreview::Forecast(Actor& hero) {
    if (!hero.currPos) return {};
    return Forecast(hero, *hero.currPos);
}

DangerForecast DangerPreview::Forecast(Actor& hero, const MapPos& at) {
    DangerForecast out;
    MapManager* map = Map();
    if (!map || !hero.currPos) return out;
    const MapPos heroCell(at.x, at.y), heroNow(hero.currPos->x, hero.currPos->y);
    std::vector<uint8_t> inReach(static_cast<size_t>(map->wLimit) * map->hLimit, 0);
    std::vector<Striker> strikers;
    const auto summons = engine::Scene::Current().FindGameObjectsWithTag("summon");
    for (Actor* enemy : Actor::FloorEnemies()) {
        if (!enemy->currPos || enemy->hpRate() <= 0 || enemy->faintPoint() > 0 || enemy->ap() <= 0) continue;
        const int move = std::max(enemy->GetMoveDistance(), 1);
        const int range = enemy->GetAttackDistance();
        const int ap = enemy->ap();
        // Each walk of up to `move` cells spends 1 AP; an attack needs some AP left after the walks.
        thread_local std::vector<int> walks;
        Walks(*map, *enemy->currPos, heroCell, heroNow, walks);
        int movesToHero = -1;
        for (int x = 1; x < map->wLimit - 1; ++x) {
            for (int y = 1; y < map->hLimit - 1; ++y) {
                const int w = walks[static_cast<size_t>(x) * map->hLimit + y];
                if (w < 0) continue;
                const int moves = (w + move - 1) / move;
                if (moves >= ap) continue;
                for (int i = x - range; i <= x + range; ++i)
                    for (int j = y - range; j <= y + range; ++j)
                        if (std::abs(i - x) + std::abs(j - y) <= range && map->IsInterior(i, j))
                            inReach[static_cast<size_t>(i) * map->hLimit + j] = 1;
                if (MapPos::CalDistance(MapPos(x, y), heroCell) <= range && (movesToHero < 0 || moves < movesToHero))
                    movesToHero = moves;
            }
        }
        // An unseen hero is not struck (the invisibility of a hero that waits wears off first).
        if (movesToHero < 0 || hero.invisiblePoint() > 1) continue;
        Striker s;
        s.perAttack = AttackRange(*enemy, hero);
        s.attacks = (ap - movesToHero + enemy->GetAttackLevel() - 1) / enemy->GetAttackLevel();
        s.hitsPerAttack = enemy->GetContinuousAttackChance() > 0
                              ? Mathf::CeilToInt(enemy->GetNumberOfContinuousAttack()) + 1
                              : 1;
        s.poisonPerHit = static_cast<float>(Mathf::CeilToInt(enemy->GetPoisonAttack()));
        bool summonNear = false;
        for (engine::GameObject* summon : summons) {
            const auto* actor = summon->GetComponent<Actor>();
            if (actor && actor->currPos &&
                MapPos::CalDistance(*actor->currPos, *enemy->currPos) <= MapPos::CalDistance(heroCell, *enemy->currPos))
                summonNear = true;
        }
        s.sure = movesToHero == 0 && !summonNear && hero.invisiblePoint() == 0;
        strikers.push_back(s);
    }
    for (int x = 0; x < map->wLimit; ++x)
        for (int y = 0; y < map->hLimit; ++y)
            if (inReach[static_cast<size_t>(x) * map->hLimit + y]) out.reach.emplace_back(x, y);

    // Dodges take whole attacks here: the smallest at most, the largest at least.
    std::vector<Range> attacks;
    float poisonMin = 0, poisonMax = 0;
    for (const Striker& s : strikers) {
        for (int i = 0; i < s.attacks; ++i)
            attacks.push_back({s.sure ? s.perAttack.min : 0, s.perAttack.max});
        if (s.sure) poisonMin += s.poisonPerHit * static_cast<float>(s.attacks);
        poisonMax += s.poisonPerHit * static_cast<float>(s.attacks * s.hitsPerAttack);
    }
    out.strikers = static_cast<int32_t>(strikers.size());
    const auto dodged = static_cast<size_t>(std::max(hero.dodgePoint(), 0));
    float lossMin = 0, lossMax = 0;
    std::vector<float> mins, maxs;
    for (const Range& a : attacks) {
        mins.push_back(a.min);
        maxs.push_back(a.max);
    }
    std::sort(mins.begin(), mins.end());
    std::sort(maxs.begin(), maxs.end());
    for (size_t i = 0; i + dodged < mins.size(); ++i) lossMin += mins[i];
    for (size_t i = std::min(dodged, maxs.size()); i < maxs.size(); ++i) lossMax += maxs[i];
    const auto shield = static_cast<float>(hero.shieldPoint());
    // The poison tick at the start of the hero's next turn: what it holds now and what the hits add.
    out.poisonMin = Mathf::WrapAdd(hero.poisonPoint(), Mathf::CeilToInt(poisonMin));
    out.poisonMax = Mathf::WrapAdd(hero.poisonPoint(), Mathf::CeilToInt(poisonMax));
    out.minLoss = Mathf::CeilToInt(std::max(lossMin - shield, 0.0f)) + out.poisonMin;
    const float shieldLeft = std::max(shield - lossMax, 0.0f);
    out.maxLoss = Mathf::CeilToInt(std::max(lossMax - shield, 0.0f)) +
                  Mathf::CeilToInt(std::max(static_cast<float>(out.poisonMax) - shieldLeft, 0.0f));
    out.lethal = out.maxLoss > 0 && static_cast<float>(out.maxLoss) >= hero.GetHP();

    // A counterattack is a full hit of 1.75 times the enemy's attack, taken when the hero strikes it.
    const int heroRange = hero.GetAttackDistance();
    for (Actor* enemy : Actor::FloorEnemies()) {
        if (!enemy->currPos || enemy->GetCounterattackChance() <= 0) continue;
        if (MapPos::CalDistance(*enemy->currPos, heroCell) > heroRange) continue;
        const Range counter = HitRange(*enemy, hero, enemy->GetAttack() * 1.75f);
        out.counterMax = std::max(out.counterMax, Mathf::CeilToInt(counter.max));
    }
    return out;
}
