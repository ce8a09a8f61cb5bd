/*
 * Shows the acting hero's state and turns the board's buttons into commands. Init fills the board,
 * ReadMarks then redraws what the actor has marked as changed, and Update watches whose turn it
 * is. Commands look the hero up at each press, so they do nothing outside a hero's turn. The fold
 * button's rotation is the state that Init, FoldGroupOfButtons, Disarm and the tweens' end
 * callbacks share, while tweenComplete holds back presses during a slide.
 */
#include "ui/HeroInfoBoard.h"

#include "actors/Hero.h"
#include "actors/Shown.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/LanguageManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "map/MapManager.h"
#include "ui/Tween.h"
#include "ui/WindowStack.h"

#include <algorithm>
#include <utility>
#include <string>

namespace {
constexpr int floorText = 15, enemyTurnText = 24;

// Returns a reference, so the empty fallback is static to outlive the call. The cast turns a
// negative index into a huge one, and the single comparison rejects both ends.
const std::string& RemindText(int idx) {
    static const std::string none;
    GameManager* gm = GameManager::instance();
    if (!gm || gm->languages.datas.empty()) return none;
    const std::vector<std::string>& list = gm->languages.GetLanguageText().remind;
    return static_cast<size_t>(idx) < list.size() ? list[static_cast<size_t>(idx)] : none;
}
} // namespace

// Null between turns and while anything not tagged "hero" acts; callers rely on this to ignore
// presses then.
Hero* HeroInfoBoard::CurrentHero() const {
    GameManager* gm = GameManager::instance();
    if (!gm || !gm->map || !gm->map->currActor || gm->map->currActor->tag != "hero") return nullptr;
    return gm->map->currActor->GetComponent<Hero>();
}

// The rotation changes as soon as a slide starts, so this tells where the group is heading, not
// whether it has arrived.
bool HeroInfoBoard::groupOpen() const { return foldBt && foldBt->gameObject->transform.rotation != 0; }

float HeroInfoBoard::GroupRowY() const {
    // The fold button's own row, docked on the board's top edge: the band the board's cells keep clear of.
    return foldBt->gameObject->transform.localPosition.y;
}

void HeroInfoBoard::DrawText() {
    if (nameTt && currActor) nameTt->text = currActor->GetActorName();
    ShowRunInfo();
}

void HeroInfoBoard::Init(Actor* actor) {
    InfoBoard::Init(actor);
    ShowRunInfo();
    // Init runs again for later turns, but the language event must hold this board's listener only
    // once.
    if (GameManager* gm = GameManager::instance(); gm && !_listening) {
        _redraw = Multicast<>::Bind(this, &HeroInfoBoard::DrawText);
        gm->languages.redrawText.Add(_redraw);
        _listening = true;
    }
    ShowArmedCommand();
    if (!foldBt) return;
    engine::GameObject* fold = foldBt->gameObject;
    // Set before the tweens are prepared, because their end callback reads the rotation to decide
    // whether to hide a button.
    fold->transform.rotation = 0;
    // Each turn begins with the group folded: its buttons back under the fold button and hidden.
    const float rowY = GroupRowY();
    for (engine::RectTransform* bt : groupOfBts) {
        auto* tween = bt->gameObject->GetComponent<Tween>();
        if (!tween) continue;
        engine::GameObject* button = bt->gameObject;
        button->transform.localPosition = {fold->transform.localPosition.x, rowY, button->transform.localPosition.z};
        button->SetActive(false);
        tween->tweenTime = 0;
        tween->Init(
            fold->transform.localPosition.x, fold->transform.localPosition.x,
            [button, rowY](float v) {
                button->transform.localPosition = {v, rowY, button->transform.localPosition.z};
            },
            [this, button, fold] {
                // Every button's tween ends here by itself, so the first one to finish already
                // lets the fold button be pressed again.
                tweenComplete = true;
                // The rotation is read when the slide ends: 0 means the group was folding and the
                // button goes, 180 means it was opening and the button stays.
                if (fold->transform.rotation == 0) button->SetActive(false);
            });
    }
    // Set here as well, so a slide cut short by a new turn cannot leave the fold button deaf.
    tweenComplete = true;
}

void HeroInfoBoard::ReadMarks() {
    if (!currActor) return;
    // Taken once and kept, because the base board's part and the checks below must see the same
    // marks.
    const uint32_t marks = currActor->TakeShown();
    ReadMarked(marks);
    if (marks & Shown::gold && goldTt) goldTt->text = std::to_string(std::max(currActor->gold(), 0));
    if (marks & Shown::commands) ShowArmedCommand();
}

void HeroInfoBoard::ShowArmedCommand() {
    // Found once per hero shown: a board may show a stand-in actor in tests.
    if (_heroOf != currActor) {
        // The actor is remembered even when the cast gives null, so a board showing something else
        // does not repeat the cast on each call.
        _heroOf = currActor;
        _hero = dynamic_cast<Hero*>(currActor);
    }
    const bool waiting = _hero && _hero->waitCmd;
    const std::pair<engine::Image*, CMDType> buttons[] = {{castSpellBt, CMDType::skill}, {summonBt, CMDType::summon}};
    // Both buttons are set each time, so a command that is left loses its grey. With the skill
    // armed, the spell button is grey and the summon button plain; with waitCmd false, both are
    // plain.
    for (const auto& [button, mode] : buttons)
        if (button) button->material = waiting && _hero->currCMD == mode ? &imageGary : nullptr;
}

void HeroInfoBoard::ShowRunInfo() {
    GameManager* gm = GameManager::instance();
    // Levels count from 0, so level 0 is shown as floor 1.
    if (floorTt && gm && gm->map)
        floorTt->text = LanguageManager::FillNumber(RemindText(floorText), gm->map->mapData.level + 1);
    if (enemyTurnTt) enemyTurnTt->text = RemindText(enemyTurnText);
    if (goldTt && currActor) goldTt->text = std::to_string(std::max(currActor->gold(), 0));
}

void HeroInfoBoard::UpdateHP(Actor* actor) {
    InfoBoard::UpdateHP(actor);
    // The base board hears of any actor's change, but the costs belong only to the one shown here,
    // and only if it is a hero.
    if (!actor || actor != currActor) return;
    auto* hero = dynamic_cast<Hero*>(actor);
    if (!hero) return;
    // Rounded up, so a cost of 7.2 reads 8 and the button never promises less than is taken.
    const std::string cost = std::to_string(engine::Mathf::CeilToInt(hero->CommandHPCost()));
    FitCost(spellCostTt, cost);
    FitCost(summonCostTt, cost);
}

void HeroInfoBoard::FitCost(engine::Text* number, const std::string& cost) {
    if (!number) return;
    number->text = cost;
    // A cost of many digits widens its tab instead of breaking over two lines.
    auto* box = engine::RectTransform::Of(number->gameObject);
    auto* tab = engine::RectTransform::Of(number->gameObject->parent());
    if (!box || !tab) return;
    // Measured after the text is set, since the size depends on it. A number 30 wide keeps the
    // minimum box of 36 and a tab of 62; one 50 wide gets a box of 54 and a tab of 80.
    const float width = std::max(36.0f, number->PreferredSize().x + 4);
    box->sizeDelta.x = width;
    tab->sizeDelta.x = 26 + width;
}

void HeroInfoBoard::Update() {
    if (!enemyTurnTt) return;
    GameManager* gm = GameManager::instance();
    const engine::GameObject* acting = gm && gm->map ? gm->map->currActor : nullptr;
    // With no acting object this is false and the mark is hidden.
    const bool enemiesAct = acting && acting->tag != "hero";
    if (enemyTurnTt->gameObject->activeSelf() != enemiesAct) enemyTurnTt->gameObject->SetActive(enemiesAct);
}

void HeroInfoBoard::FoldGroupOfButtons() {
    // Presses during a slide are dropped, so the targets are not changed halfway.
    if (!tweenComplete || !foldBt) return;
    tweenComplete = false;
    engine::GameObject* fold = foldBt->gameObject;
    const float foldX = fold->transform.localPosition.x;
    if (groupOpen()) {
        // The buttons stay visible while they slide back; the end callback hides them once the
        // rotation is 0.
        for (engine::RectTransform* bt : groupOfBts)
            if (auto* tween = bt->gameObject->GetComponent<Tween>()) tween->SetTargetValue(foldX);
        fold->transform.rotation = 0;
        return;
    }
    // To the right of the fold button; where the screen's edge leaves no room for the row there (large
    // interface sizes), to the left of the souls button instead, along the same band.
    const bool right = GroupFitsRight();
    for (size_t i = 0; i < groupOfBts.size(); ++i) {
        engine::RectTransform* bt = groupOfBts[i];
        bt->gameObject->SetActive(true);
        // The left side starts one place further out to pass the souls button. With buttons 60
        // wide and a gap of 24 a place is 84: the first two stand at +84 and +168 on the right, or
        // at -168 and -252 on the left. Even spacing needs buttons of equal width.
        const float step = right ? static_cast<float>(i + 1) : -static_cast<float>(i + 2);
        if (auto* tween = bt->gameObject->GetComponent<Tween>())
            tween->SetTargetValue(foldX + step * (bt->width() + groupGap));
    }
    fold->transform.rotation = 180;
}

// Canvas x is measured from the middle, so the right edge is half the width. On a canvas 1920
// wide, three buttons of 60 with gaps of 24 reach 252, or 378 at scale 1.5, and fit while the fold
// button's right edge is at most 582. foldBt must be set.
bool HeroInfoBoard::GroupFitsRight() const {
    const engine::Rect at = foldBt->CanvasRect();
    const float scale = std::abs(foldBt->LossyScale().x);
    float reach = 0;
    for (const engine::RectTransform* bt : groupOfBts) reach += bt->width() + groupGap;
    return at.xMax() + reach * scale <= engine::Canvas::Size().x / 2;
}

void HeroInfoBoard::OpenDetailInfo() {
    if (WindowStack* ui = Windows()) ui->CreateHeroDetailInfo();
}

void HeroInfoBoard::HeroRest() {
    if (Hero* hero = CurrentHero()) hero->Rest();
}

void HeroInfoBoard::HeroDefend() {
    if (Hero* hero = CurrentHero()) hero->StartDefend();
}

void HeroInfoBoard::HeroCastSpell() { ArmOrAsk(CMDType::skill, &Hero::ReadyToCastSpell); }

void HeroInfoBoard::HeroSummoning() { ArmOrAsk(CMDType::summon, &Hero::ReadyToSummonMonsters); }

// Without a window stack there is nowhere to ask, so the command is armed directly.
void HeroInfoBoard::ArmOrAsk(CMDType mode, void (Hero::*arm)()) {
    Hero* hero = CurrentHero();
    if (!hero) return;
    WindowStack* ui = Windows();
    if (!ui || !hero->ArmingIsLethal(mode)) return (hero->*arm)();
    ui->CreateWarning(
        lethalCostWarning,
        [this, hero, arm] {
            // The answer comes later, when the turn may have passed. The hero is compared with the
            // current one before being used, and a mismatch does nothing.
            if (CurrentHero() == hero) (hero->*arm)();
        },
        [] {});
}

void HeroInfoBoard::Setting() {
    if (WindowStack* ui = Windows()) ui->CreateGameSetting();
}

void HeroInfoBoard::BackGameMenu() {
    WindowStack* ui = Windows();
    if (!ui) return;
    ui->CreateWarning(
        4,
        [] {
            // The managers are looked up when the player confirms, not when the question opens.
            // The run is left before the menu is made.
            GameManager* gm = GameManager::instance();
            if (gm && gm->map) gm->map->Exit();
            if (WindowStack* menu = Windows()) menu->CreateGameMenu();
        },
        [] {});
}

void HeroInfoBoard::DisplaySoulList() {
    if (WindowStack* ui = Windows()) ui->CreateSoulBag();
}

// The label takes the new amount, never below 0, while the number board gets both amounts to show
// the change; its flag is false for gold and true for money.
void HeroInfoBoard::UpdateGold(int origin, int target) {
    if (goldTt) goldTt->text = std::to_string(std::max(target, 0));
    if (WindowStack* ui = Windows()) ui->CreateNumberBoard(false, origin, target);
}

void HeroInfoBoard::UpdateMoney(int origin, int target) {
    if (WindowStack* ui = Windows()) ui->CreateNumberBoard(true, origin, target);
}

// Leaves one thing per call, an armed command before the open group, so a hero with both needs two
// calls.
bool HeroInfoBoard::Disarm() {
    Hero* hero = CurrentHero();
    if (!hero) return false;
    // Asked again while armed, each mode is left and the move range comes back.
    if (hero->currCMD == CMDType::skill) hero->ReadyToCastSpell();
    else if (hero->currCMD == CMDType::summon) hero->ReadyToSummonMonsters();
    else if (groupOpen()) FoldGroupOfButtons();
    else return false;
    return true;
}
