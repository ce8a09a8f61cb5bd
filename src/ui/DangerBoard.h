#pragma once

#include "actors/DangerPreview.h"
#include "engine/Component.h"

#include <array>
#include <string>
#include <vector>

class Building;

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine
class Hero;

// The danger readout of the hero board, a read of the floor: on the hero's turn a tab over the board says
// what the enemies in reach can take by the hero's next turn, and the hit point bar marks that share. When
// the worst case brings the hero to 0 the mark pulses (with less motion it stands fully lit) and, once per floor, a reminder says so. The same
// board shows what a held building or command does, in a tip at the top of the screen.
class DangerBoard : public engine::Component {
public:
    engine::GameObject* tab = nullptr;
    engine::Text* line = nullptr;
    engine::RectTransform* riskBar = nullptr;
    engine::Image* riskImage = nullptr;
    // The width of the hit point bar's inside, which the risk mark measures against (set from the bar).
    float barWidth = 292;
    engine::GameObject* tip = nullptr;
    engine::Text* tipText = nullptr;

    // The board reads the floor when a frame is about to be drawn (headless, never).
    void Awake() override;
    ~DangerBoard() override;
    void Read();
    // The pulse of a deadly round runs by itself (with less motion the mark stands still, fully lit).
    bool Animating() const override;

    void ShowTip(const std::string& text);
    void HideTip();
    bool TipShown() const;

    // The forecast last shown (empty outside the hero's turn).
    const DangerForecast& forecast() const { return _forecast; }
    bool shown() const { return _shown; }
    // The tab's words for a forecast, in the current language.
    static std::string Line(const DangerForecast& f);
    // What the spell and the summon do for the hero on the floor now: targets, damage, helpers, cost.
    static std::string ExplainSpell();
    static std::string ExplainSummon();
    // What a building does, held on the board (the fountain of life's heal for the hero on the floor now).
    static std::string ExplainBuilding(const Building& building);
    // Entry `i` of the danger texts in the current language ("" when there is none).
    static const std::string& Text(size_t i);
    // The hero board's danger board, when the board is made.
    static DangerBoard* Current();

private:
    void Show(Hero* hero);
    void Hide();
    void Pulse();
    void FitTab();
    void FitTip();
    float _tabWidth = 0, _tabLeft = 0;  // the tab as made: its least width and its left edge
    float _tipHeight = 0, _tipTextHeight = 0;  // the tip as made: its least height and its text's
    static constexpr float calmAlpha = 1.0f;  // the still mark with less motion, at the pulse's brightest
    // What the forecast reads, packed: when none of it changed, neither did the forecast.
    using Key = std::array<int64_t, 8>;
    Key KeyOf(Hero& hero) const;
    Key _key{};
    mutable std::vector<engine::GameObject*> _tagged;  // the enemies KeyOf reads, reused
    DangerForecast _forecast;
    bool _shown = false;
    bool _lethal = false;
    int _warnedFloor = -1;
    int _reader = 0;
};
