#pragma once

#include "engine/Component.h"
#include "engine/Tweens.h"

#include <cstdint>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
} // namespace engine
class Actor;

// The panel with one actor's numbers: name, hit points (an immediate bar and a trailing one), attack,
// move distance, action points and the ten counters, each counter shown only while above 0.
// Update operations follow every change of the shown actor and ignore every other actor.
class InfoBoard : public engine::Component {
public:
    engine::Text* hp = nullptr;
    engine::RectTransform* whiteBar = nullptr;
    engine::Text* nameTt = nullptr;
    engine::GameObject* atk = nullptr;
    engine::GameObject* moveDistance = nullptr;
    engine::GameObject* ap = nullptr;
    engine::GameObject* poisonPoint = nullptr;
    engine::GameObject* shieldPoint = nullptr;
    engine::GameObject* disposableATK = nullptr;
    engine::GameObject* defense = nullptr;
    engine::GameObject* magicCritPoint = nullptr;
    engine::GameObject* magicPoint = nullptr;
    engine::GameObject* brokenPoint = nullptr;
    engine::GameObject* faintPoint = nullptr;
    engine::GameObject* invisiblePoint = nullptr;
    engine::GameObject* dodgePoint = nullptr;
    Actor* currActor = nullptr;
    engine::Slider* hpSld = nullptr;
    engine::Image* portrait = nullptr;  // the shown actor's picture

    void Awake() override;
    ~InfoBoard() override;
    virtual void Init(Actor* actor);
    // Whether the actor is the hero (shown on the hero's board rather than the shared one).
    static bool IsHero(const Actor* actor);
    // Reads what the rules marked on the shown actor since the last reading (before a frame is drawn).
    virtual void ReadMarks();
    virtual void Recover(Actor* actor);
    virtual void UpdateHP(Actor* actor);
    virtual void OpenDetailInfo();
    virtual void RefreshBoardValue(Actor* actor);

    void UpdateAttack(Actor* actor);
    void UpdateAP(Actor* actor);
    void UpdateMoveDistance(Actor* actor);
    void UpdatePoisonPoint(Actor* actor);
    void UpdateShieldPoint(Actor* actor);
    void UpdateDisposableATK(Actor* actor);
    void UpdateDefense(Actor* actor);
    void UpdateMagicCritPoint(Actor* actor);
    void UpdateMagicPoint(Actor* actor);
    void UpdateBrokenPoint(Actor* actor);
    void UpdateFaintPoint(Actor* actor);
    void UpdateInvisiblePoint(Actor* actor);
    void UpdateDodgePoint(Actor* actor);

    // The trailing bar's fill (0..1).
    float WhiteBarFill() const;

    // Lines the shown counters up left to right, in as many lines as the row is high (one on the wide
    // boards), shrinking them together when they would overflow it.
    void LayoutCounters();

protected:
    void SetCounter(engine::GameObject* counter, int value);
    static float CounterWidth(const engine::GameObject* counter);
    // Widens a counter to hold its number (a three-digit count is never cut); never below counterWidth.
    static void FitCounter(engine::GameObject* counter);
    static constexpr float counterIcon = 46;  // the icon's share of a counter's width

public:
    static constexpr float counterWidth = 84;  // a counter's width for up to two digits

protected:
    void SetWhiteBar(float fill);

    // Runs the readout of every marked number (Shown bits) of the shown actor.
    void ReadMarked(uint32_t marks);

private:
    engine::TweenHandle _whiteTween;
    int _reader = 0;
};
