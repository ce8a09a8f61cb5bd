#include "ui/GameLabel.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "ui/UIManager.h"

#include <cmath>

namespace {
// The world point in the local space of the label's parent layer.
engine::Vec2 ToLayer(const engine::GameObject* label, engine::Vec3 world) {
    const engine::Camera* cam = engine::Camera::main();
    const engine::Vec2 canvas = cam ? engine::Canvas::ScreenToCanvas(cam->WorldToScreenPoint(world))
                                    : engine::Vec2{world.x, world.y};
    const engine::RectTransform* layer = label->parent() ? engine::RectTransform::Of(label->parent()) : nullptr;
    return layer ? layer->CanvasToLocal(canvas) : canvas;
}

bool SamePlace(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < 0.00001f * 0.00001f;
}
} // namespace

void GameLabel::Init(const std::string& content, engine::Vec3 pos, const std::string& color, int type) {
    labelType = type;
    sourcePos = pos;
    if (text) text->text = "<color=" + color + ">" + content + "</color>";
    const engine::Vec2 at = ToLayer(gameObject, pos);
    engine::Tweens::KillTweensOf(gameObject);
    if (type == 1) {
        gameObject->transform.localPosition = {at.x + 50, at.y, 0};
        const float v = engine::Random::Value();
        const int b = v > 0.5f ? engine::Random::Range(50, 80) : engine::Random::Range(-79, -49);
        engine::Tweens::Jump(gameObject, {at.x + 50 + b, at.y, 0}, 75, 1, 1.5f)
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
    gameObject->transform.localPosition = {at.x + 50, at.y + 40.0f * n - 40 + wordLift, 0};
    const engine::Vec3 up = gameObject->transform.localPosition + engine::Vec3{0, 100, 0};
    engine::Tweens::Move(gameObject, up, 1.5f).SetEase(engine::Ease::OutQuad).OnComplete([this] { Recover(); });
}

void GameLabel::Recover() {
    if (UIManager* ui = UIManager::Current()) ui->labelPool.Put(gameObject);
}
