#include "ui/HudScaler.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "ui/InterfaceSize.h"

void HudScaler::Apply() {
    // Nothing it follows has changed: no sizes to work out again (every frame, headless too).
    if (InterfaceSize::Revision() == _revision) return;
    _revision = InterfaceSize::Revision();
    const float scale = InterfaceSize::HudScale(), factor = InterfaceSize::Factor();
    const bool narrow = InterfaceSize::NarrowBoards();
    const engine::Vec2 canvas = engine::Canvas::Size();
    if (scale == _applied && factor == _appliedFactor && narrow == _narrow && canvas.x == _appliedCanvas.x &&
        canvas.y == _appliedCanvas.y)
        return;
    _applied = scale;
    _appliedFactor = factor;
    _appliedCanvas = canvas;
    if (!camera && narrow != _narrow) Narrow(gameObject, narrow);
    _narrow = narrow;
    if (camera) {
        const InterfaceSize::Frame f = InterfaceSize::BoardFrame(marginSide, marginTop, _topBand);
        camera->FrameBoard(boardWidth, boardHeight, f.left, f.right, f.bottom, f.top);
        return;
    }
    gameObject->transform.localScale = {scale, scale, 1};
}

void HudScaler::KeepTopClear(float band) {
    _topBand = band;
    _revision = ~uint64_t{0};
    _applied = 0;
    Apply();
}

// The board without its portrait is that much narrower at its left, where the portrait stood: the frame and
// the counters' row shrink with it, the danger tab docked on its top left stays there (it ran off the
// screen's edge), everything else moves left into the portrait's place (by how far its anchor point moves
// less the width given up), and the board keeps its screen edge.
void HudScaler::Narrow(engine::GameObject* board, bool narrow) {
    const float by = narrow ? -InterfaceSize::portraitWidth : InterfaceSize::portraitWidth;
    if (engine::RectTransform* rt = engine::RectTransform::Of(board)) rt->sizeDelta.x += by;
    for (engine::GameObject* child : board->children()) {
        engine::RectTransform* rt = engine::RectTransform::Of(child);
        if (child->name == "portraitFrame") {
            child->SetActive(!narrow);
        } else if (child->name == "frame" || child->name == "counters") {
            if (rt) rt->sizeDelta.x += by;
        } else if (child->name == "dangerTab") {
            child->transform.localPosition.x -= by * (rt ? rt->anchorMin.x : 0.5f);
        } else {
            child->transform.localPosition.x += by * (1 - (rt ? rt->anchorMin.x : 0.5f));
        }
    }
}
