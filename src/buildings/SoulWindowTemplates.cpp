/*
 * Builds the widget trees of the soul windows, the codex and the tombstone in code. Bind hands the
 * builders to the manager, and each one runs when a window is made under a parent. The soul
 * windows share MakeFrame, which adds the window component, the title, the close button, the list
 * and the info column; Bag and Offer then copy those parts into the component's fields. The
 * tombstone lays out its own frame but uses the same ScrollList. Sizes pass through InterfaceSize,
 * so lists, rows and buttons can grow for touch, and positions derived from them have to follow.
 */
#include "buildings/SoulWindowTemplates.h"

#include "buildings/BanSoul.h"
#include "buildings/BuySoul.h"
#include "buildings/ChestDetail.h"
#include "buildings/CopyPillar.h"
#include "buildings/ExchangeSoul.h"
#include "buildings/IconGrid.h"
#include "buildings/SellSoul.h"
#include "buildings/SoulBag.h"
#include "buildings/Tombstone.h"
#include "progression/Pokedex.h"
#include "engine/GameObjPool.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "replay/WindowAnswers.h"
#include "ui/CustomButton.h"
#include "ui/InterfaceSize.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

#include <algorithm>

#include <functional>

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

namespace {

constexpr Vec2 kWindow{1440, 840};
// The list spans x from -690 to 190 and the 420 wide info column from 240 to 660, which leaves 50
// units between them inside the 1440 wide window.
constexpr Vec2 kList{880, 600};
constexpr float kListX = -250, kListY = -40;
constexpr float kInfoX = 450;

// The parts every soul window shows: frame, title, close button, the scrolling list, the info column.
struct Frame {
    GameObject* root;
    engine::Text* title;
    GameObject* content;
    engine::Text* itemName;
    engine::Text* itemDes;
};

// The confirm button's press: noted in the run's record (with the window's choice), then done.
template <class W> void Determined(W* w) {
    // The note is taken first because Determine can change the choice: selling the last unit of a
    // soul moves the selection to another one.
    WindowAnswers::Note(w->gameObject, RecordedCommand::Action::determine);
    w->Determine();
}

CustomButton* OnPress(CustomButton* b, std::function<void()> action) {
    b->onClick.AddListener(std::move(action));
    return b;
}

// Hands the new component back through `window` and the parts through the returned Frame, because
// the field names they go into belong to the concrete window class.
template <class W> Frame MakeFrame(GameObject* parent, const char* name, W*& window) {
    GameObject* root = UiKit::Node(name, parent, kWindow);
    window = root->AddComponent<W>();
    UiKit::Panel("frame", root, kWindow);
    auto* title = UiKit::Label("title", root, "", 50, {1100, 80}, {0, kWindow.y / 2 - 62},
                               TextAnchor::MiddleCenter, UiKit::gold);
    title->shadow = true;
    UiKit::Picture("rule", root, "", {1320, 3}, {0, kWindow.y / 2 - 112})->color = {1, 0.83f, 0.38f, 0.35f};
    // The close handler captures this local pointer by value. `window` refers to a variable of the
    // caller that no longer exists when the button is pressed.
    W* w = window;
    OnPress(UiKit::CloseButton(root, kWindow),
            [w] {
                WindowAnswers::Note(w->gameObject, RecordedCommand::Action::close);
                w->Close();
            });
    GameObject* content = SoulWindowTemplates::ScrollList(root, kList, {kListX, kListY}, 6, {120, 120}, 22);
    auto* info = UiKit::Panel("info", root, {420, 600}, {kInfoX, kListY}, "UI/panel_light.png");
    info->border = 14;
    info->color = {1, 1, 1, 0.16f};
    auto* itemName = UiKit::Label("itemName", root, "", 40, {380, 64}, {kInfoX, 214},
                                  TextAnchor::MiddleCenter, UiKit::gold);
    itemName->shadow = true;
    auto* itemDes = UiKit::Label("itemDes", root, "", 32, {380, 300}, {kInfoX, 20}, TextAnchor::UpperLeft);
    return {root, title, content, itemName, itemDes};
}

// The confirm button under the info column; returns its caption.
engine::Text* ConfirmButton(GameObject* root, std::function<void()> press, float y = -270) {
    // At the default y of -270 the 100 tall button reaches from -320 to -220, inside the info
    // panel, which ends at -340.
    auto* b = OnPress(UiKit::Button("determine", root, "", {380, 100}, {kInfoX, y}), std::move(press));
    // Captions with a price or a cost run long: a margin on both sides, a size that fits them.
    GameObject* caption = b->gameObject->Find("Text");
    engine::RectTransform::Of(caption)->sizeDelta = {330, 90};
    auto* text = caption->GetComponent<engine::Text>();
    text->fontSize = 30;
    return text;
}

// Centred at -160, as Offer places it, the 110 tall line ends at -215, just above the confirm
// button's top edge at -220.
engine::Text* Line(GameObject* root, const char* name, float y, engine::Color color = UiKit::dimText) {
    return UiKit::Label(name, root, "", 28, {380, 110}, {kInfoX, y}, TextAnchor::MiddleCenter, color);
}

// Works for a class with these four fields, whether or not it derives from SoulBag. There is no
// confirm button here; windows that need one add it afterwards.
template <class W> W* Bag(GameObject* parent, const char* name) {
    W* w = nullptr;
    const Frame f = MakeFrame(parent, name, w);
    w->title = f.title;
    w->scrContent = f.content;
    w->itemName = f.itemName;
    w->itemDes = f.itemDes;
    return w;
}

// Fills the same four fields as Bag, then adds the extra line and the confirm button, whose
// caption goes into determineBt instead of bt.
template <class W> W* Offer(GameObject* parent, const char* name) {
    W* w = nullptr;
    const Frame f = MakeFrame(parent, name, w);
    w->title = f.title;
    w->scrContent = f.content;
    w->itemName = f.itemName;
    w->itemDes = f.itemDes;
    w->des = Line(f.root, "des", -160);
    w->determineBt = ConfirmButton(f.root, [w] { Determined(w); });
    return w;
}

} // namespace

// Stores the functions without calling them, so binding builds no window. Inside this class a
// plain name such as SoulBag means the static builder, not the window class.
void SoulWindowTemplates::Bind(UIManager& ui) {
    ui.soulBagPfb = SoulBag;
    ui.copyPillarPfb = CopyPillar;
    ui.exchangeSoulPfb = ExchangeSoul;
    ui.sellSoulPfb = SellSoul;
    ui.chestDetailPfb = ChestDetail;
    ui.buySoulPfb = BuySoul;
    ui.banSoulPfb = BanSoul;
    ui.tombstonePfb = Tombstone;
    ui.pokedexPfb = Pokedex;
}

GameObject* SoulWindowTemplates::Pokedex(GameObject* parent) {
    // The leading :: selects the window class; without it the name would be this function.
    return Bag<::Pokedex>(parent, "Pokedex")->gameObject;
}

void SoulWindowTemplates::EmptyList(GameObject* content, GameObjPool& pool) {
    if (!content) return;
    // A copy of the child list, so the loop stays valid even if putting a row back changes the
    // list of `content`.
    const std::vector<GameObject*> rows = content->children();
    for (GameObject* row : rows)
        pool.Put(row);
    // The ScrollRect sits on the list's back panel, two levels above `content`, so the walk goes
    // up until it meets the nearest one and resets only that.
    for (GameObject* up = content->parent(); up; up = up->parent())
        if (auto* scroll = up->GetComponent<engine::ScrollRect>()) {
            scroll->ToStart();
            break;
        }
}

GameObject* SoulWindowTemplates::ScrollList(GameObject* parent, Vec2 size, Vec2 pos, int columns, Vec2 cell, float gap) {
    // On a phone every cell is a thumb wide and a fingertip from the next; fewer columns where the list
    // holds fewer of them.
    const Vec2 designed = cell;
    // A single column keeps its width, as its rows already span the list; only their height grows.
    cell = {columns > 1 ? InterfaceSize::ThumbUnits(cell.x) : cell.x, InterfaceSize::ThumbUnits(cell.y)};
    const bool grown = cell.x != designed.x || cell.y != designed.y;
    if (grown) {
        gap = InterfaceSize::ThumbGap(gap);
        // n cells need n widths but only n - 1 gaps, so one gap is added to the free width before
        // dividing. For a list 880 wide with cells of 150 and a gap of 30: (880 - 24 - 44 + 30) /
        // 180 = 4.67, so 4 columns. The max below keeps one column even when none fits.
        const int fit = static_cast<int>((size.x - 24 - 2 * 22.f + gap) / (cell.x + gap));
        if (columns > 1) columns = std::max(1, std::min(columns, fit));
    }
    auto* back = UiKit::Panel("list", parent, size, pos, "UI/panel.png");
    back->color = {0.62f, 0.58f, 0.74f, 0.9f};
    GameObject* viewport = UiKit::Node("viewport", back->gameObject, {size.x - 24, size.y - 24});
    viewport->AddComponent<engine::RectMask>();
    viewport->AddComponent<engine::Image>()->color = {0, 0, 0, 0.01f};
    // The content starts with no height; the IconGrid on it grows it to hold its children, which
    // gives the scroll view its range.
    GameObject* content = UiKit::Node("scrContent", viewport, {size.x - 24, 0}, {}, {0.5f, 1}, {0.5f, 1});
    auto* grid = content->AddComponent<IconGrid>();
    grid->columns = columns;
    grid->cell = cell;
    grid->gap = gap;
    // Rows of icons start at the left; a single column stands in the middle.
    grid->padding = columns > 1 ? 22.f : (size.x - 24 - cell.x) / 2;
    // Rows of icons a little closer than columns, so the top of a fifth row shows under the fourth: the list
    // of every soul visibly goes on.
    if (columns > 1) grid->rowGap = grown ? gap : InterfaceSize::ThumbGap(10);
    // Children are built at their designed size, so they have to be enlarged only when the cells
    // were.
    grid->growToCells = grown;
    auto* scroll = back->gameObject->AddComponent<engine::ScrollRect>();
    scroll->content = engine::RectTransform::Of(content);
    scroll->viewport = engine::RectTransform::Of(viewport);
    return content;
}

GameObject* SoulWindowTemplates::SoulBag(GameObject* parent) {
    return Bag<::SoulBag>(parent, "SoulBag")->gameObject;
}

GameObject* SoulWindowTemplates::CopyPillar(GameObject* parent) {
    // Bag makes no confirm button, so it is added here and its caption kept in bt, which the
    // window fills in later.
    auto* w = Bag<::CopyPillar>(parent, "CopyPillar");
    w->bt = ConfirmButton(w->gameObject, [w] { Determined(w); });
    return w->gameObject;
}

GameObject* SoulWindowTemplates::ExchangeSoul(GameObject* parent) {
    auto* w = Bag<::ExchangeSoul>(parent, "ExchangeSoul");
    w->bt = ConfirmButton(w->gameObject, [w] { Determined(w); });
    return w->gameObject;
}

GameObject* SoulWindowTemplates::SellSoul(GameObject* parent) {
    auto* w = Bag<::SellSoul>(parent, "SellSoul");
    w->bt = ConfirmButton(w->gameObject, [w] { Determined(w); });
    return w->gameObject;
}

GameObject* SoulWindowTemplates::ChestDetail(GameObject* parent) {
    return Offer<::ChestDetail>(parent, "ChestDetail")->gameObject;
}

GameObject* SoulWindowTemplates::BuySoul(GameObject* parent) {
    auto* w = Offer<::BuySoul>(parent, "BuySoul");
    w->des->color = UiKit::gold;
    w->des->fontSize = 34;
    return w->gameObject;
}

GameObject* SoulWindowTemplates::BanSoul(GameObject* parent) {
    return Offer<::BanSoul>(parent, "BanSoul")->gameObject;
}

GameObject* SoulWindowTemplates::Tombstone(GameObject* parent) {
    // On a phone the rows and the button a thumb tall: the window taller, the list clear of the button.
    const float button = InterfaceSize::ThumbUnits(100), grown = button - 100;
    // `grown` is how much taller than 100 the button becomes. A positive value also switches the
    // window from 860 to 1000 units, to make room for the taller rows.
    const Vec2 size{1160, grown > 0 ? 1000.f : 860.f};
    GameObject* root = UiKit::Node("Tombstone", parent, size);
    auto* w = root->AddComponent<::Tombstone>();
    UiKit::Panel("frame", root, size);
    w->title = UiKit::Label("title", root, "", 50, {960, 80}, {0, size.y / 2 - 62}, TextAnchor::MiddleCenter,
                            UiKit::gold);
    w->title->shadow = true;
    UiKit::Picture("rule", root, "", {1040, 3}, {0, size.y / 2 - 112})->color = {1, 0.83f, 0.38f, 0.35f};
    OnPress(UiKit::CloseButton(root, size),
            [w] {
                WindowAnswers::Note(w->gameObject, RecordedCommand::Action::close);
                w->Close();
            });
    // Keeps the list ThumbGap(10) above the button. With a button 150 tall in the 1000 high
    // window, the button's centre is at -395 and its top edge at -320, and listBottom comes to
    // -320 + ThumbGap(10). The button's own position below uses the same `grown`, so the two
    // formulas must change together.
    const float listTop = size.y / 2 - 160, listBottom = -size.y / 2 + 140 + grown + InterfaceSize::ThumbGap(10) - 10;
    // With one column, ScrollList centres the rows: (1040 - 24 - 960) / 2 = 28 units of padding.
    // It leaves rowGap unset in that case, which is why it is set afterwards.
    w->scrContent = ScrollList(root, {1040, listTop - listBottom}, {0, (listTop + listBottom) / 2}, 1, {960, 74}, 12);
    // As in the soul grids: the rows close enough that the top of the seventh shows under the sixth.
    w->scrContent->GetComponent<IconGrid>()->rowGap = InterfaceSize::ThumbGap(6);
    w->propBoardPfb = BlessingRow;
    // Half of `grown` is added to the centre, so the button grows upwards and its bottom edge
    // stays 30 units above the window's.
    auto* b = OnPress(UiKit::Button("determine", root, "", {380, 100}, {0, -size.y / 2 + 80 + grown / 2}),
                      [w] { Determined(w); });
    w->bt = b->gameObject->Find("Text")->GetComponent<engine::Text>();
    return root;
}

GameObject* SoulWindowTemplates::BlessingRow(GameObject* parent) {
    // The same ThumbUnits(74) that ScrollList applies to the tombstone's cell height, so a row
    // fills its cell exactly.
    const float height = InterfaceSize::ThumbUnits(74);
    auto* row = UiKit::Panel("BlessingRow", parent, {960, height}, {}, "UI/panel_light.png");
    row->border = 14;
    row->borderScale = 0.8f;
    row->color = {0.55f, 0.5f, 0.68f, 0.55f};
    row->gameObject->AddComponent<CustomButton>()->targetGraphic = row;
    auto* text = UiKit::Label("Text", row->gameObject, "", 32, {900, 70}, {0, 0}, TextAnchor::MiddleLeft);
    text->shadow = true;
    // The label and the mark lie over the row; neither takes pointer hits, so a press reaches the
    // row's button.
    text->raycastTarget = false;
    // Larger than the row by 8 units on each side and 7 above and below, so it frames it. It
    // starts hidden until the row is selected.
    auto* mark = UiKit::Panel("Mark", row->gameObject, {976, height + 14}, {}, "UI/select_frame.png");
    mark->borderScale = 0.6f;
    mark->raycastTarget = false;
    mark->gameObject->SetActive(false);
    return row->gameObject;
}
