#include "ui/GameLabel.h"
#include "ui/Accessibility.h"

#include "core/GameParts.h"
#include "engine/Clock.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/VisualRandom.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/InterfaceSize.h"
#include "ui/WindowStack.h"
#include "ui/UiKit.h"

#include <algorithm>
#include <cmath>

namespace {
// Words side by side need this much room between them to read as two.
constexpr float sideGap = 8;
// Rounding room, so words stacked exactly a line apart do not count as meeting.
constexpr float overlapSlack = 0.01f;

// How far a status word has risen this long after it started.
float RiseAfter(int64_t elapsedUs) {
    const float s = static_cast<float>(elapsedUs) / static_cast<float>(engine::Clock::ToUs(GameLabel::flightTime));
    return GameLabel::wordRise * engine::Evaluate(engine::Ease::OutQuad, std::clamp(s, 0.0f, 1.0f));
}

bool SamePlace(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < 0.00001f * 0.00001f;
}
} // namespace

void GameLabel::Init(const std::string& content, engine::Vec3 pos, const std::string& color, int type) {
    labelType = type;
    sourcePos = pos;
    if (text) {
        text->text = "<color=" + color + ">" + content + "</color>";
        text->fontSize = ShownFontSize();
    }
    ShowPlate();
    const engine::Vec2 at = UiKit::WorldToLocal(gameObject->parent(), pos);
    engine::Tweens::KillTweensOf(gameObject);
    if (type == 1) {
        // Numbers raised at one spot while others are in flight there start a line above them, so "-2",
        // "-1", "-2" never run into one "-2-1-2".
        int flying = 0;
        for (engine::GameObject* g : engine::Scene::Current().FindGameObjectsWithTag(tagName)) {
            const GameLabel* other = g->GetComponent<GameLabel>();
            if (other && other != this && other->labelType == 1 && SamePlace(other->sourcePos, pos)) ++flying;
        }
        const float y = at.y + numberLine * Scale() * static_cast<float>(flying);
        gameObject->transform.localPosition = {at.x + 50, y, 0};
        const float v = engine::VisualRandom::Value();
        const int b = v > 0.5f ? engine::VisualRandom::Range(50, 80) : engine::VisualRandom::Range(-79, -49);
        // With less motion the number stands where it appeared for the same time, the same draws made.
        const bool calm = Accessibility::ReducedMotion();
        engine::Tweens::Jump(gameObject, {at.x + 50 + (calm ? 0 : b), y, 0}, calm ? 0 : 75, 1, 1.5f)
            .SetEase(engine::Ease::OutQuad)
            .OnComplete([this] { Recover(); });
        return;
    }
    int n = 0;
    for (engine::GameObject* g : engine::Scene::Current().FindGameObjectsWithTag(tagName)) {
        const GameLabel* other = g->GetComponent<GameLabel>();
        if (other && other->labelType == 0 && SamePlace(other->sourcePos, pos)) ++n;
    }
    n = std::max(n, 1);
    _width = text ? text->PreferredSize().x : 0;
    const float x = at.x + 50;
    // A word rises to no higher than a margin under the screen's top edge (a word over the top row read
    // "Blo" cut off): near the top it starts lower.
    const auto* layer = engine::RectTransform::Of(gameObject->parent());
    const float line = text ? static_cast<float>(text->fontSize) : 40;
    const float highest = layer ? layer->height() / 2 - 10 - line / 2 - wordRise : 1e9f;
    // Larger words start higher by what they grew, clear of a larger number's hop.
    const float lift = wordLift + (Scale() - 1) * static_cast<float>(fontSize);
    const float y = std::min(ClearStartY(x, at.y + 40.0f * n - 40 + lift), highest);
    _riseFromY = y;
    _riseStartUs = engine::Clock::TimeUs();
    gameObject->transform.localPosition = {x, y, 0};
    const engine::Vec3 up = gameObject->transform.localPosition + engine::Vec3{0, wordRise, 0};
    engine::Tweens::Move(gameObject, up, flightTime)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([this] { Recover(); });
}

int GameLabel::ShownFontSize() {
    const float scale = InterfaceSize::WindowScale(width, height);
    return Accessibility::TextSize(static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
}

float GameLabel::Scale() const {
    return text ? static_cast<float>(text->fontSize) / static_cast<float>(fontSize) : 1;
}

float GameLabel::WordYAt(int64_t timeUs) const { return _riseFromY + RiseAfter(timeUs - _riseStartUs); }

// The lowest start at or above `y` from which this word rises clear of every word in flight beside it.
// All words rise along one slowing curve, so a word started later climbs at least as fast as any older
// one and the gap from an older word to it only ever grows. So the two meet exactly when that gap starts
// under a line and ends, as the older word lands, above minus a line; then the new word is lifted to a
// line above the older word's present place, from where it stays clear.
float GameLabel::ClearStartY(float x, float y) const {
    const int64_t now = engine::Clock::TimeUs();
    const float line = text ? static_cast<float>(text->fontSize) : 40;
    const auto words = engine::Scene::Current().FindGameObjectsWithTag(tagName);
    for (size_t pass = 0; pass <= words.size(); ++pass) {
        bool lifted = false;
        for (engine::GameObject* g : words) {
            const GameLabel* other = g->GetComponent<GameLabel>();
            if (!other || other == this || other->labelType != 0) continue;
            if (std::fabs(g->transform.localPosition.x - x) >= (_width + other->_width) / 2 + sideGap) continue;
            const int64_t landsUs = other->_riseStartUs + engine::Clock::ToUs(flightTime);
            const float startGap = y - other->WordYAt(now);
            const float landGap = y + RiseAfter(landsUs - now) - other->WordYAt(landsUs);
            if (startGap > line - overlapSlack || landGap < overlapSlack - line) continue;
            y = other->WordYAt(now) + line;
            lifted = true;
        }
        if (!lifted) break;
    }
    return y;
}

void GameLabel::Recover() {
    if (WindowStack* ui = Windows()) ui->labelPool.Put(gameObject);
}

void GameLabel::ShowPlate() {
    if (!plate) return;
    const bool on = Accessibility::HighContrast() && text;
    plate->SetActive(on);
    if (!on) return;
    const engine::Vec2 size = text->PreferredSize();
    if (auto* rt = engine::RectTransform::Of(plate))
        rt->sizeDelta = {size.x + 28, static_cast<float>(text->fontSize) + 14};
}
