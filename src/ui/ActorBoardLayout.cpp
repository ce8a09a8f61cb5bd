#include "ui/ActorBoardLayout.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/HudScaler.h"
#include "ui/InfoBoard.h"
#include "ui/InterfaceSize.h"

namespace {
// The upright board is raisedBoardWidth x raisedBoardHeight: from its foot up the counters in three lines,
// action points, attack and movement, the hit point bar, the name, and on top the portrait at the left and
// the info button at the right.
constexpr float W = InterfaceSize::raisedBoardWidth, H = InterfaceSize::raisedBoardHeight, edge = 12;
constexpr float lineHeight = 46;
} // namespace

void ActorBoardLayout::Remember() {
    if (!_wide.empty() || !board) return;
    for (engine::GameObject* part : gameObject->children()) {
        const auto* rt = engine::RectTransform::Of(part);
        _wide.push_back({part, part->transform.localPosition, part->transform.localScale,
                         rt ? rt->sizeDelta : engine::Vec2{}});
    }
    const auto* own = engine::RectTransform::Of(gameObject);
    _wideSize = own ? own->sizeDelta : engine::Vec2{};
}

std::vector<ActorBoardLayout::Place> ActorBoardLayout::Upright() const {
    std::vector<Place> places;
    const auto add = [&](engine::GameObject* part, engine::Vec3 at, float scale, engine::Vec2 size) {
        if (part) places.push_back({part, at, {scale, scale, 1}, size});
    };
    const auto sizeOf = [](engine::GameObject* part) {
        const auto* rt = part ? engine::RectTransform::Of(part) : nullptr;
        return rt ? rt->sizeDelta : engine::Vec2{};
    };
    engine::GameObject* root = gameObject;
    // Heights from the board's foot: the counters' three lines, action points, attack and movement, then
    // the centres of the hit point bar, the name and the top row; the parts anchored at the centre are
    // placed from it.
    constexpr float counters = 8, apLine = counters + 3 * lineHeight + 2, statsLine = apLine + lineHeight + 2;
    constexpr float hpAt = H - 133, nameAt = H - 94, topAt = H - 40;
    add(root->Find("frame"), {0, 0, 0}, 1, {W, H});
    add(root->Find("portraitFrame"), {-W / 2 + edge + 32, topAt - H / 2, 0}, 0.5f, sizeOf(root->Find("portraitFrame")));
    add(root->Find("detail"), {W / 2 - edge - 32, topAt - H / 2, 0}, 0.66f, sizeOf(root->Find("detail")));
    add(root->Find("name"), {0, nameAt - H / 2, 0}, 1, {W - 2 * edge, 40});
    add(root->Find("hpBar"), {0, hpAt - H / 2, 0}, (W - 2 * edge) / 300, sizeOf(root->Find("hpBar")));
    add(board->atk, {edge, statsLine, 0}, 1, sizeOf(board->atk));
    add(board->moveDistance, {edge + 138, statsLine, 0}, 1, sizeOf(board->moveDistance));
    add(board->ap, {edge, apLine, 0}, 1, sizeOf(board->ap));
    add(root->Find("counters"), {edge, counters, 0}, 1, {W - 2 * edge, 3 * lineHeight});
    return places;
}

void ActorBoardLayout::Lay(const std::vector<Place>& places, engine::Vec2 size) {
    for (const Place& p : places) {
        p.part->transform.localPosition = p.position;
        p.part->transform.localScale = p.scale;
        if (auto* rt = engine::RectTransform::Of(p.part)) rt->sizeDelta = p.size;
    }
    if (auto* own = engine::RectTransform::Of(gameObject)) own->sizeDelta = size;
}

// Back to the template's wide layout, then on to the wanted one.
void ActorBoardLayout::Reshape(Shape to) {
    if (_shape == Shape::narrow) HudScaler::Narrow(gameObject, false);
    if (_shape == Shape::raised) Lay(_wide, _wideSize);
    if (to == Shape::narrow) HudScaler::Narrow(gameObject, true);
    if (to == Shape::raised) Lay(Upright(), {W, H});
    _shape = to;
    if (board) board->LayoutCounters();
}

void ActorBoardLayout::Apply() {
    Remember();
    const InterfaceSize::Hud hud = InterfaceSize::HudLayout();
    const Shape shape = hud.raised ? Shape::raised : InterfaceSize::NarrowBoards() ? Shape::narrow : Shape::wide;
    if (shape != _shape && !_wide.empty()) Reshape(shape);
    const float bottom = hud.raised ? InterfaceSize::RaisedBoardBottom(hud.scale) : InterfaceSize::bottomOffset;
    engine::Vec3& at = gameObject->transform.localPosition;
    if (at.y != bottom) at.y = bottom;
    if (hud.scale == _appliedScale) return;
    _appliedScale = hud.scale;
    gameObject->transform.localScale = {hud.scale, hud.scale, 1};
}
