/*
 * Warns on the hero's board how much health the forecast says may be lost, and words the
 * explanations of the spell, the summon and the buildings. Awake hooks Read in before each draw.
 * Read hides the warning unless the hero is waiting for a command, and otherwise compares a key of
 * the game state with the last one, so that the forecast is computed again only after a change.
 * Show then sets the line, the risk bar and the lethal warning, while the pulse runs on every
 * read. The tip is separate and is shown and hidden by its callers.
 */
#include "ui/DangerBoard.h"

#include "actors/Hero.h"
#include "buildings/Building.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/LanguageManager.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Scene.h"
#include "engine/ui/BeforeDraw.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "map/MapManager.h"
#include "ui/Accessibility.h"
#include "ui/HeroInfoBoard.h"
#include "ui/InterfaceSize.h"
#include "ui/WindowStack.h"

#include <algorithm>
#include <cmath>

namespace {
// Positions in the language's danger list; every language must keep its entries in this order.
constexpr int kLine = 0, kPoison = 1, kCounter = 2, kWarning = 3, kSpell = 8, kSummon = 9;
// The buildings' explanations follow in the danger texts, in the order of their types.
constexpr size_t kFirstBuilding = 10;

const std::string& DangerText(size_t i) { return DangerBoard::Text(i); }

// The hero while it waits for a command on its own turn.
Hero* WaitingHero() {
    MapManager* map = Map();
    if (!map || !map->currActor || map->currActor->tag != "hero") return nullptr;
    auto* hero = map->currActor->GetComponent<Hero>();
    return hero && hero->waitCmd ? hero : nullptr;
}
} // namespace

std::string DangerBoard::ExplainSpell() {
    Actor* actor = Actor::FloorHero();
    auto* hero = actor ? actor->gameObject->GetComponent<Hero>() : nullptr;
    if (!hero) return {};
    // The spell's damage per target: its power shared as the rule shares it among the enemies it strikes,
    // with the fluctuation and a magic critical at their highest; no block or defense stands in its way.
    const int32_t targets = hero->GetRangeOfMagicAttack();
    // Zero when the floor has no enemies; the call below then asks for the power as if one were
    // struck.
    const auto struck = std::min<int32_t>(targets, static_cast<int32_t>(Actor::FloorEnemies().size()));
    const float power =
        hero->IncreaseMagicAttackAccordingToTheNumberOfEnemies(std::max(struck, 1), targets, hero->GetMagicAttack());
    const float low = std::max(power, 1.0f);
    const float crit = hero->GetMagicCritChance() > 0 ? std::max(hero->GetCritDamage(), 1.0f) : 1.0f;
    // With power 10, a fluctuation of 0.25 and critical damage 2, the range runs from 10 to 10 *
    // 1.25 * 2 = 25. A hero without magic critical chance gets a factor of 1.
    const float high = low * (1 + hero->DamageFluctuation()) * crit;
    const auto lowest = static_cast<int32_t>(std::ceil(low)), highest = static_cast<int32_t>(std::ceil(high));
    const auto cost = static_cast<int32_t>(std::ceil(hero->CommandHPCost()));
    std::string text = DangerText(kSpell);
    // A damage without spread reads as one number, not "10–10".
    if (lowest == highest)
        if (const size_t range = text.find("?–?"); range != std::string::npos) text.replace(range, std::string("?–?").size(), "?");
    // The values must match the placeholders left in the text: three once the range is collapsed,
    // four otherwise.
    return lowest == highest ? LanguageManager::FillNumbers(text, {targets, lowest, cost})
                             : LanguageManager::FillNumbers(text, {targets, lowest, highest, cost});
}

std::string DangerBoard::ExplainSummon() {
    Actor* actor = Actor::FloorHero();
    auto* hero = actor ? actor->gameObject->GetComponent<Hero>() : nullptr;
    if (!hero) return {};
    const auto out = static_cast<int32_t>(engine::Scene::Current().FindGameObjectsWithTag("summon").size());
    return LanguageManager::FillNumbers(DangerText(kSummon),
                                        {hero->GetSummonLevel(), out, hero->GetLimitNumberOfSummons(),
                                         static_cast<int32_t>(std::ceil(hero->CommandHPCost()))});
}

std::string DangerBoard::ExplainBuilding(const Building& building) {
    const int32_t type = building.GetBuildingType();
    // Type 2 reads entry 12. A negative type is read as type 0, and one past the end of the list
    // gives an empty text.
    const std::string& text = Text(kFirstBuilding + static_cast<size_t>(std::max(type, 0)));
    if (type != static_cast<int32_t>(BuildingType::fountainOfLife)) return text;
    Actor* actor = Actor::FloorHero();
    auto* hero = actor ? actor->gameObject->GetComponent<Hero>() : nullptr;
    // The fountain's text is the only building text with a number filled in: the hero's heal
    // rounded up, or 15 when there is no hero.
    return LanguageManager::FillNumber(text, hero ? engine::Mathf::CeilToInt(hero->GetHealAmountFromFountainOfLife()) : 15);
}

const std::string& DangerBoard::Text(size_t i) {
    // A static string, because the function returns a reference that must outlive the call.
    static const std::string none;
    GameManager* gm = GameManager::instance();
    if (!gm || gm->languages.datas.empty()) return none;
    const auto& list = gm->languages.GetLanguageText().danger;
    return i < list.size() ? list[i] : none;
}

DangerBoard* DangerBoard::Current() {
    WindowStack* ui = Windows();
    HeroInfoBoard* board = ui ? ui->heroInfoBoard() : nullptr;
    // The board is found as a component on the hero board's own object; callers get null while
    // that board is absent.
    return board ? board->gameObject->GetComponent<DangerBoard>() : nullptr;
}

std::string DangerBoard::Line(const DangerForecast& f) {
    std::string out = LanguageManager::FillNumbers(DangerText(kLine), {f.minLoss, f.maxLoss});
    if (f.poisonMax > 0) out += LanguageManager::FillNumber(DangerText(kPoison), f.poisonMax);
    if (f.counterMax > 0) out += LanguageManager::FillNumber(DangerText(kCounter), f.counterMax);
    return out;
}

// A cheap fingerprint of the state behind the forecast. If the forecast comes to depend on
// something else, that must be added here, or the board will keep showing the old numbers.
DangerBoard::Key DangerBoard::KeyOf(Hero& hero) const {
    const MapManager* map = Map();
    // Folds each enemy's cell and action points into one number. An enemy at (3, 4) with 2 points
    // adds 3 * 16 + 4 + 2 * 977 = 2006, and the factor 31 makes the order of the list count.
    int64_t enemies = 0;
    // Read every drawn frame: the list is reused, nothing is allocated.
    engine::Scene::Current().FindGameObjectsWithTag("enemy", _tagged);
    for (engine::GameObject* obj : _tagged)
        if (const Actor* e = obj->GetComponent<Actor>(); e && e->currPos)
            enemies = enemies * 31 + e->currPos->x * 16 + e->currPos->y + e->ap() * 977;
    // Health is compared in sixteenths of a point, so smaller changes may go unnoticed. Poison and
    // defense share one field: poison 2 with defense 15 gives 2015.
    return {map ? map->roundsBegun : 0,
            hero.currPos ? hero.currPos->x * 16 + hero.currPos->y : -1,
            hero.ap(),
            static_cast<int64_t>(std::lround(hero.GetHP() * 16)),
            hero.shieldPoint(),
            hero.poisonPoint() * 1000 + hero.defense(),
            enemies,
            static_cast<int64_t>(engine::Scene::Current().CountWithTag("summon"))};
}

void DangerBoard::Awake() {
    _reader = engine::BeforeDraw::Add([this] {
        if (gameObject && gameObject->activeInHierarchy()) Read();
    });
}

// The callback holds this object's pointer, so it must not outlive the board.
DangerBoard::~DangerBoard() { engine::BeforeDraw::Remove(_reader); }

void DangerBoard::Read() {
    Hero* hero = WaitingHero();
    if (!hero) {
        if (_shown) Hide();
        return;
    }
    const Key key = KeyOf(*hero);
    // The _shown test covers the return after Hide, when the key may be the same as before but the
    // parts have been switched off.
    if (!_shown || key != _key) {
        _key = key;
        Show(hero);
    }
    if (_lethal) Pulse();
}

void DangerBoard::Show(Hero* hero) {
    _forecast = DangerPreview::Forecast(*hero);
    _shown = true;
    _lethal = _forecast.lethal;
    // Without a possible loss the tab and the bar are off, yet _shown stays true so that the
    // forecast is not repeated on every draw.
    const bool danger = _forecast.maxLoss > 0;
    if (tab) tab->SetActive(danger);
    if (line) line->text = Line(_forecast);
    FitTab();
    if (riskBar) {
        const float max = std::max(hero->GetMaxHP(), 1.0f);
        const float hp = std::clamp(hero->GetHP() / max, 0.0f, 1.0f);
        // Limited to the health that is left, so the marked stretch cannot run past the empty end
        // of the bar.
        const float loss = std::clamp(static_cast<float>(_forecast.maxLoss) / max, 0.0f, hp);
        riskBar->gameObject->SetActive(danger && loss > 0);
        riskBar->sizeDelta.x = barWidth * loss;
        // Centres the stretch so that it ends at the current health. With 60 of 100 health and a
        // loss of 20 it covers 40% to 60%, and its centre lies at 0, the middle of the bar.
        riskBar->gameObject->transform.localPosition.x = -barWidth / 2 + barWidth * (hp - loss / 2);
    }
    // The steady opacity; when the forecast is lethal, Pulse replaces it within the same Read.
    if (riskImage) riskImage->color.a = 0.8f;
    MapManager* map = Map();
    // Remembers the last floor warned about, so that repeated lethal forecasts on one floor raise
    // a single reminder.
    if (_lethal && map && _warnedFloor != map->mapData.level) {
        _warnedFloor = map->mapData.level;
        if (WindowStack* ui = Windows()) ui->CreateRemindBoard(DangerText(kWarning));
    }
}

// The tab grows to the right to hold its line (larger with Large text), its left edge where it was made.
void DangerBoard::FitTab() {
    auto* rt = tab ? engine::RectTransform::Of(tab) : nullptr;
    auto* box = line ? engine::RectTransform::Of(line->gameObject) : nullptr;
    if (!rt || !box) return;
    // Taken on the first call only, since the tab's own width and position are changed below.
    if (_tabWidth == 0) {
        _tabWidth = rt->sizeDelta.x;
        _tabLeft = tab->transform.localPosition.x - _tabWidth / 2;
    }
    const float inset = _tabWidth - box->sizeDelta.x;
    box->sizeDelta.x = 4000;  // measured on one line
    const engine::Vec2 need = line->PreferredSize();
    const float width = std::max(_tabWidth, need.x + inset);
    box->sizeDelta = {width - inset, std::max(box->sizeDelta.y, need.y)};
    rt->sizeDelta = {width, std::max(rt->sizeDelta.y, need.y + 6)};
    // The position is the tab's centre, so it moves by half of any growth: with the left edge at
    // 10, a width of 200 puts it at 110 and a width of 260 at 140.
    tab->transform.localPosition.x = _tabLeft + width / 2;
}

void DangerBoard::Hide() {
    _shown = false;
    _lethal = false;
    _forecast = {};
    if (tab) tab->SetActive(false);
    if (riskBar) riskBar->gameObject->SetActive(false);
}

// Asks for continued frames only while the bar pulses; with reduced motion its opacity is
// constant.
bool DangerBoard::Animating() const { return _lethal && _shown && !Accessibility::ReducedMotion(); }

void DangerBoard::Pulse() {
    // Twice a second, on the real-time clock: it pulses at the same pace in fast mode.
    if (!riskImage) return;
    if (Accessibility::ReducedMotion()) {
        riskImage->color.a = calmAlpha;
        return;
    }
    const double t = static_cast<double>(engine::Clock::UnscaledTimeUs()) / 1e6;
    // Swings between 0.10 and 1.0, two full waves a second: the peak comes at 0.125 s and the low
    // at 0.375 s.
    riskImage->color.a = static_cast<float>(0.55 + 0.45 * std::sin(t * 2 * 3.14159265358979 * 2));
}

void DangerBoard::ShowTip(const std::string& text) {
    // An empty text leaves the tip as it is; it does not hide one already shown.
    if (!tip || !tipText || text.empty()) return;
    tipText->text = text;
    tip->SetActive(true);  // the reading aids apply as it shows
    // Needs the new text in place, and must run before the scale is worked out, which depends on
    // the fitted height.
    FitTip();
    // At the interface's size, hanging from the screen's top edge.
    const engine::RectTransform* rt = engine::RectTransform::Of(tip);
    const float scale = rt ? InterfaceSize::WindowScale(rt->width(), rt->height()) : 1;
    tip->transform.localScale = {scale, scale, 1};
}

// The tip grows downwards to hold all its lines (more of them with Large text), never below its made height.
void DangerBoard::FitTip() {
    auto* rt = engine::RectTransform::Of(tip);
    auto* box = engine::RectTransform::Of(tipText->gameObject);
    engine::GameObject* back = tip->Find("back");
    if (!rt || !box) return;
    // The made heights are kept from the first call, so a short text after a long one brings the
    // tip back to its original size.
    if (_tipHeight == 0) {
        _tipHeight = rt->sizeDelta.y;
        _tipTextHeight = box->sizeDelta.y;
    }
    box->sizeDelta.y = std::max(_tipTextHeight, tipText->PreferredSize().y + 8);
    // Keeps the original margin around the text. With a made tip of 100 and text box of 80, lines
    // needing 112 give a box of 120 and a tip of 140.
    rt->sizeDelta.y = box->sizeDelta.y + (_tipHeight - _tipTextHeight);
    if (auto* panel = back ? engine::RectTransform::Of(back) : nullptr) panel->sizeDelta.y = rt->sizeDelta.y;
}

void DangerBoard::HideTip() {
    if (tip) tip->SetActive(false);
}

bool DangerBoard::TipShown() const { return tip && tip->activeSelf(); }
