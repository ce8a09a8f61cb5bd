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
#include "ui/CustomButton.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

namespace {
constexpr Vec2 kRankWindow{1500, 920};
constexpr float kListWidth = 1380;
// The three columns of the header and of every row, as offsets from the centre.
constexpr float kRankX = -560, kNickX = -130, kFloorX = 265, kScoreX = 470;
constexpr Vec2 kRow{1320, 72};

engine::Text* Title(GameObject* root, Vec2 size) {
    auto* title = UiKit::Label("title", root, "", 50, {size.x - 300, 80}, {0, size.y / 2 - 62},
                               TextAnchor::MiddleCenter, UiKit::gold);
    title->shadow = true;
    UiKit::Picture("rule", root, "", {size.x - 120, 3}, {0, size.y / 2 - 112})->color = {1, 0.83f, 0.38f,
                                                                                         0.35f};
    return title;
}

engine::Text* Column(GameObject* parent, const char* name, float x, float width, int size,
                     engine::Color color) {
    auto* text = UiKit::Label(name, parent, "", size, {width, 64}, {x, 0}, TextAnchor::MiddleCenter, color);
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
    const Vec2 size = kRankWindow;
    GameObject* root = UiKit::Node("Rank", parent, size);
    auto* w = root->AddComponent<::Rank>();
    UiKit::Panel("frame", root, size);
    w->title = Title(root, size);
    auto* close = UiKit::IconButton("close", root, "UI/close.png", 84, {size.x / 2 - 64, size.y / 2 - 62});
    close->onClick.AddListener([w] { w->Close(); });

    // The two boards' tabs in the title row, left of the title; the daily board's at its right.
    for (int board : {::Rank::ending, ::Rank::deepest})
        w->boardTabs[board] = Tab(root, {230, 70}, {-size.x / 2 + 175 + board * 246.f, size.y / 2 - 62});
    w->boardTabs[::Rank::daily] = Tab(root, {230, 70}, {size.x / 2 - 310, size.y / 2 - 62});
    // The daily board's days, where the hero tabs are on the other boards.
    for (int day : {0, 1})
        w->dayTabs[day] = Tab(root, {256, 76}, {(day - 0.5f) * 280, 292});

    // The hero tabs in one row under the title.
    GameObject* tabs = UiKit::Node("heroNickContent", root, {kListWidth, 84}, {0, 292});
    auto* grid = tabs->AddComponent<IconGrid>();
    grid->columns = 5;
    grid->cell = {256, 76};
    grid->gap = 12;
    grid->padding = (kListWidth - 5 * 256 - 4 * 12) / 2;
    w->heroNickContent = tabs;
    w->heroNickPfb = HeroTab;

    GameObject* header = UiKit::Node("header", root, {kListWidth, 64}, {0, 208});
    w->rankTt = Column(header, "rankTt", kRankX, 180, 32, UiKit::dimText);
    w->nickTt = Column(header, "nickTt", kNickX, 620, 32, UiKit::dimText);
    w->ScoreTt = Column(header, "ScoreTt", kScoreX, 300, 32, UiKit::dimText);
    w->floorTt = Column(header, "floorTt", kFloorX, 160, 32, UiKit::dimText);

    // Room for six rows and the top of a seventh, so the list visibly goes on.
    w->rankInfoContent = SoulWindowTemplates::ScrollList(root, {kListWidth, 556}, {0, -104}, 1, kRow, 10);
    w->rankInfoContent->GetComponent<IconGrid>()->rowGap = 8;
    w->rankInfoPfb = RankRow;
    w->emptyHint = UiKit::Label("emptyHint", root, "", 36, {kListWidth - 100, 80}, {0, -60},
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
    return Tab(parent, {256, 76}, {});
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
    auto* row = RowPanel("RankRow", parent, kRow);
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
    auto* watch = UiKit::Button("Watch", row->gameObject, "", {110, 56}, {kRow.x / 2 - 66, 0}, "UI/button_blue.png");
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
    auto* close = UiKit::IconButton("close", root, "UI/close.png", 84, {size.x / 2 - 64, size.y / 2 - 62});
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
