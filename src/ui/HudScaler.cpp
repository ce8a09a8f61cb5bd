#include "ui/HudScaler.h"

#include "engine/GameObject.h"
#include "engine/world/Camera.h"
#include "ui/InterfaceSize.h"

void HudScaler::Apply() {
    const float scale = InterfaceSize::HudScale();
    if (scale == _applied) return;
    _applied = scale;
    if (camera) {
        camera->FrameBoard(boardWidth, boardHeight, marginSide, marginSide, InterfaceSize::BoardMarginBottom(scale),
                           marginTop);
        return;
    }
    gameObject->transform.localScale = {scale, scale, 1};
}
