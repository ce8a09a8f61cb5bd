#include "ui/UITemplates.h"
#include "ui/DeviceHints.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/ActorAffixInfo.h"
#include "ui/ActorBoardLayout.h"
#include "ui/ActorInfoBoard.h"
#include "ui/CustomButton.h"
#include "ui/GameLabel.h"
#include "ui/DangerBoard.h"
#include "ui/HeroInfoBoard.h"
#include "ui/HoldButton.h"
#include "ui/HudScaler.h"
#include "ui/InterfaceSize.h"
#include "ui/NumberBoard.h"
#include "ui/ReadableText.h"
#include "ui/RemindBoard.h"
#include "ui/Tutorials.h"
#include "ui/Tween.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"
#include "replay/WindowAnswers.h"
#include "ui/Warning.h"

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

namespace {
constexpr Vec2 kBottomLeft{0, 0}, kBottomRight{1, 0};

// A counter: icon and number side by side, hidden until its value is above 0.
// A text over the board that follows the player's reading aids, on `plate` when it has one.
engine::Text* Readable(engine::Text* text, engine::Image* plate = nullptr) {
    text->gameObject->AddComponent<ReadableText>()->Bind(text, plate);
    return text;
}

// A counter: icon and number side by side, hidden until its value is above 0.
GameObject* Counter(const char* name, GameObject* parent, const std::string& icon, Vec2 pos, bool startHidden = true,
                    float width = 92) {
    GameObject* g = UiKit::Node(name, parent, {width, 46}, pos, kBottomLeft, {0, 0});
    // The icon fills the first 42 units from the left edge and the text begins at 46, ending at
    // the right edge whatever the width. With width 160 the icon spans -80 to -38 and the text,
    // 114 wide and centred on 23, spans -34 to 80.
    UiKit::Picture("icon", g, "UI/Counters/" + icon + ".png", {42, 42}, {-width / 2 + 21, 0})->preserveAspect = true;
    auto* t = UiKit::Label("value", g, "0", 30, {width - 46, 46}, {23, 0}, TextAnchor::MiddleLeft);
    t->shadow = true;
    t->wrap = false;  // a long number runs on rather than breaking under itself
    if (startHidden) g->SetActive(false);
    return g;
}

// The readouts both boards share, laid out in a panel of `size` anchored at a bottom corner.
void BuildBoard(InfoBoard* board, Vec2 size) {
    GameObject* root = board->gameObject;
    UiKit::Panel("frame", root, size);
    const float left = -size.x / 2;
    // The portrait stands clear of the counters' row, which runs the whole width under it.
    auto* portraitFrame = UiKit::Panel("portraitFrame", root, {130, 130}, {left + 85, 28}, "UI/panel_light.png");
    portraitFrame->border = 14;
    board->portrait = UiKit::Picture("portrait", portraitFrame->gameObject, "", {110, 110});
    board->portrait->preserveAspect = true;
    board->portrait->color = {1, 1, 1, 1};
    const float x0 = left + 190;
    board->nameTt = UiKit::Label("name", root, "", 34, {330, 44}, {x0 + 165, 66}, TextAnchor::MiddleLeft, UiKit::gold);
    board->nameTt->shadow = true;

    // Hit points: the dark back, the white trailing bar, the red bar on top, the numbers over both.
    // The track is drawn dark red, so the bar's length reads against it at any hit points; it ends short of
    // the hero board's buttons.
    GameObject* bar = UiKit::Node("hpBar", root, {300, 34}, {x0 + 150, 22});
    auto* track = UiKit::Panel("back", bar, {300, 34}, {}, "UI/bar_back.png");
    track->border = 12;
    UiKit::Picture("track", bar, "", {292, 26})->color = {0.32f, 0.1f, 0.13f, 1};
    auto* white = UiKit::Picture("whiteBar", bar, "", {292, 26});
    white->type = engine::Image::Type::Filled;
    white->color = {1, 1, 1, 0.85f};
    board->whiteBar = engine::RectTransform::Of(white->gameObject);
    auto* slider = UiKit::Node("hpSld", bar, {292, 26})->AddComponent<engine::Slider>();
    slider->interactable = false;
    auto* fill = UiKit::Picture("fill", slider->gameObject, "", {0, 0});
    fill->color = UiKit::hpRed;
    fill->raycastTarget = false;
    slider->fillRect = engine::RectTransform::Of(fill->gameObject);
    slider->fillRect->sizeDelta = {0, 0};
    board->hpSld = slider;
    board->hp = UiKit::Label("hp", bar, "", 26, {300, 34});
    board->hp->shadow = true;

    // Attack, movement and action points.
    const struct {
        const char* name;
        const char* icon;
        float x, width;
        GameObject* InfoBoard::*field;
    } stats[] = {{"atk", "attack", 0, 120, &InfoBoard::atk},
                 {"moveDistance", "move", 130, 100, &InfoBoard::moveDistance},
                 {"ap", "ap", 240, 160, &InfoBoard::ap}};
    for (const auto& s : stats) {
        GameObject* g = Counter(s.name, root, s.icon, {190 + s.x, 62}, false, s.width);
        g->GetComponentInChildren<engine::Text>()->fontSize = 32;
        board->*s.field = g;
    }
    // The ten counters, lined up under the stats as they appear.
    GameObject* row = UiKit::Node("counters", root, {size.x - 24, 46}, {12, 8}, kBottomLeft, {0, 0});
    const struct {
        const char* name;
        GameObject* InfoBoard::*field;
    } counters[] = {{"poison", &InfoBoard::poisonPoint},      {"shield", &InfoBoard::shieldPoint},
                    {"attack_once", &InfoBoard::disposableATK}, {"defense", &InfoBoard::defense},
                    {"magic_crit", &InfoBoard::magicCritPoint}, {"magic", &InfoBoard::magicPoint},
                    {"broken", &InfoBoard::brokenPoint},       {"faint", &InfoBoard::faintPoint},
                    {"invisible", &InfoBoard::invisiblePoint}, {"dodge", &InfoBoard::dodgePoint}};
    // Their numbers follow the reading aids, as the words over the board do.
    for (const auto& c : counters) {
        board->*c.field = Counter(c.name, row, c.name, {0, 0}, true, InfoBoard::counterWidth);
        Readable((board->*c.field)->GetComponentInChildren<engine::Text>(true));
    }
}

// The hit-point cost in a small dark tab at a command button's top-right corner; returns its number. The
// tab keeps its right edge and the icon its place at the left, so the tab can widen to a longer number
// (HeroInfoBoard::FitCost).
engine::Text* CostBadge(GameObject* button) {
    auto* tab = UiKit::Panel("cost", button, {62, 30}, {55, 40});
    // With the pivot at the middle of the right edge, x = 55 is where the tab ends: 62 wide, it
    // spans -7 to 55 from the button's centre. A wider tab therefore grows to the left. On the
    // hero board the next button starts at 104 - 48 = 56, so moving the tab further right would
    // run into it.
    engine::RectTransform::Of(tab->gameObject)->Place({0.5f, 0.5f}, {62, 30}, {55, 40}, {1, 0.5f});
    tab->color = {0.1f, 0.06f, 0.1f, 0.92f};
    tab->border = 8;
    tab->raycastTarget = false;
    auto* icon = UiKit::Picture("icon", tab->gameObject, "UI/Counters/hp.png", {22, 22}, {15, 0});
    engine::RectTransform::Of(icon->gameObject)->Place({0, 0.5f}, {22, 22}, {15, 0});
    icon->raycastTarget = false;
    auto* number = UiKit::Label("value", tab->gameObject, "", 22, {36, 30}, {-1, 0}, TextAnchor::MiddleCenter,
                                UiKit::hpRed);
    // Anchored to the tab's right edge with its own right edge as pivot, so the number stays 1
    // unit inside that edge when the tab's width changes, while the icon stays with the left edge.
    engine::RectTransform::Of(number->gameObject)->Place({1, 0.5f}, {36, 30}, {-1, 0}, {1, 0.5f});
    number->wrap = false;
    number->raycastTarget = false;
    return number;
}

// Adds the action to the button's listeners and returns the same button, so creation and wiring
// fit in one expression. The actions passed here capture a raw component pointer; it stays valid
// because the component sits on the root and the button below it, so a button must not outlive its
// window.
CustomButton* OnPress(CustomButton* b, std::function<void()> action) {
    b->onClick.AddListener(std::move(action));
    return b;
}
} // namespace

// Fills ten of the manager's template fields and leaves its others untouched. It has to run before
// the manager builds any of these, because calling an empty std::function throws. The unqualified
// names mean the builders of UITemplates; the component classes of the same name need the leading
// :: used in the builders below.
void UITemplates::Bind(UIManager& ui) {
    ui.remindBoardPfb = RemindBoard;
    ui.warningPfb = Warning;
    ui.labelPfb = Label;
    ui.numberBoardPfb = NumberBoard;
    ui.mapLayerBoardPfb = MapLayerBoard;
    ui.actorAffixInfoPfb = ActorAffixInfo;
    ui.actorInfoBoardrPfb = ActorInfoBoard;
    ui.heroInfoBoardrPfb = HeroInfoBoard;
    ui.soulPfb = Soul;
    ui.tutorialsPfb = Tutorials;
}

GameObject* UITemplates::RemindBoard(GameObject* parent) {
    auto* panel = UiKit::Panel("RemindBoard", parent, {::RemindBoard::width, ::RemindBoard::minTextHeight + 6});
    panel->color = {1, 1, 1, 0.96f};
    panel->raycastTarget = false;
    auto* text = UiKit::Label("Text", panel->gameObject, "", 36, {::RemindBoard::width - 40, ::RemindBoard::minTextHeight});
    text->shadow = true;
    Readable(text, panel);
    auto* board = panel->gameObject->AddComponent<::RemindBoard>();
    board->rectTransform = engine::RectTransform::Of(panel->gameObject);
    return panel->gameObject;
}

GameObject* UITemplates::Warning(GameObject* parent) {
    GameObject* root = UiKit::Node("Warning", parent, {960, 520});
    auto* w = root->AddComponent<::Warning>();
    UiKit::Panel("frame", root, {960, 520});
    w->title = UiKit::Label("title", root, "", 46, {880, 70}, {0, 200}, TextAnchor::MiddleCenter, UiKit::gold);
    w->title->shadow = true;
    UiKit::Picture("rule", root, "", {820, 3}, {0, 160})->color = {1, 0.83f, 0.38f, 0.35f};
    w->content = UiKit::Label("content", root, "", 36, {840, 240}, {0, 20});
    auto* ok = OnPress(UiKit::Button("determine", root, "", {330, 100}, {-190, -180}, "UI/button_blue.png"),
                    [w] {
                        WindowAnswers::Note(w->gameObject, RecordedCommand::Action::determine);
                        w->Determine();
                    });
    auto* no = OnPress(UiKit::Button("cancel", root, "", {330, 100}, {190, -180}), [w] {
        WindowAnswers::Note(w->gameObject, RecordedCommand::Action::cancel);
        w->Cancel();
    });
    w->determineTt = ok->gameObject->Find("Text")->GetComponent<engine::Text>();
    w->cancelTt = no->gameObject->Find("Text")->GetComponent<engine::Text>();
    auto* leave = OnPress(UiKit::IconButton("leave", root, "UI/close.png", InterfaceSize::ThumbUnits(76), {430, 210}),
                          [w] {
                              WindowAnswers::Note(w->gameObject, RecordedCommand::Action::leave);
                              w->Close();
                          });
    w->leaveBt = leave->gameObject;
    leave->gameObject->SetActive(false);
    return root;
}

GameObject* UITemplates::Label(GameObject* parent) {
    GameObject* root = UiKit::Node("GameLabel", parent, {GameLabel::width, GameLabel::height});
    root->tag = GameLabel::tagName;
    auto* label = root->AddComponent<GameLabel>();
    // The plate first, so that the text draws over it.
    auto* plate = UiKit::Panel("plate", root, {360, 54}, {}, "UI/panel.png");
    plate->border = 12;
    plate->color = {0.03f, 0.02f, 0.05f, 0.88f};
    plate->raycastTarget = false;
    plate->gameObject->SetActive(false);
    label->plate = plate->gameObject;
    GameObject* line = UiKit::Node("Text", root, {GameLabel::width, GameLabel::height});
    label->text = line->AddComponent<engine::Text>();
    label->text->fontSize = GameLabel::fontSize;
    label->text->wrap = false;
    label->text->shadow = true;
    label->text->outline = true;
    label->text->shadowColor = {0.04f, 0.03f, 0.06f, 0.9f};
    return root;
}

GameObject* UITemplates::NumberBoard(GameObject* parent) {
    auto* panel = UiKit::Panel("NumberBoard", parent, {::NumberBoard::width, ::NumberBoard::height});
    panel->raycastTarget = false;
    GameObject* root = panel->gameObject;
    auto* board = root->AddComponent<::NumberBoard>();
    board->moneyIcon = UiKit::Picture("moneyIcon", root, "UI/Counters/money.png", {58, 58}, {-140, 0})->gameObject;
    board->goldIcon = UiKit::Picture("goldIcon", root, "UI/Counters/gold.png", {58, 58}, {-140, 0})->gameObject;
    board->currNum = UiKit::Label("currNum", root, "0", 42, {170, 80}, {-20, 0}, TextAnchor::MiddleLeft, UiKit::gold);
    board->currNum->shadow = true;
    board->currNum->gameObject->AddComponent<Tween>()->speed = 1.25f;
    Readable(board->currNum, panel);
    board->addNum = UiKit::Label("addNum", root, "", 30, {110, 80}, {125, 0}, TextAnchor::MiddleRight);
    board->addNum->shadow = true;
    Readable(board->addNum);
    return root;
}

GameObject* UITemplates::MapLayerBoard(GameObject* parent) {
    auto* panel = UiKit::Panel("MapLayerBoard", parent, {720, 150}, {}, "UI/panel_light.png");
    panel->raycastTarget = false;
    auto* text = UiKit::Label("Text", panel->gameObject, "", 64, {680, 130}, {}, TextAnchor::MiddleCenter, UiKit::gold);
    text->shadow = true;
    Readable(text, panel);
    return panel->gameObject;
}

GameObject* UITemplates::ActorAffixInfo(GameObject* parent) {
    GameObject* root = UiKit::Node("ActorAffixInfo", parent, {1000, 620});
    auto* w = root->AddComponent<::ActorAffixInfo>();
    UiKit::Panel("frame", root, {1000, 620});
    w->title = UiKit::Label("title", root, "", 44, {900, 70}, {0, 245}, TextAnchor::MiddleCenter, UiKit::gold);
    w->title->shadow = true;
    // Aligned to the top left so that a list of any length starts right under the title and grows
    // downwards.
    w->content = UiKit::Label("content", root, "", 32, {880, 420}, {0, -10}, TextAnchor::UpperLeft);
    w->content->lineSpacing = 1.15f;
    OnPress(UiKit::IconButton("close", root, "UI/close.png", 84, {450, 260}), [w] { w->Close(); });
    return root;
}

GameObject* UITemplates::ActorInfoBoard(GameObject* parent) {
    const Vec2 size{InterfaceSize::actorBoardWidth, InterfaceSize::boardHeight};
    GameObject* root = UiKit::Node("ActorInfoBoard", parent, size, {-InterfaceSize::boardMargin, InterfaceSize::bottomOffset}, kBottomRight,
                                   kBottomRight);
    auto* board = root->AddComponent<::ActorInfoBoard>();
    BuildBoard(board, size);
    const float button = InterfaceSize::controlUnits;
    OnPress(UiKit::IconButton("detail", root, "UI/info.png", button, {size.x / 2 - button / 2 - 16, 45}),
            [board] { board->OpenDetailInfo(); });
    root->AddComponent<ActorBoardLayout>()->board = board;
    return root;
}

namespace {
// A dark tab with the key that presses a button, at its edge (hidden until the player uses keys or a pad).
DeviceHints::Hint KeyBadge(GameObject* button, Vec2 size, Vec2 pos, std::string keys, std::string pad) {
    auto* back = UiKit::Panel("keyBadge", button, size, pos, "UI/panel.png");
    back->border = 10;
    back->raycastTarget = false;
    auto* caption = UiKit::Label("key", back->gameObject, "", 24, size, {}, TextAnchor::MiddleCenter);
    back->gameObject->SetActive(false);
    return {back->gameObject, caption, std::move(keys), std::move(pad)};
}
} // namespace

GameObject* UITemplates::HeroInfoBoard(GameObject* parent) {
    const Vec2 size{InterfaceSize::heroBoardWidth, InterfaceSize::boardHeight};
    GameObject* root = UiKit::Node("HeroInfoBoard", parent, size, {InterfaceSize::boardMargin, InterfaceSize::bottomOffset}, kBottomLeft,
                                   kBottomLeft);
    auto* board = root->AddComponent<::HeroInfoBoard>();
    BuildBoard(board, size);
    // The four commands of a turn, always at hand.
    const struct {
        const char* name;
        const char* icon;
        void (::HeroInfoBoard::*press)();
    } commands[] = {{"rest", "UI/rest.png", &::HeroInfoBoard::HeroRest},
                    {"defend", "UI/defend.png", &::HeroInfoBoard::HeroDefend},
                    {"castSpell", "UI/spell.png", &::HeroInfoBoard::HeroCastSpell},
                    {"summon", "UI/summon.png", &::HeroInfoBoard::HeroSummoning}};
    // Spaced so that a thumb on one never touches its neighbour at the interface's scale.
    const float button = InterfaceSize::controlUnits, step = button + 24;
    float x = size.x / 2 - 12 - 3 * step - button / 2;
    auto* hints = root->AddComponent<DeviceHints>();
    int digit = 1;
    for (const auto& c : commands) {
        auto* frame = UiKit::Panel(c.name, root, {button, button}, {x, 2}, "UI/panel_light.png");
        frame->border = 14;
        // The spell and the summon explain themselves when held.
        const bool explains = c.press == &::HeroInfoBoard::HeroCastSpell || c.press == &::HeroInfoBoard::HeroSummoning;
        CustomButton* b = nullptr;
        if (explains) {
            auto* hold = frame->gameObject->AddComponent<HoldButton>();
            const bool spell = c.press == &::HeroInfoBoard::HeroCastSpell;
            hold->explain = [spell] { return spell ? DangerBoard::ExplainSpell() : DangerBoard::ExplainSummon(); };
            b = hold;
        } else {
            b = frame->gameObject->AddComponent<CustomButton>();
        }
        b->targetGraphic = frame;
        auto* icon = UiKit::Picture("icon", frame->gameObject, c.icon, {76, 76});
        icon->preserveAspect = true;
        icon->raycastTarget = false;
        const auto press = c.press;
        OnPress(b, [board, press] { (board->*press)(); });
        if (press == &::HeroInfoBoard::HeroCastSpell) {
            board->castSpellBt = icon;
            board->spellCostTt = CostBadge(frame->gameObject);
        }
        if (press == &::HeroInfoBoard::HeroSummoning) {
            board->summonBt = icon;
            board->summonCostTt = CostBadge(frame->gameObject);
        }
        // The key that arms it, at its lower left corner while the player plays by keys.
        hints->hints.push_back(KeyBadge(frame->gameObject, {38, 38}, {-40, -40}, std::to_string(digit++), ""));
        x += step;
    }
    // The run at a glance, above the buttons: floor, gold, and whose turn it is when it is not the hero's.
    board->floorTt = UiKit::Label("floor", root, "", 28, {150, 40}, {140, 78}, TextAnchor::MiddleLeft);
    board->floorTt->shadow = true;
    UiKit::Picture("goldIcon", root, "UI/Counters/gold.png", {34, 34}, {232, 78})->preserveAspect = true;
    board->goldTt = UiKit::Label("gold", root, "0", 28, {110, 40}, {308, 78}, TextAnchor::MiddleLeft, UiKit::gold);
    board->goldTt->shadow = true;
    board->enemyTurnTt =
        UiKit::Label("enemyTurn", root, "", 24, {150, 40}, {426, 78}, TextAnchor::MiddleRight, UiKit::dimText);
    board->enemyTurnTt->gameObject->SetActive(false);
    // The fold group: less frequent actions, in a row to the right of the fold button when open. The fold
    // and souls buttons sit docked on the board's top edge, part of the board at every screen shape.
    const Vec2 dock{size.x / 2 - 60, size.y / 2 + InterfaceSize::dockOverhang - button / 2};
    auto* fold = UiKit::IconButton("foldBt", root, "UI/menu.png", button, dock);
    board->foldBt = engine::RectTransform::Of(fold->gameObject);
    OnPress(fold, [board] { board->FoldGroupOfButtons(); });
    hints->hints.push_back(KeyBadge(fold->gameObject, {76, 32}, {0, -44}, "", "Start"));
    const struct {
        const char* name;
        const char* icon;
        void (::HeroInfoBoard::*press)();
    } group[] = {{"soulList", "UI/codex.png", &::HeroInfoBoard::DisplaySoulList},
                 {"detail", "UI/info.png", &::HeroInfoBoard::OpenDetailInfo},
                 {"setting", "UI/settings.png", &::HeroInfoBoard::Setting},
                 {"backGameMenu", "UI/close.png", &::HeroInfoBoard::BackGameMenu}};
    for (const auto& g : group) {
        auto* b = UiKit::IconButton(g.name, root, g.icon, button, dock);
        b->gameObject->AddComponent<Tween>()->speed = 4;
        const auto press = g.press;
        OnPress(b, [board, press] { (board->*press)(); });
        b->gameObject->SetActive(false);
        board->groupOfBts.push_back(engine::RectTransform::Of(b->gameObject));
    }
    // The souls held, at hand once the first one is gained (hidden until then by the tutorials).
    auto* souls = UiKit::IconButton("Group3", root, "UI/codex.png", button, {dock.x - step, dock.y});
    OnPress(souls, [board] { board->DisplaySoulList(); });
    fold->gameObject->SetAsLastSibling();
    DangerReadout(root, parent, size);
    root->AddComponent<HudScaler>();
    return root;
}

// The hero board's danger readout: a tab docked on the board's top left, a mark over the hit point bar,
// and the tip of what a held thing does, at the top of the screen.
void UITemplates::DangerReadout(GameObject* root, GameObject* screen, Vec2 size) {
    auto* danger = root->AddComponent<DangerBoard>();
    auto* tab = UiKit::Panel("dangerTab", root, {600, 52}, {-size.x / 2 + 320, size.y / 2 + 24});
    tab->border = 14;
    tab->color = {0.35f, 0.12f, 0.12f, 0.92f};
    tab->raycastTarget = false;
    danger->tab = tab->gameObject;
    danger->line = UiKit::Label("dangerLine", tab->gameObject, "", 28, {572, 46}, {}, TextAnchor::MiddleLeft,
                                {1, 0.78f, 0.5f, 1});
    danger->line->shadow = true;
    danger->line->raycastTarget = false;
    Readable(danger->line, tab);
    danger->tab->SetActive(false);
    if (GameObject* bar = root->Find("hpBar")) {
        auto* risk = UiKit::Picture("riskBar", bar, "", {0, 26});
        risk->color = {1, 0.78f, 0.25f, 0.8f};
        risk->raycastTarget = false;
        danger->riskImage = risk;
        danger->riskBar = engine::RectTransform::Of(risk->gameObject);
        if (GameObject* inside = bar->Find("hpSld")) danger->barWidth = engine::RectTransform::Of(inside)->sizeDelta.x;
        risk->gameObject->SetActive(false);
        if (GameObject* hp = bar->Find("hp")) hp->SetAsLastSibling();
    }
    GameObject* tip = UiKit::Node("dangerTip", screen, {1400, 130}, {0, -24}, {0.5f, 1}, {0.5f, 1});
    auto* back = UiKit::Panel("back", tip, {1400, 130}, {}, "UI/panel_light.png");
    back->border = 14;
    back->raycastTarget = false;
    danger->tip = tip;
    danger->tipText = UiKit::Label("text", tip, "", 32, {1340, 116}, {}, TextAnchor::MiddleCenter, UiKit::inkText);
    danger->tipText->lineSpacing = 1.1f;
    danger->tipText->raycastTarget = false;
    Readable(danger->tipText, back);
    tip->SetActive(false);
}

GameObject* UITemplates::Soul(GameObject* parent) {
    auto* frame = UiKit::Picture("Soul", parent, "", {120, 120});
    // The frame is the root and the button's graphic, and the pictures on it ignore touches so
    // that a press reaches it. No listener is added, as the action belongs to the list that takes
    // the icon.
    frame->gameObject->AddComponent<CustomButton>()->targetGraphic = frame;
    UiKit::Picture("icon", frame->gameObject, "", {92, 92})->raycastTarget = false;
    // At 136 units against the frame's 120, the selection mark shows 8 units beyond each side. It
    // is built visible, so the user of the icon must hide it for souls that are not selected.
    UiKit::Picture("rect", frame->gameObject, "UI/select_frame.png", {136, 136})->raycastTarget = false;
    auto* amount = UiKit::Label("Amount", frame->gameObject, "", 28, {110, 36}, {0, -42}, TextAnchor::MiddleRight);
    amount->shadow = true;
    return frame->gameObject;
}

GameObject* UITemplates::Tutorials(GameObject* parent) {
    GameObject* root = UiKit::Node("Tutorials", parent, {100, 100});
    engine::RectTransform::Of(root)->Stretch();
    auto* t = root->AddComponent<::Tutorials>();
    // "Got it" a thumb tall on a phone: the bubble grows under the words to hold it.
    const float button = InterfaceSize::ThumbUnits(76), bubble = 260 + button - 76;
    auto* chat = UiKit::Panel("chatRect", root, {860, bubble}, {}, "UI/panel_light.png");
    chat->border = 14;
    chat->raycastTarget = false;  // the board under the bubble still takes taps
    t->chatRect = engine::RectTransform::Of(chat->gameObject);
    t->content = UiKit::Label("content", chat->gameObject, "", 36, {800, 140}, {0, bubble / 2 - 88},
                              TextAnchor::MiddleCenter, UiKit::inkText);
    t->content->lineSpacing = 1.1f;
    Readable(t->content, chat);
    auto* close = OnPress(UiKit::Button("closeBt", chat->gameObject, "", {240, button}, {0, -bubble / 2 + 14 + button / 2}),
                          [t] { t->Close(); });
    t->closeTt = close->gameObject->Find("Text")->GetComponent<engine::Text>();
    // The arrow's picture points up; turned a quarter back here so that the arrow's own turn of +90 (towards
    // a point above) or -90 (below) makes it point at the place.
    GameObject* arrow = UiKit::Node("arrowRect", root, {96, 96});
    t->arrowRect = engine::RectTransform::Of(arrow);
    auto* picture = UiKit::Picture("picture", arrow, "UI/tutorial_arrow.png", {96, 96});
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    picture->gameObject->transform.rotation = -90;
    return root;
}
