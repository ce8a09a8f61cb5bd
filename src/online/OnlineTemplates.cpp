#include "online/OnlineTemplates.h"

#include "buildings/IconGrid.h"
#include "buildings/SoulWindowTemplates.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/AdCard.h"
#include "online/Rank.h"
#include "online/RunTemplates.h"
#include "online/WatchSession.h"
#include "ui/CustomButton.h"
#include "ui/InterfaceSize.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

#include <algorithm>

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

namespace {
constexpr Vec2 kRankWindow{1500, 920};
constexpr float kListWidth = 1380;
// The three columns of the header and of every row, as offsets from the centre.
constexpr float kRankX = -560, kNickX = -130, kFloorX = 265, kScoreX = 470;
constexpr Vec2 kRow{1320, 72};

// The leaderboard as this screen needs it: as designed on a desktop; on a phone its tabs, rows and close
// button a thumb tall and a fingertip apart, the window as large as the screen holds, the list taking the rest.
struct RankLayout {
    Vec2 size = kRankWindow;
    float listWidth = kListWidth;
    float titleRow = 124, boardTab = 70, heroTab = 76, rowWidth = kRow.x, row = kRow.y, close = 84;
    float boardTabGap = 16, heroTabGap = 12, rowGap = 8;

    RankLayout() {
        boardTab = InterfaceSize::ThumbUnits(boardTab);
        heroTab = InterfaceSize::ThumbUnits(heroTab);
        row = InterfaceSize::ThumbUnits(row);
        close = InterfaceSize::ThumbUnits(close);
        boardTabGap = InterfaceSize::ThumbGap(boardTabGap);
        heroTabGap = InterfaceSize::ThumbGap(heroTabGap);
        rowGap = InterfaceSize::ThumbGap(rowGap);
        if (row == kRow.y) return;
        titleRow = std::max(boardTab, close) + 60;
        const Vec2 room = InterfaceSize::WindowRoom();
        size = {std::min(room.x, 1800.f), std::max(size.y, room.y)};
        listWidth = size.x - 120;
        rowWidth = listWidth - 60;
    }
    float top() const { return size.y / 2; }
    // The title row's centre, and how much lower than on a desktop the hero tabs and the list start.
    float titleY() const { return top() - titleRow / 2; }
    float titleGrowth() const { return titleRow - 124; }
    float tabsGrowth() const { return titleGrowth() + heroTab - 76; }
};

engine::Text* Title(GameObject* root, Vec2 size, float y, float ruleY) {
    auto* title = UiKit::Label("title", root, "", 50, {size.x - 300, 80}, {0, y}, TextAnchor::MiddleCenter, UiKit::gold);
    title->shadow = true;
    UiKit::Picture("rule", root, "", {size.x - 120, 3}, {0, ruleY})->color = {1, 0.83f, 0.38f, 0.35f};
    return title;
}

engine::Text* Column(GameObject* parent, const char* name, float x, float width, int size,
                     engine::Color color) {
    auto* text = UiKit::Label(name, parent, "", size, {width, 64}, {x, 0}, TextAnchor::MiddleCenter, color);
    // The text must not catch the pointer, or a press on a row's column would stop there and miss
    // the row's button.
    text->raycastTarget = false;
    return text;
}
} // namespace

void OnlineTemplates::Bind(UIManager& ui) {
    ui.rankPfb = Rank;
    ui.adCardPfb = AdCard;
    RunTemplates::Bind(ui);
}

GameObject* OnlineTemplates::Rank(GameObject* parent) {
    const RankLayout layout;
    const Vec2 size = layout.size;
    const float listWidth = layout.listWidth, titleY = layout.titleY();
    GameObject* root = UiKit::Node("Rank", parent, size);
    auto* w = root->AddComponent<::Rank>();
    UiKit::Panel("frame", root, size);
    w->title = Title(root, size, titleY, layout.top() - 112 - layout.titleGrowth());
    auto* close = UiKit::IconButton("close", root, "UI/close.png", layout.close,
                                    {size.x / 2 - 22 - layout.close / 2, titleY});
    close->onClick.AddListener([w] { w->Close(); });

    // The two boards' tabs in the title row, left of the title; the daily board's at its right.
    for (int board : {::Rank::ending, ::Rank::deepest})
        w->boardTabs[board] = Tab(root, {230, layout.boardTab},
                                  {-size.x / 2 + 175 + board * (230 + layout.boardTabGap), titleY});
    w->boardTabs[::Rank::daily] = Tab(root, {230, layout.boardTab}, {size.x / 2 - 310, titleY});
    // The daily board's days, where the hero tabs are on the other boards.
    const float tabsY = layout.top() - 168 - layout.titleGrowth() - (layout.heroTab - 76) / 2;
    for (int day : {0, 1})
        w->dayTabs[day] = Tab(root, {256, layout.heroTab}, {(day - 0.5f) * (256 + std::max(24.f, layout.heroTabGap)), tabsY});

    // The hero tabs in one row under the title.
    GameObject* tabs = UiKit::Node("heroNickContent", root, {listWidth, layout.heroTab + 8}, {0, tabsY});
    auto* grid = tabs->AddComponent<IconGrid>();
    grid->columns = 5;
    grid->cell = {256, layout.heroTab};
    grid->gap = layout.heroTabGap;
    grid->padding = (listWidth - 5 * 256 - 4 * layout.heroTabGap) / 2;
    w->heroNickContent = tabs;
    w->heroNickPfb = HeroTab;

    GameObject* header = UiKit::Node("header", root, {listWidth, 64}, {0, layout.top() - 252 - layout.tabsGrowth()});
    w->rankTt = Column(header, "rankTt", kRankX, 180, 32, UiKit::dimText);
    w->nickTt = Column(header, "nickTt", kNickX, 620, 32, UiKit::dimText);
    w->ScoreTt = Column(header, "ScoreTt", kScoreX, 300, 32, UiKit::dimText);
    w->floorTt = Column(header, "floorTt", kFloorX, 160, 32, UiKit::dimText);

    // Room for six rows and the top of a seventh on a desktop, so the list visibly goes on; on a phone, the
    // rest of the window.
    const float listTop = layout.top() - 284 - layout.tabsGrowth(), listBottom = -layout.top() + 76;
    w->rankInfoContent = SoulWindowTemplates::ScrollList(root, {listWidth, listTop - listBottom},
                                                         {0, (listTop + listBottom) / 2}, 1, {layout.rowWidth, layout.row}, 10);
    w->rankInfoContent->GetComponent<IconGrid>()->rowGap = layout.rowGap;
    w->rankInfoPfb = RankRow;
    w->watch = [](const std::string& record) { WatchSession::Open(record); };
    w->emptyHint = UiKit::Label("emptyHint", root, "", 36, {listWidth - 100, 80}, {0, (listTop + listBottom) / 2 + 44},
                                TextAnchor::MiddleCenter, UiKit::dimText);
    w->emptyHint->raycastTarget = false;
    w->emptyHint->gameObject->SetActive(false);
    w->hints = UiKit::Label("hints", root, "", 30, {size.x - 520, 50}, {0, -size.y / 2 + 40},
                            TextAnchor::MiddleCenter, UiKit::dimText);
    // What the verified mark means, at the bottom right.
    w->verifiedKey = UiKit::Node("verifiedKey", root, {240, 50}, {size.x / 2 - 170, -size.y / 2 + 40});
    VerifiedMark(w->verifiedKey, {-100, 0});
    UiKit::Label("Text", w->verifiedKey, "", 28, {190, 50}, {30, 0}, TextAnchor::MiddleLeft,
                 UiKit::dimText)->raycastTarget = false;
    return root;
}

engine::Image* OnlineTemplates::VerifiedMark(GameObject* parent, Vec2 pos) {
    auto* mark = UiKit::Picture("Verified", parent, "UI/check.png", {44, 44}, pos);
    mark->preserveAspect = true;
    mark->raycastTarget = false;
    return mark;
}

GameObject* OnlineTemplates::HeroTab(GameObject* parent) {
    return Tab(parent, {256, RankLayout().heroTab}, {});
}

GameObject* OnlineTemplates::Tab(GameObject* parent, Vec2 size, Vec2 pos) {
    auto* b = UiKit::Button("HeroTab", parent, "", size, pos, "UI/button_blue.png");
    GameObject* tab = b->gameObject;
    auto* caption = tab->Find("Text")->GetComponent<engine::Text>();
    caption->fontSize = 32;
    caption->raycastTarget = false;
    // The chosen hero's tab: the warm button face under its caption, and a frame around it.
    auto* mark = UiKit::Panel("Mark", tab, size, {}, "UI/button.png");
    mark->border = 18;
    mark->raycastTarget = false;
    auto* frame = UiKit::Panel("frame", mark->gameObject, {size.x + 20, size.y + 20}, {}, "UI/select_frame.png");
    frame->borderScale = 0.6f;
    frame->raycastTarget = false;
    mark->gameObject->SetActive(false);
    caption->gameObject->SetParent(tab); // drawn over the mark
    return tab;
}

engine::Image* OnlineTemplates::RowPanel(const char* name, GameObject* parent, Vec2 size) {
    auto* row = UiKit::Panel(name, parent, size, {}, "UI/panel_light.png");
    row->border = 14;
    row->borderScale = 0.8f;
    row->color = {0.55f, 0.5f, 0.68f, 0.55f};
    return row;
}

GameObject* OnlineTemplates::RankRow(GameObject* parent) {
    const RankLayout layout;
    auto* row = RowPanel("RankRow", parent, {layout.rowWidth, layout.row});
    row->gameObject->AddComponent<CustomButton>()->targetGraphic = row;
    // The columns line up with the header above the scrolling list.
    const float shift = -(kListWidth - 24 - kRow.x) / 2 + (kListWidth - kRow.x) / 2;
    Column(row->gameObject, "RankNum", kRankX + shift, 180, 34, UiKit::gold)->shadow = true;
    // A nickname is shown as typed, on one line: markup in it is no markup, and a long one is cut to fit.
    engine::Text* nickname = Column(row->gameObject, "Nickname", kNickX + shift, 620, 34, UiKit::textColor);
    nickname->shadow = true;
    nickname->richText = false;
    nickname->wrap = false;
    Column(row->gameObject, "Score", kScoreX + shift, 300, 34, UiKit::gold)->shadow = true;
    Column(row->gameObject, "Floor", kFloorX + shift, 160, 34, UiKit::textColor)->shadow = true;
    // A verified run: its mark right of the rank, and a button to watch it at the row's end.
    VerifiedMark(row->gameObject, {kRankX + shift + 62, 0});
    const float watchHeight = InterfaceSize::ThumbUnits(56), watchWidth = std::max(110.f, watchHeight);
    auto* watch = UiKit::Button("Watch", row->gameObject, "", {watchWidth, watchHeight},
                                {layout.rowWidth / 2 - 11 - watchWidth / 2, 0}, "UI/button_blue.png");
    watch->gameObject->Find("Text")->GetComponent<engine::Text>()->fontSize = 26;
    return row->gameObject;
}

GameObject* OnlineTemplates::AdCard(GameObject* parent) {
    GameObject* root = UiKit::Node("AdCard", parent, {1920, 1080});
    engine::RectTransform::Of(root)->Stretch();
    auto* w = root->AddComponent<::AdCard>();
    // The whole screen dark: nothing below the video can be touched.
    root->AddComponent<engine::Image>()->color = {0.02f, 0.02f, 0.05f, 0.94f};

    const Vec2 size{1280, 860};
    GameObject* card = UiKit::Panel("card", root, size)->gameObject;
    w->header = UiKit::Label("header", card, "", 34, {900, 60}, {0, size.y / 2 - 62},
                             TextAnchor::MiddleCenter, UiKit::dimText);
    auto* close = UiKit::CloseButton(root, size);
    close->onClick.AddListener([w] { w->Close(); });

    auto* stage = UiKit::Panel("stage", card, {480, 480}, {-300, 30}, "UI/panel_light.png");
    stage->color = {0.45f, 0.4f, 0.6f, 0.5f};
    w->picture = UiKit::Picture("picture", stage->gameObject, "", {400, 400});
    w->picture->preserveAspect = true;
    w->itemName =
        UiKit::Label("itemName", card, "", 60, {600, 100}, {300, 110}, TextAnchor::MiddleCenter, UiKit::gold);
    w->itemName->shadow = true;
    w->tagline = UiKit::Label("tagline", card, "", 36, {600, 120}, {300, 10}, TextAnchor::MiddleCenter);

    UiKit::Picture("progressBack", card, "", {1084, 30}, {0, -262})->color = {0.08f, 0.07f, 0.12f, 1};
    w->progress = UiKit::Picture("progress", card, "", {1076, 22}, {0, -262});
    w->progress->color = UiKit::gold;
    w->progress->type = engine::Image::Type::Filled;

    w->bt = UiKit::Button("determine", card, "", {520, 110}, {0, -352});
    w->bt->onClick.AddListener([w] { w->Determine(); });
    w->btImage = w->bt->gameObject->GetComponent<engine::Image>();
    w->btText = w->bt->gameObject->Find("Text")->GetComponent<engine::Text>();
    return root;
}
