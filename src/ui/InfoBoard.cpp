/*
 * Shows one actor's numbers on a panel and keeps them current. Init binds an actor and reads
 * everything; from then on a callback run before drawing takes the actor's marks, and ReadMarked
 * calls just the readouts whose bits are set. A readout first compares its argument with
 * currActor, so a call for another actor or for null changes nothing. Counter readouts go through
 * SetCounter, which fits a counter to its number and has LayoutCounters place the row again when a
 * width or visibility changed. Recover unbinds the actor and hides the panel.
 */
#include "ui/InfoBoard.h"

#include "actors/Actor.h"
#include "actors/Shown.h"
#include "core/GameParts.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/ui/BeforeDraw.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "ui/WindowStack.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <utility>
#include <string>

namespace {
void SetText(engine::GameObject* holder, const std::string& text) {
    if (!holder) return;
    if (auto* t = holder->GetComponentInChildren<engine::Text>(true)) t->text = text;
}

std::string Ceil(float v) { return std::to_string(engine::Mathf::CeilToInt(v)); }
} // namespace

void InfoBoard::Awake() {
    // While the board is inactive it takes no marks, so they are still there to read when it shows
    // again.
    _reader = engine::BeforeDraw::Add([this] {
        if (gameObject && gameObject->activeInHierarchy()) ReadMarks();
    });
}

// The callback holds `this`, so it has to go before the board does.
InfoBoard::~InfoBoard() { engine::BeforeDraw::Remove(_reader); }

bool InfoBoard::IsHero(const Actor* actor) { return actor && actor->gameObject && actor->gameObject->tag == "hero"; }

void InfoBoard::ReadMarks() {
    if (currActor) ReadMarked(currActor->TakeShown());
}

void InfoBoard::ReadMarked(uint32_t marks) {
    if (!marks) return;
    Actor* a = currActor;
    // In the order the readouts always ran: the main numbers first, then the counters.
    const std::pair<uint32_t, void (InfoBoard::*)(Actor*)> readouts[] = {
        {Shown::hp, &InfoBoard::UpdateHP},
        {Shown::moveDistance, &InfoBoard::UpdateMoveDistance},
        {Shown::defense, &InfoBoard::UpdateDefense},
        {Shown::ap, &InfoBoard::UpdateAP},
        {Shown::attack, &InfoBoard::UpdateAttack},
        {Shown::poison, &InfoBoard::UpdatePoisonPoint},
        {Shown::shield, &InfoBoard::UpdateShieldPoint},
        {Shown::disposableAttack, &InfoBoard::UpdateDisposableATK},
        {Shown::magicCrit, &InfoBoard::UpdateMagicCritPoint},
        {Shown::magic, &InfoBoard::UpdateMagicPoint},
        {Shown::broken, &InfoBoard::UpdateBrokenPoint},
        {Shown::faint, &InfoBoard::UpdateFaintPoint},
        {Shown::invisible, &InfoBoard::UpdateInvisiblePoint},
        {Shown::dodge, &InfoBoard::UpdateDodgePoint},
    };
    // A mask of hp and poison runs UpdateHP, then UpdatePoisonPoint; a bit without a row here is
    // ignored. UpdateHP is virtual, so a derived board's version runs through the table too.
    for (const auto& [mark, readout] : readouts)
        if (marks & mark) (this->*readout)(a);
}

void InfoBoard::Init(Actor* actor) {
    // Binding the same actor again reads nothing. Recover clears currActor, so an actor that comes
    // back afterwards is read in full.
    if (actor == currActor) return;
    currActor = actor;
    // Everything is read now: what was marked before is shown already.
    if (actor) actor->TakeShown();
    // The last actor's tween must stop first, or it would keep writing over the new fill. With the
    // bar already at the new actor's rate, UpdateHP below has no distance to trail.
    _whiteTween.Kill();
    SetWhiteBar(actor ? actor->hpRate() : 0);
    if (gameObject) gameObject->SetActive(true);
    if (nameTt && actor) nameTt->text = actor->GetActorName();
    if (portrait && actor && actor->sprite) portrait->Load(actor->sprite->address);
    RefreshBoardValue(actor);
    UpdatePoisonPoint(actor);
    UpdateShieldPoint(actor);
    UpdateDisposableATK(actor);
    UpdateDefense(actor);
    UpdateMagicCritPoint(actor);
    UpdateMagicPoint(actor);
    UpdateBrokenPoint(actor);
    UpdateFaintPoint(actor);
    UpdateInvisiblePoint(actor);
    UpdateDodgePoint(actor);
}

void InfoBoard::Recover(Actor* actor) {
    // A late call for an actor that has been replaced must not hide the board of the one shown
    // now.
    if (!actor || actor != currActor) return;
    currActor = nullptr;
    _whiteTween.Kill();
    if (gameObject) gameObject->SetActive(false);
}

void InfoBoard::OpenDetailInfo() {
    if (WindowStack* ui = Windows(); ui && currActor) ui->CreateActorAffixInfo(currActor);
}

void InfoBoard::RefreshBoardValue(Actor* actor) {
    UpdateHP(actor);
    UpdateMoveDistance(actor);
    UpdateDefense(actor);
    UpdateAP(actor);
}

float InfoBoard::WhiteBarFill() const {
    const auto* img = whiteBar ? whiteBar->gameObject->GetComponent<engine::Image>() : nullptr;
    return img ? img->fillAmount : 0;
}

void InfoBoard::SetWhiteBar(float fill) {
    if (auto* img = whiteBar ? whiteBar->gameObject->GetComponent<engine::Image>() : nullptr) img->SetFill(fill);
}

void InfoBoard::UpdateHP(Actor* actor) {
    if (!actor || actor != currActor) return;
    const float rate = actor->hpRate();
    const float maxHP = actor->GetMaxHP();
    // Rounded up, so a sliver of life never reads as 0: a rate of 0.01 of 30 is 0.3 and shows "1 /
    // 30".
    if (hp) hp->text = Ceil(maxHP * rate) + " / " + Ceil(maxHP);
    if (hpSld) hpSld->SetValue(rate, false);
    // The trailing bar follows in |change| seconds, so a full bar takes one second.
    auto* img = whiteBar ? whiteBar->gameObject->GetComponent<engine::Image>() : nullptr;
    if (img) {
        // Two tweens would fight over one fill. The new one starts where the bar stands now:
        // caught at 0.8 with the rate now 0.5, it runs for 0.3 seconds.
        _whiteTween.Kill();
        const float from = img->fillAmount;
        const float seconds = std::abs(from - rate);
        _whiteTween = engine::Tweens::Float(img, from, rate, seconds, [img](float v) { img->SetFill(v); })
                          .SetEase(engine::Ease::OutQuad);
    }
    // Attack is read along with hit points, which is why RefreshBoardValue has no call of its own
    // for it.
    UpdateAttack(actor);
}

void InfoBoard::UpdateAttack(Actor* actor) {
    if (actor && actor == currActor) SetText(atk, Ceil(actor->GetAttack()));
}

void InfoBoard::UpdateAP(Actor* actor) {
    if (actor && actor == currActor) SetText(ap, std::to_string(actor->ap()) + " / " + std::to_string(actor->GetAPLimit()));
}

void InfoBoard::UpdateMoveDistance(Actor* actor) {
    if (actor && actor == currActor) SetText(moveDistance, std::to_string(actor->GetMoveDistance()));
}

void InfoBoard::SetCounter(engine::GameObject* counter, int value) {
    if (!counter) return;
    const bool show = value > 0, shown = counter->activeSelf();
    // Measured before the number changes, to compare with the width after fitting.
    const float width = CounterWidth(counter);
    if (show) {
        counter->SetActive(true);  // its number takes the reading aids as it shows, before it is measured
        SetText(counter, std::to_string(value));
        FitCounter(counter);
    }
    // The row is laid out again only when needed: 7 turning to 8 at the minimum width moves
    // nothing, while a counter that appears, vanishes or widens shifts those after it.
    if (shown != show || CounterWidth(counter) != width) {
        counter->SetActive(show);
        LayoutCounters();
    }
}

void InfoBoard::FitCounter(engine::GameObject* counter) {
    auto* rect = engine::RectTransform::Of(counter);
    auto* text = counter->GetComponentInChildren<engine::Text>(true);
    engine::GameObject* icon = counter->Find("icon");
    if (!rect || !text || !icon) return;
    auto* box = engine::RectTransform::Of(text->gameObject);
    // A number 50 wide gives 46 + 50 + 6 = 102. Measured from the counter's middle, the icon then
    // sits at -30 and the 56 wide text box is centred on 23, filling the space right of the icon's
    // 46.
    const float width = std::max(counterWidth, counterIcon + text->PreferredSize().x + 6);
    rect->sizeDelta.x = width;
    icon->transform.localPosition.x = -width / 2 + 21;
    box->sizeDelta.x = width - counterIcon;
    text->gameObject->transform.localPosition.x = counterIcon / 2;
}

namespace {
constexpr float counterGap = 4, counterLine = 46;

// How many lines the counters of `widths` take laid left to right at `scale` in a row `room` wide.
int LinesAt(const float* widths, int count, float scale, float room) {
    int lines = 1;
    float x = 0;
    for (int i = 0; i < count; ++i) {
        const float w = widths[i];
        // The gap after the last counter is not held against the room, and x > 0 lets a counter
        // wider than the row keep its line instead of leaving an empty one. Five counters of 84 at
        // scale 1 in 300 break before the fourth (264 + 84 = 348) and take two lines.
        if (x > 0 && x + w * scale > room + 0.01f) {
            ++lines;
            x = 0;
        }
        x += (w + counterGap) * scale;
    }
    return lines;
}
} // namespace

void InfoBoard::LayoutCounters() {
    engine::GameObject* const counters[] = {poisonPoint, shieldPoint, disposableATK, defense, magicCritPoint,
                                            magicPoint,  brokenPoint, faintPoint,    invisiblePoint, dodgePoint};
    float widths[std::size(counters)];
    int shown = 0;
    float needed = 0;
    for (engine::GameObject* c : counters)
        if (c && c->activeSelf()) {
            widths[shown] = CounterWidth(c);
            needed += widths[shown++] + counterGap;
        }
    // All ten can show: when they do not fit the row's lines, they shrink together until they do.
    const engine::GameObject* row = poisonPoint ? poisonPoint->parent() : nullptr;
    // The row is found through the poison counter; without it or its rect the room equals what is
    // needed, so nothing shrinks.
    const auto* rowRect = row ? engine::RectTransform::Of(row) : nullptr;
    const float room = rowRect ? rowRect->width() : needed;
    // The half unit absorbs rounding: a height of 91.6 still counts as two lines of 46.
    const int lines = rowRect ? std::max(1, static_cast<int>((rowRect->height() + 0.5f) / counterLine)) : 1;
    float scale = 1;
    if (lines == 1) {
        // The sum includes a gap after each counter, the last one too: three of 84 need 264, so a
        // room of 198 gives 0.75.
        scale = needed > room && needed > 0 ? room / needed : 1;
    } else if (LinesAt(widths, shown, 1, room) > lines) {
        // Halves the range between 0.1 and 1 sixteen times. `low` moves only to scales that fit,
        // so ending on it, not on `mid`, keeps the lines within the row.
        float low = 0.1f, high = 1;
        for (int step = 0; step < 16; ++step) {
            const float mid = (low + high) / 2;
            (LinesAt(widths, shown, mid, room) <= lines ? low : high) = mid;
        }
        scale = low;
    }
    float x = 0;
    int line = 0;
    for (engine::GameObject* c : counters) {
        if (!c || !c->activeSelf()) continue;
        c->transform.localScale = {scale, scale, 1};
        const float w = CounterWidth(c) * scale;
        // The break rule must match LinesAt, or the scale found there would not hold here. The
        // step between lines is not scaled: with two lines the first stands at 46 and the second
        // at 0.
        if (lines > 1 && x > 0 && x + w > room + 0.01f) {
            ++line;
            x = 0;
        }
        c->transform.localPosition.x = x;
        // Top line first; a one-line row keeps its counters at its foot.
        c->transform.localPosition.y = lines > 1 ? static_cast<float>(lines - 1 - line) * counterLine : 0;
        x += w + counterGap * scale;
    }
}

float InfoBoard::CounterWidth(const engine::GameObject* counter) {
    const auto* rt = engine::RectTransform::Of(counter);
    return rt ? rt->width() : 80;
}

void InfoBoard::UpdatePoisonPoint(Actor* a) {
    if (a && a == currActor) SetCounter(poisonPoint, a->poisonPoint());
}
void InfoBoard::UpdateShieldPoint(Actor* a) {
    if (a && a == currActor) SetCounter(shieldPoint, a->shieldPoint());
}
void InfoBoard::UpdateDisposableATK(Actor* a) {
    if (a && a == currActor) SetCounter(disposableATK, a->disposableAttack());
}
void InfoBoard::UpdateDefense(Actor* a) {
    if (a && a == currActor) SetCounter(defense, a->defense());
}
void InfoBoard::UpdateMagicCritPoint(Actor* a) {
    if (a && a == currActor) SetCounter(magicCritPoint, a->magicCritPoint());
}
void InfoBoard::UpdateMagicPoint(Actor* a) {
    if (a && a == currActor) SetCounter(magicPoint, a->magicPoint());
}
void InfoBoard::UpdateBrokenPoint(Actor* a) {
    if (a && a == currActor) SetCounter(brokenPoint, a->brokenPoint());
}
void InfoBoard::UpdateFaintPoint(Actor* a) {
    if (a && a == currActor) SetCounter(faintPoint, a->faintPoint());
}
void InfoBoard::UpdateInvisiblePoint(Actor* a) {
    if (a && a == currActor) SetCounter(invisiblePoint, a->invisiblePoint());
}
void InfoBoard::UpdateDodgePoint(Actor* a) {
    if (a && a == currActor) SetCounter(dodgePoint, a->dodgePoint());
}
