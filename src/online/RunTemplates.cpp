#include "online/RunTemplates.h"

#include "buildings/IconGrid.h"
#include "buildings/SoulWindowTemplates.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "map/MapData.h"
#include "online/Daily.h"
#include "online/History.h"
#include "online/OnlineTemplates.h"
#include "online/Watch.h"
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
constexpr Vec2 kWindow{1500, 920};
constexpr float kListWidth = 1380;
constexpr float kListGap = 8;
// A past run's watch button: a thumb on a phone.
float WatchHeight() {
    return InterfaceSize::ThumbUnits(60);
}
// A past run's row: tall enough for its watch button to reach a thumb on a phone, and for two rows' buttons
// to stand a fingertip apart (the list's gap between them included).
Vec2 Row() {
    return {1320, std::max(72.f, WatchHeight() + std::max(12.f, InterfaceSize::ThumbGap(0) - kListGap))};
}
// The columns of History::columns: centre and width, from the row's centre.
constexpr struct {
    float x, width;
} kColumns[] = {{-565, 190}, {-345, 250}, {-140, 160}, {-15, 90}, {165, 270}, {365, 130}, {485, 110}};
// The watch button at the row's right end, and the last column (the time) ending clear of it.
float WatchWidth() {
    return std::max(104.f, WatchHeight());
}
float WatchX() {
    return Row().x / 2 - 8 - WatchWidth() / 2;
}
float ColumnX(size_t c) {
    const float x = kColumns[c].x;
    if (c + 1 < std::size(kColumns)) return x;
    const float right = WatchX() - WatchWidth() / 2 - 8;
    return std::min(x, right - kColumns[c].width / 2);
}

engine::Text* Cell(GameObject* parent, const char* name, float x, float width, int size, engine::Color color,
                   float y = 0) {
    auto* text =
        UiKit::Label(name, parent, "", size, {width - 8, 60}, {x, y}, TextAnchor::MiddleCenter, color);
    text->raycastTarget = false;
    return text;
}

// A dim panel with a caption along its top; returns the caption.
engine::Text* Box(GameObject* root, const char* name, Vec2 size, Vec2 pos) {
    auto* back = UiKit::Panel(name, root, size, pos, "UI/panel_light.png");
    back->border = 14;
    back->color = {0.45f, 0.4f, 0.6f, 0.45f};
    return UiKit::Label(std::string(name) + "Tt", back->gameObject, "", 26, {size.x - 40, 36},
                        {0, size.y / 2 - 26}, TextAnchor::MiddleLeft, UiKit::dimText);
}

// The chart's floor scale in `box`, beside a chart of `size` at `pos`: floors 1, 25 and the stair's last at
// the heights their bars reach, a faint guide across the chart at each.
void ChartScale(GameObject* box, Vec2 size, Vec2 pos) {
    const float floors = MapData::lastLevel + 1;
    for (const int floor : {1, 25, MapData::lastLevel + 1}) {
        const float y = pos.y - size.y / 2 + size.y * static_cast<float>(floor) / floors;
        auto* guide = UiKit::Picture("guide", box, "", {size.x, 2}, {pos.x, y});
        guide->color = {1, 1, 1, 0.1f};
        guide->raycastTarget = false;
        UiKit::Label("tick", box, std::to_string(floor), 20, {44, 26}, {pos.x - size.x / 2 - 28, y},
                     TextAnchor::MiddleRight, UiKit::dimText)
            ->raycastTarget = false;
    }
}
} // namespace

void RunTemplates::Bind(UIManager& ui) {
    ui.historyPfb = History;
    ui.dailyPfb = Daily;
    ui.watchPfb = Watch;
}

GameObject* RunTemplates::History(GameObject* parent) {
    const Vec2 size = kWindow;
    GameObject* root = UiKit::Node("History", parent, size);
    auto* w = root->AddComponent<::History>();
    w->title = UiKit::WindowFrame(root, size, 50);
    auto* close = UiKit::CloseButton(root, size);
    close->onClick.AddListener([w] { w->Close(); });

    // The chart of the newest runs' floors, and each hero's best beside it.
    w->chartTt = Box(root, "chartBox", {760, 190}, {-310, 228});
    const Vec2 chart{676, 120}, chartAt{20, -22};
    ChartScale(w->chartTt->gameObject->parent(), chart, chartAt);
    w->chart = UiKit::Node("chart", w->chartTt->gameObject->parent(), chart, chartAt);
    w->barPfb = Bar;
    w->bestTt = Box(root, "bestBox", {590, 190}, {395, 228});
    w->best = UiKit::Node("best", w->bestTt->gameObject->parent(), {570, 130}, {0, -26});
    auto* grid = w->best->AddComponent<IconGrid>();
    grid->columns = 2;
    grid->cell = {276, 38};
    grid->gap = 6;
    grid->padding = 6;
    w->bestPfb = BestLine;

    GameObject* header = UiKit::Node("header", root, {Row().x, 50}, {0, 104});
    for (size_t c = 0; c < ::History::columnCount; ++c)
        w->headers[c] =
            Cell(header, ::History::columns[c], ColumnX(c), kColumns[c].width, 28, UiKit::dimText);

    w->listContent = SoulWindowTemplates::ScrollList(root, {kListWidth, 460}, {0, -150}, 1, Row(), kListGap);
    w->rowPfb = HistoryRow;
    w->watch = [](const PastRun& run) { WatchSession::Open(run.record); };
    w->emptyHint = UiKit::Label("emptyHint", root, "", 34, {kListWidth - 100, 80}, {0, -130},
                                TextAnchor::MiddleCenter, UiKit::dimText);
    w->emptyHint->raycastTarget = false;
    w->hints = UiKit::Label("hints", root, "", 28, {size.x - 200, 50}, {0, -size.y / 2 + 40},
                            TextAnchor::MiddleCenter, UiKit::dimText);
    return root;
}

GameObject* RunTemplates::HistoryRow(GameObject* parent) {
    auto* row = OnlineTemplates::RowPanel("HistoryRow", parent, Row());
    row->raycastTarget = false;
    for (size_t c = 0; c < ::History::columnCount; ++c) {
        const bool number = c == 3 || c == 5, end = c == 4;
        engine::Text* cell = Cell(row->gameObject, ::History::columns[c], ColumnX(c), kColumns[c].width,
                                  end ? 24 : 28, number ? UiKit::gold : UiKit::textColor);
        cell->shadow = true;
        cell->wrap = end; // only how the run ended may take two lines
    }
    // The verified mark under the score, the daily challenge's under the date.
    Cell(row->gameObject, "Verified", kColumns[5].x, kColumns[5].width, 20, {0.45f, 0.9f, 0.55f, 1}, -24);
    Cell(row->gameObject, "Daily", kColumns[0].x, kColumns[0].width, 20, UiKit::gold, -24);
    auto* watch = UiKit::Button("Watch", row->gameObject, "", {WatchWidth(), WatchHeight()}, {WatchX(), 0},
                                "UI/button_blue.png");
    watch->gameObject->Find("Text")->GetComponent<engine::Text>()->fontSize = 26;
    return row->gameObject;
}

GameObject* RunTemplates::Bar(GameObject* parent) {
    auto* bar = UiKit::Picture("bar", parent, "", {10, 10});
    bar->raycastTarget = false;
    return bar->gameObject;
}

GameObject* RunTemplates::BestLine(GameObject* parent) {
    GameObject* line = UiKit::Node("BestLine", parent, {276, 38});
    UiKit::Label("Name", line, "", 26, {160, 38}, {-54, 0}, TextAnchor::MiddleLeft)->raycastTarget = false;
    UiKit::Label("Best", line, "", 26, {106, 38}, {83, 0}, TextAnchor::MiddleRight, UiKit::gold)
        ->raycastTarget = false;
    return line;
}

GameObject* RunTemplates::Daily(GameObject* parent) {
    const Vec2 size{1100, ::Daily::fullHeight};
    GameObject* root = UiKit::Node("Daily", parent, size);
    auto* w = root->AddComponent<::Daily>();
    w->title = UiKit::WindowFrame(root, size, 50);
    auto* close = UiKit::CloseButton(root, size);
    close->onClick.AddListener([w] { w->Close(); });
    w->dateTt = UiKit::Label("dateTt", root, "", 36, {size.x - 160, 60}, {0, 210}, TextAnchor::MiddleCenter,
                             UiKit::textColor);

    // The day's hero (its picture and name) and difficulty, side by side.
    w->details = UiKit::Node("details", root, {size.x - 120, 300}, {0, 40});
    auto* stage = UiKit::Panel("stage", w->details, {260, 260}, {-220, 10}, "UI/panel_light.png");
    stage->color = {0.45f, 0.4f, 0.6f, 0.5f};
    w->heroIcon = UiKit::Picture("heroIcon", stage->gameObject, "", {220, 220});
    w->heroIcon->preserveAspect = true;
    w->heroIcon->raycastTarget = false;
    w->heroTt = UiKit::Label("heroTt", w->details, "", 40, {300, 60}, {-220, -150}, TextAnchor::MiddleCenter,
                             UiKit::gold);
    w->heroTt->shadow = true;
    w->difficultyTt = UiKit::Label("difficultyTt", w->details, "", 32, {360, 50}, {220, 50},
                                   TextAnchor::MiddleCenter, UiKit::dimText);
    w->difficultyValue = UiKit::Label("difficultyValue", w->details, "", 48, {360, 70}, {220, -10},
                                      TextAnchor::MiddleCenter, UiKit::gold);
    w->difficultyValue->shadow = true;

    w->statusTt = UiKit::Label("statusTt", root, "", 30, {size.x - 160, 80}, {0, -180},
                               TextAnchor::MiddleCenter, UiKit::textColor);
    // The buttons' lower edge stays clear of the hints below; taller for a thumb, they rise, and the status
    // line with them.
    const Vec2 button{360, InterfaceSize::ThumbUnits(110)};
    const float rise = (button.y - 110) / 2;
    w->statusY = -180 + rise;
    auto* start = UiKit::Button("startBt", root, "", button, {-200, -285 + rise});
    start->onClick.AddListener([w] { w->StartRun(); });
    w->startBt = start->gameObject;
    w->startTt = start->gameObject->Find("Text")->GetComponent<engine::Text>();
    w->startTt->fontSize = 40;
    auto* board = UiKit::Button("boardBt", root, "", button, {200, -285 + rise}, "UI/button_blue.png");
    board->onClick.AddListener([w] { w->OpenBoard(); });
    w->boardBt = board->gameObject;
    w->boardTt = board->gameObject->Find("Text")->GetComponent<engine::Text>();
    w->boardTt->fontSize = 36;
    w->hints = UiKit::Label("hints", root, "", 24, {size.x - 140, ::Daily::hintsHeight}, {0, -size.y / 2 + ::Daily::hintsRise},
                            TextAnchor::MiddleCenter, UiKit::dimText);
    return root;
}

GameObject* RunTemplates::Watch(GameObject* parent) {
    GameObject* root = UiKit::Node("Watch", parent, {1920, 1080});
    engine::RectTransform::Of(root)->Stretch();
    auto* w = root->AddComponent<::Watch>();
    // Nothing under the bar takes a touch: the replay alone plays the board and answers its windows.
    root->AddComponent<engine::Image>()->color = {0, 0, 0, 0.01f};

    // The bar along the top of the screen, over the board, with its floor list in a band that takes the
    // interface's size (Watch::FitBand), its close with it. Its buttons reach a thumb on a phone.
    const float tall = InterfaceSize::ThumbUnits(96), tabHeight = InterfaceSize::ThumbUnits(84);
    const Vec2 bar{1840, tall + 28};
    GameObject* band = UiKit::Node("band", root, {1920, 1080});
    engine::RectTransform::Of(band)->Place({0.5f, 1}, {1920, 1080}, {0, 0}, {0.5f, 1});
    w->band = band;
    w->barWidth = bar.x;
    auto* back = UiKit::Panel("bar", band, bar);
    engine::RectTransform::Of(back->gameObject)->Place({0.5f, 1}, bar, {0, -16}, {0.5f, 1});
    w->barBottom = 16 + bar.y;
    GameObject* b = back->gameObject;
    w->title =
        UiKit::Label("title", b, "", 28, {380, 40}, {-690, 22}, TextAnchor::MiddleLeft, UiKit::dimText);
    w->floorTt =
        UiKit::Label("floorTt", b, "", 44, {380, 60}, {-690, -18}, TextAnchor::MiddleLeft, UiKit::gold);
    w->floorTt->shadow = true;
    // Left to right after the title, each a fingertip from the last on a phone (where the speeds widen to a
    // thumb); the first stands at the left end.
    const float tabWidth = std::max(120.f, InterfaceSize::ThumbUnits(0));
    float left = -465;
    const auto next = [&left](float width, float gap) {
        left += gap > 0 ? InterfaceSize::ThumbGap(gap) : 0;
        const float x = left + width / 2;
        left += width;
        return x;
    };
    w->playTt = UiKit::ActionButton(
        "play", b, {210, tall}, {next(210, 0), 0}, "UI/button.png", [w] { w->TogglePlay(); }, 34);
    w->stepTt = UiKit::ActionButton(
        "step", b, {190, tall}, {next(190, 10), 0}, "UI/button_blue.png", [w] { w->StepOnce(); }, 34);
    const char* captions[] = {"x1", "x2", "x4"};
    for (size_t i = 0; i < std::size(w->speedBts); ++i) {
        GameObject* tab = OnlineTemplates::Tab(b, {tabWidth, tabHeight}, {next(tabWidth, i == 0 ? 35 : 14), 0});
        tab->name = std::string("speed") + captions[i];
        tab->GetComponentInChildren<engine::Text>(true)->text = captions[i];
        const int speed = WatchSession::speeds[i];
        tab->GetComponent<engine::Button>()->onClick.AddListener([w, speed] { w->SetSpeed(speed); });
        w->speedBts[i] = tab;
    }
    w->floorsTt = UiKit::ActionButton(
        "floors", b, {220, tall}, {next(220, 12), 0}, "UI/button_blue.png", [w] { w->ToggleFloors(); }, 34);
    // The way back is the window's own "close" (Escape finds it there), over the bar's right end.
    const float side = InterfaceSize::ThumbUnits(84);
    auto* close = UiKit::IconButton("close", root, "UI/close.png", side);
    w->closeAt = {bar.x / 2 - std::max(64.f, 22 + side / 2), -16 - bar.y / 2};
    w->close = close->gameObject;
    engine::RectTransform::Of(close->gameObject)->Place({0.5f, 1}, {side, side}, w->closeAt);
    close->onClick.AddListener([w] { w->Close(); });

    // The run's floors, under the floors button.
    const Vec2 list{930, 360};
    GameObject* floors = UiKit::Node("floorList", band, list);
    engine::RectTransform::Of(floors)->Place({0.5f, 1}, list, {left - list.x / 2, -26 - bar.y}, {0.5f, 1});
    w->floorList = floors;
    w->floorListRoom = list;
    w->floorContent = SoulWindowTemplates::ScrollList(floors, list, {}, 8, {96, tabHeight}, 12);
    w->floorPfb = [tabHeight](GameObject* content) {
        auto* bt = UiKit::Button("floor", content, "", {96, tabHeight}, {}, "UI/button_blue.png");
        bt->gameObject->Find("Text")->GetComponent<engine::Text>()->fontSize = 30;
        return bt->gameObject;
    };
    return root;
}
