#include "ui/HudScaler.h"

#include "engine/GameObject.h"
#include "engine/world/Camera.h"
#include "ui/InterfaceSize.h"

void HudScaler::Apply() {
    const float scale = InterfaceSize::HudScale(), factor = InterfaceSize::Factor();
    if (scale == _applied && factor == _appliedFactor) return;
    _applied = scale;
    _appliedFactor = factor;
    if (camera) {
        const float bottom = InterfaceSize::BoardMarginBottom(scale);
        camera->FrameBoard(boardWidth, boardHeight, marginSide, marginSide, bottom,
                           InterfaceSize::BoardMarginTop(bottom, marginTop));
        return;
    }
    gameObject->transform.localScale = {scale, scale, 1};
}
