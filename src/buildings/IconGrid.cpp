/*
 * Arranges the active children of its object in rows from the top left and sets the object's
 * height to fit them. Layout runs on each Update and also from a callback that Awake registers
 * with BeforeDraw; the destructor removes it because it captures this object.
 */
#include "buildings/IconGrid.h"

#include "engine/GameObject.h"
#include "engine/ui/BeforeDraw.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

void IconGrid::Awake() {
    _reader = engine::BeforeDraw::Add([this] {
        if (gameObject->activeInHierarchy()) Layout();
    });
}

IconGrid::~IconGrid() { engine::BeforeDraw::Remove(_reader); }

void IconGrid::Update() {
    Layout();
}

void IconGrid::Grow(engine::GameObject* child, engine::RectTransform* rect) const {
    if (columns == 1) {
        rect->sizeDelta.y = std::max(rect->sizeDelta.y, cell.y);
        return;
    }
    // The smaller ratio keeps the proportions within the cell: 80 by 80 in a cell of 120 by 100
    // gives 1.25. Nothing is shrunk.
    const float scale = std::min(cell.x / rect->sizeDelta.x, cell.y / rect->sizeDelta.y);
    if (scale > 1) child->transform.localScale = {scale, scale, 1};
}

void IconGrid::Layout() {
    int placed = 0;
    const float between = rowGap < 0 ? gap : rowGap;
    for (engine::GameObject* child : gameObject->children()) {
        if (!child->activeSelf()) continue;
        auto* rect = engine::RectTransform::Of(child);
        if (!rect) continue;
        rect->anchorMin = rect->anchorMax = {0, 1};
        if (growToCells) Grow(child, rect);
        const int row = placed / columns, col = placed % columns;
        child->transform.localPosition = {padding + cell.x / 2 + static_cast<float>(col) * (cell.x + gap),
                                          -(padding + cell.y / 2 + static_cast<float>(row) * (cell.y + between)),
                                          0};
        ++placed;
    }
    if (auto* own = engine::RectTransform::Of(gameObject)) {
        // Rounds up, so 5 children in 4 columns make (5 + 3) / 4 = 2 rows; columns must be at
        // least 1.
        const int rows = (placed + columns - 1) / columns;
        own->sizeDelta.y = 2 * padding + static_cast<float>(rows) * (cell.y + between) - (rows > 0 ? between : 0);
    }
}
