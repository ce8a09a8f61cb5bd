#include "ui/HudScaler.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "ui/InterfaceSize.h"

void HudScaler::Apply() {
    const float scale = InterfaceSize::HudScale(), factor = InterfaceSize::Factor();
    const bool narrow = InterfaceSize::NarrowBoards();
    if (scale == _applied && factor == _appliedFactor && narrow == _narrow) return;
    _applied = scale;
    _appliedFactor = factor;
    if (!camera && narrow != _narrow) Narrow(narrow);
    _narrow = narrow;
    if (camera) {
        const float bottom = InterfaceSize::BoardMarginBottom(scale);
        camera->FrameBoard(boardWidth, boardHeight, marginSide, marginSide, bottom,
                           InterfaceSize::BoardMarginTop(bottom, marginTop));
        return;
    }
    gameObject->transform.localScale = {scale, scale, 1};
}

// The board without its portrait is that much narrower at its left, where the portrait stood: the frame and
// the counters' row shrink with it, everything else moves left into the portrait's place (by how far its
// anchor point moves less the width given up), and the board keeps its screen edge.
void HudScaler::Narrow(bool narrow) {
    const float by = narrow ? -InterfaceSize::portraitWidth : InterfaceSize::portraitWidth;
    if (engine::RectTransform* rt = engine::RectTransform::Of(gameObject)) rt->sizeDelta.x += by;
    for (engine::GameObject* child : gameObject->children()) {
        engine::RectTransform* rt = engine::RectTransform::Of(child);
        if (child->name == "portraitFrame") {
            child->SetActive(!narrow);
        } else if (child->name == "frame" || child->name == "counters") {
            if (rt) rt->sizeDelta.x += by;
        } else {
            child->transform.localPosition.x += by * (1 - (rt ? rt->anchorMin.x : 0.5f));
        }
    }
}
