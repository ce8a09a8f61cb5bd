#include "ui/MenuTemplates.h"

#include "buildings/IconGrid.h"
#include "core/ContentPath.h"
#include "core/IconPath.h"
#include "engine/GameObject.h"
#include "engine/Shell.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/CustomButton.h"
#include "ui/GameMaker.h"
#include "ui/GameMenu.h"
#include "ui/GameSetting.h"
#include "ui/InterfaceSize.h"
#include "ui/KeyLegend.h"
#include "ui/Accessibility.h"
#include "ui/IllegalWordDetection.h"
#include "ui/TutorialManager.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

#include <algorithm>
#include <functional>

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

namespace {
// Hands back the same button, so that creating it, wiring it and taking its caption fit in one
// expression.
CustomButton* OnPress(CustomButton* b, std::function<void()> action) {
    b->onClick.AddListener(std::move(action));
    return b;
}

// Needs a child named "Text" that carries a Text component. Neither lookup is checked, so the name
// must stay in step with what UiKit::Button creates.
engine::Text* Caption(CustomButton* b) {
    return b->gameObject->Find("Text")->GetComponent<engine::Text>();
}

// A button with an icon at its left and a caption beside it.
CustomButton* IconCaptionButton(const char* name, GameObject* parent, const char* icon, Vec2 size, Vec2 pos,
                                std::function<void()> press) {
    auto* b = OnPress(UiKit::Button(name, parent, "", size, pos), std::move(press));
    auto* img = UiKit::Picture("icon", b->gameObject, icon, {size.y - 30, size.y - 30},
                               {-size.x / 2 + size.y / 2, 4});
    img->preserveAspect = true;
    img->raycastTarget = false;
    auto* caption = engine::RectTransform::Of(b->gameObject->Find("Text"));
    // The caption holds the room from the icon's right to the button's right edge (less its own margins).
    caption->sizeDelta = {size.x - size.y + 10, size.y};
    caption->gameObject->transform.localPosition.x = (size.y - 10) / 2;
    return b;
}

// The height of a window's title row: it holds the close button, a thumb wide on a phone.
float TitleRow() {
    return std::max(124.f, InterfaceSize::ThumbUnits(84) + 40);
}

// A window title under a gold rule, and the close button at the top right.
engine::Text* TitleAndClose(GameObject* root, Vec2 size, std::function<void()> close) {
    const float row = TitleRow(), side = InterfaceSize::ThumbUnits(84), y = size.y / 2 - row / 2;
    auto* title = UiKit::Label("title", root, "", 50, {size.x - 300, 80}, {0, y}, TextAnchor::MiddleCenter, UiKit::gold);
    title->shadow = true;
    UiKit::Picture("rule", root, "", {size.x - 120, 3}, {0, size.y / 2 - row + 12})->color = {1, 0.83f, 0.38f,
                                                                                             0.35f};
    OnPress(UiKit::IconButton("close", root, "UI/close.png", side, {size.x / 2 - 22 - side / 2, y}), std::move(close));
    return title;
}

// A one-line text entry on a light field, with its placeholder and a gold rim while it has the keyboard.
engine::InputField* Field(const char* name, GameObject* parent, Vec2 size, Vec2 pos, int limit) {
    // The rim is a sibling created before the field, so it is drawn behind it, and being 12 units
    // larger it shows 6 on each side. It starts inactive and is handed to the field as
    // `focusMark`.
    auto* rim = UiKit::Panel(std::string(name) + "Focus", parent, {size.x + 12, size.y + 12}, pos,
                             "UI/panel_light.png");
    rim->border = 14;
    rim->color = UiKit::gold;
    rim->raycastTarget = false;
    rim->gameObject->SetActive(false);
    auto* back = UiKit::Panel(name, parent, size, pos, "UI/panel_light.png");
    back->border = 14;
    back->color = {0.45f, 0.42f, 0.55f, 0.9f};
    auto* field = back->gameObject->AddComponent<engine::InputField>();
    field->targetGraphic = back;
    field->characterLimit = limit;
    field->textComponent =
        UiKit::Label("Text", back->gameObject, "", 36, {size.x - 40, size.y}, {}, TextAnchor::MiddleLeft);
    auto* hint = UiKit::Label("Placeholder", back->gameObject, "…", 36, {size.x - 40, size.y}, {},
                              TextAnchor::MiddleLeft, UiKit::dimText);
    field->placeholder = hint->gameObject;
    field->focusMark = rim->gameObject;
    return field;
}

// A volume slider: the bar, its gold fill, the knob.
engine::Slider* VolumeSlider(const char* name, GameObject* parent, Vec2 size, Vec2 pos) {
    GameObject* root = UiKit::Node(name, parent, size, pos);
    UiKit::Panel("back", root, {size.x, 30}, {}, "UI/bar_back.png")->border = 12;
    auto* slider = root->AddComponent<engine::Slider>();
    GameObject* area = UiKit::Node("fillArea", root, {size.x - 16, 20});
    auto* fill = UiKit::Picture("fill", area, "", {0, 0});
    fill->color = UiKit::gold;
    fill->raycastTarget = false;
    slider->fillRect = engine::RectTransform::Of(fill->gameObject);
    slider->fillRect->sizeDelta = {0, 0};
    const float knobSide = std::max(64.f, size.y * 0.7f);
    auto* knob = UiKit::Picture("handle", area, "UI/slider_knob.png", {knobSide, knobSide});
    knob->preserveAspect = true;
    slider->handleRect = engine::RectTransform::Of(knob->gameObject);
    slider->targetGraphic = knob;
    // The whole bar takes the pointer, not only the knob.
    auto* hit = root->AddComponent<engine::Image>();
    hit->color = {0, 0, 0, 0.01f};
    return slider;
}

// A switch of `height` canvas units (110 as designed), twice as wide.
engine::Toggle* Switch(const char* name, GameObject* parent, Vec2 pos, float height = 110) {
    const Vec2 size{2 * height, height};
    auto* off = UiKit::Picture(name, parent, "UI/toggle_off.png", size, pos);
    off->preserveAspect = true;
    auto* toggle = off->gameObject->AddComponent<engine::Toggle>();
    toggle->targetGraphic = off;
    auto* on = UiKit::Picture("on", off->gameObject, "UI/toggle_on.png", size);
    on->preserveAspect = true;
    on->raycastTarget = false;
    toggle->graphic = on->gameObject;
    return toggle;
}

// The settings as this screen needs them: as designed on a desktop; on a phone every field, button, slider
// and switch a thumb tall and a fingertip apart, the window as large as the screen holds and its rows in a
// list that scrolls under the title where they do not all fit.
struct SettingsLayout {
    Vec2 size{1500, 980};
    float control = 84, slider = 70, toggle = 110, step = 110, sideGap = 20;
    bool scrolls = false;

    SettingsLayout() {
        control = InterfaceSize::ThumbUnits(control);
        if (control == 84) return;
        slider = control;
        toggle = std::max(toggle, control);
        step = control + InterfaceSize::ThumbGap(26);
        sideGap = InterfaceSize::ThumbGap(sideGap);
        const Vec2 room = InterfaceSize::WindowRoom();
        // As tall as the rows need where the screen holds them all, else the screen's height.
        size = {std::min(room.x, 1800.f), std::min(room.y, TitleRow() + ListHeight() + 30)};
        scrolls = true;
    }
    // The rows' centres from the top row down, and the height of the list that holds them.
    float Row(int i) const { return scrolls ? ListHeight() / 2 - step / 2 - 20 - step * i : 295 - step * i; }
    float ListHeight() const { return 7 * step + 40; }
};

// The rows of a window that scroll under its title: a clipped view below `titleRow`, a list of `height`
// in it, dragged by the window.
GameObject* ScrollingRows(GameObject* root, Vec2 size, float titleRow, float height) {
    const Vec2 view{size.x - 60, size.y - titleRow - 20};
    GameObject* viewport = UiKit::Node("viewport", root, view, {0, -titleRow / 2 + 10});
    viewport->AddComponent<engine::RectMask>();
    viewport->AddComponent<engine::Image>()->color = {0, 0, 0, 0.01f};
    GameObject* content = UiKit::Node("rows", viewport, {view.x, height}, {}, {0.5f, 1}, {0.5f, 1});
    auto* scroll = root->AddComponent<engine::ScrollRect>();
    scroll->content = engine::RectTransform::Of(content);
    scroll->viewport = engine::RectTransform::Of(viewport);
    return content;
}

// The label covers x from -710 to -410, which leaves it clear of the settings controls that begin
// at -350.
engine::Text* RowLabel(const char* name, GameObject* root, float y) {
    return UiKit::Label(name, root, "", 38, {300, 80}, {-560, y}, TextAnchor::MiddleLeft, UiKit::gold);
}

// Places a child of a scrolling list by its offset from the list's top edge.
engine::Text* FromTop(engine::Text* t) {
    // Only the anchors move, to the middle of the parent's top edge. The y passed to UiKit::Label
    // must therefore be negative to place the text below that edge.
    auto* rect = engine::RectTransform::Of(t->gameObject);
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    return t;
}

engine::Text* SmallCaption(CustomButton* b) {
    engine::Text* t = Caption(b);
    t->fontSize = 32;
    return t;
}
} // namespace

void MenuTemplates::Bind(UIManager& ui) {
    ui.gameMenuPfb = GameMenu;
    ui.gameSettingPfb = GameSetting;
    ui.gameMakerPfb = GameMaker;
    ui.keyLegendPfb = KeyLegend;
}

GameObject* MenuTemplates::KeyLegend(GameObject* parent) {
    const Vec2 size{1640, 960};
    GameObject* root = UiKit::Node("KeyLegend", parent, size);
    auto* w = root->AddComponent<::KeyLegend>();
    UiKit::Panel("frame", root, size);
    w->title = TitleAndClose(root, size, [w] { w->Close(); });
    // Three columns: what it does, the keyboard's keys, the controller's buttons.
    // The headings under the title row, which a phone makes taller for its thumb-sized close button.
    const float actionX = -770, keysX = 140, padX = 560, top = size.y / 2 - TitleRow() - 36, line = 66;
    w->keysHead = UiKit::Label("keysHead", root, "", 32, {420, 50}, {keysX + 210, top}, TextAnchor::MiddleLeft,
                               UiKit::gold);
    w->padHead = UiKit::Label("padHead", root, "", 32, {300, 50}, {padX + 150, top}, TextAnchor::MiddleLeft,
                              UiKit::gold);
    for (size_t i = 0; i < ::KeyLegend::Lines().size(); ++i) {
        const float y = top - line * static_cast<float>(i + 1);
        ::KeyLegend::Row row;
        row.action = UiKit::Label("action", root, "", 30, {900, line}, {actionX + 450, y}, TextAnchor::MiddleLeft);
        row.keys = UiKit::Label("keys", root, "", 30, {420, line}, {keysX + 210, y}, TextAnchor::MiddleLeft,
                                UiKit::gold);
        row.pad = UiKit::Label("pad", root, "", 30, {300, line}, {padX + 150, y}, TextAnchor::MiddleLeft,
                               UiKit::gold);
        w->rows.push_back(row);
    }
    return root;
}

GameObject* MenuTemplates::GameMenu(GameObject* parent) {
    GameObject* root = UiKit::Node("GameMenu", parent, {0, 0});
    engine::RectTransform::Of(root)->Stretch();
    auto* w = root->AddComponent<::GameMenu>();
    // An opaque backdrop: the menu stands alone, never over a board left behind.
    auto* back = root->AddComponent<engine::Image>();
    back->color = {0.063f, 0.055f, 0.086f, 1};

    // The dungeon's floor and the heroes standing on it, on both sides of the buttons.
    // The ground runs the whole width and everything below the heroes' feet, at any window shape.
    auto* ground = UiKit::Picture("ground", root, "", {0, 1400}, {0, -220});
    auto* groundRect = engine::RectTransform::Of(ground->gameObject);
    groundRect->anchorMin = {0, 0.5f};
    groundRect->anchorMax = {1, 0.5f};
    groundRect->pivot = {0.5f, 1};
    ground->color = {0.11f, 0.095f, 0.14f, 1};
    ground->raycastTarget = false;
    GameObject* scenery = UiKit::Node("scenery", root, {1920, 1080});
    const struct {
        int hero;
        float x, y, size;
    } heroes[] = {{3, -770, -130, 220}, {0, -540, -90, 300}, {2, 770, -130, 220}, {1, 540, -90, 300}};
    for (const auto& h : heroes) {
        auto* pic = UiKit::Picture("hero", scenery, IconPath::Address(IconPath::player, h.hero),
                                   {h.size, h.size}, {h.x, h.y});
        pic->preserveAspect = true;
        pic->raycastTarget = false;
        if (h.x > 0) pic->gameObject->transform.localScale.x = -1; // facing the middle
    }
    auto* title = UiKit::Label("logo", root, "SOULSTAIR", 132, {1400, 170}, {0, 360},
                               TextAnchor::MiddleCenter, UiKit::gold);
    title->shadow = true;
    title->outline = true;

    // The buttons, hidden until the store platform lets the player play.
    GameObject* buttons = UiKit::Node("buttons", root, {1920, 1080});
    w->buttons = buttons;
    // On a phone the buttons grow to a thumb and stand in two columns, so that the row below still fits.
    const Vec2 big{480, InterfaceSize::ThumbUnits(104)};
    const bool phone = big.y > 104;
    const float gap = InterfaceSize::ThumbGap(22);
    GameObject* column = UiKit::Node("column", buttons, {phone ? 2 * big.x + gap : big.x, 0}, {0, 240}, {0.5f, 0.5f},
                                     {0.5f, 1});
    auto* grid = column->AddComponent<IconGrid>();
    grid->columns = phone ? 2 : 1;
    grid->cell = big;
    grid->gap = gap;
    grid->padding = 0;
    auto* cont = OnPress(UiKit::Button("continueBt", column, "", big, {}, "UI/button_blue.png"),
                         [w] { w->ContinueGame(); });
    w->continueBt = cont->gameObject;
    w->continueGameTt = Caption(cont);
    w->newGameTt = Caption(OnPress(UiKit::Button("newGame", column, "", big), [w] { w->StartNewGame(); }));
    w->settingTt = Caption(OnPress(UiKit::Button("setting", column, "", big), [w] { w->Setting(); }));
    auto* endGame = OnPress(UiKit::Button("endGame", column, "", big), [w] { w->EndGame(); });
    w->endGameTt = Caption(endGame);
    // In a browser the page is closed by the browser: no Quit button there.
    endGame->gameObject->SetActive(engine::Shell::CanQuit());
    for (engine::Text* t : {w->continueGameTt, w->newGameTt, w->settingTt, w->endGameTt})
        t->fontSize = 40;

    // The second row: the windows to look at between runs, and the store page.
    const Vec2 small{290, 96};
    const float rowY = phone ? -280 : -350, step = small.x + InterfaceSize::ThumbGap(12);
    struct Entry {
        const char* name;
        const char* icon;
        engine::Text** caption;
        void (::GameMenu::*open)();
    };
    const Entry row[] = {{"daily", "UI/daily.png", &w->dailyTt, &::GameMenu::Daily},
                         {"leaderboard", "UI/leaderboard.png", &w->leaderboardTt, &::GameMenu::Leaderboard},
                         {"history", "UI/history.png", &w->historyTt, &::GameMenu::History},
                         {"pokedex", "UI/codex.png", &w->pokedexTt, &::GameMenu::OpenPokedex},
                         {"productionStaff", "UI/info.png", &w->productionStaffTt, &::GameMenu::ProductionStaff},
                         {"recommend", "UI/crown.png", &w->recommendTt, &::GameMenu::OpenRecommend}};
    const float first = -step * (std::size(row) - 1) / 2.f;
    for (size_t i = 0; i < std::size(row); ++i) {
        const Entry& e = row[i];
        *e.caption = SmallCaption(IconCaptionButton(e.name, buttons, e.icon, small, {first + step * i, rowY},
                                                    [w, open = e.open] { (w->*open)(); }));
        (*e.caption)->fontSize = ::GameMenu::rowCaptionSize;
    }

    // The video button sits in the bottom right corner, shown when the cool-down has passed.
    auto* ad = IconCaptionButton("adBt", buttons, "UI/ad.png", {460, 96}, {0, 0}, [w] { w->WatchAD(); });
    engine::RectTransform::Of(ad->gameObject)->Place({1, 0}, {460, InterfaceSize::ThumbUnits(96)}, {-40, phone ? 20.f : 40.f}, {1, 0});
    w->adBt = ad->gameObject;
    w->adTt = SmallCaption(ad);
    w->adBt->SetActive(false);

    w->ButtonsHide();
    w->versionTt =
        UiKit::Label("version", root, "", 28, {300, 50}, {30, 20}, TextAnchor::LowerLeft, UiKit::dimText);
    engine::RectTransform::Of(w->versionTt->gameObject)->Place({0, 0}, {300, 50}, {30, 20}, {0, 0});
    return root;
}

GameObject* MenuTemplates::GameSetting(GameObject* parent) {
    const SettingsLayout layout;
    const Vec2 size = layout.size;
    GameObject* root = UiKit::Node("GameSetting", parent, size);
    auto* w = root->AddComponent<::GameSetting>();
    UiKit::Panel("frame", root, size);
    w->title = TitleAndClose(root, size, [w] { w->Close(); });
    // The rows stand in the window, or on a phone in a list that scrolls under the title.
    GameObject* body = layout.scrolls ? ScrollingRows(root, size, TitleRow(), layout.ListHeight()) : root;

    const float controlX = -100, sideX = 330, controlW = 500, h = layout.control;
    float rows[7];
    for (int i = 0; i < 7; ++i) rows[i] = layout.Row(i);
    // Language: the current one, and the list that folds out under it.
    w->language = RowLabel("language", body, rows[0]);
    auto* lang = OnPress(UiKit::Button("currLanguage", body, "", {controlW, h}, {controlX, rows[0]}),
                         [w] { w->DisplayLanguages(); });
    w->currLanguage = Caption(lang);
    w->keysTt = Caption(OnPress(UiKit::Button("keys", body, "", {240, h}, {sideX, rows[0]}, "UI/button_blue.png"),
                                [] {
                                    if (UIManager* ui = UIManager::Current()) ui->CreateKeyLegend();
                                }));
    // Nickname.
    w->nickname = RowLabel("nickname", body, rows[1]);
    w->inputField = Field("inputField", body, {controlW, h}, {controlX, rows[1]}, 16);
    w->inputField->onValueChanged.AddListener([w](const std::string&) { w->updateTextLate(); });
    w->saveButton = Caption(
        OnPress(UiKit::Button("saveButton", body, "", {240, h}, {sideX, rows[1]}, "UI/button_blue.png"),
                [w] { w->SetNickname(); }));
    // Volumes.
    w->music = RowLabel("music", body, rows[2]);
    w->musicSlider = VolumeSlider("musicSlider", body, {controlW, layout.slider}, {controlX, rows[2]});
    w->musicValue = UiKit::Label("musicValue", body, "", 36, {160, 70}, {sideX - 100, rows[2]});
    w->musicSlider->onValueChanged.AddListener([w](float) { w->SetMusicVolume(); });
    w->musicEffect = RowLabel("musicEffect", body, rows[3]);
    w->musicEffectSlider = VolumeSlider("musicEffectSlider", body, {controlW, layout.slider}, {controlX, rows[3]});
    w->musicEffectValue = UiKit::Label("musicEffectValue", body, "", 36, {160, 70}, {sideX - 100, rows[3]});
    // Large text and high contrast, right of the volumes, their words as far from their switches as the
    // other switches' words.
    const float switchX = sideX + 220 + layout.toggle;
    w->largeTextTt = UiKit::Label("largeText", body, "", 34, {300, 80}, {sideX + 60, rows[2]},
                                  TextAnchor::MiddleRight, UiKit::gold);
    w->largeTextToggle = Switch("largeTextToggle", body, {switchX, rows[2]}, layout.toggle);
    w->largeTextToggle->onValueChanged.AddListener([](bool on) { Accessibility::SetLargeText(on); });
    w->highContrastTt = UiKit::Label("highContrast", body, "", 34, {300, 80}, {sideX + 60, rows[3]},
                                     TextAnchor::MiddleRight, UiKit::gold);
    w->highContrastToggle = Switch("highContrastToggle", body, {switchX, rows[3]}, layout.toggle);
    w->highContrastToggle->onValueChanged.AddListener([](bool on) { Accessibility::SetHighContrast(on); });
    w->musicEffectSlider->onValueChanged.AddListener([w](float) { w->SetMusicEffectVolume(); });
    // Fast mode.
    w->fastModeTt = RowLabel("fastMode", body, rows[4]);
    w->fastModeToggle = Switch("fastModeToggle", body, {controlX - controlW / 2 + layout.toggle, rows[4]}, layout.toggle);
    w->fastModeToggle->onValueChanged.AddListener([w](bool on) { w->SetFastMode(on); });
    w->reducedMotionTt = UiKit::Label("reducedMotion", body, "", 38, {340, 80}, {sideX + 40, rows[4]},
                                      TextAnchor::MiddleRight, UiKit::gold);
    w->reducedMotionToggle = Switch("reducedMotionToggle", body, {switchX, rows[4]}, layout.toggle);
    w->reducedMotionToggle->onValueChanged.AddListener([](bool on) { Accessibility::SetReducedMotion(on); });
    // Hints, under the switch for less motion.
    w->hintsTt = UiKit::Label("hints", body, "", 38, {340, 80}, {sideX + 40, rows[5]}, TextAnchor::MiddleRight,
                              UiKit::gold);
    w->hintsToggle = Switch("hintsToggle", body, {switchX, rows[5]}, layout.toggle);
    w->hintsToggle->onValueChanged.AddListener([](bool on) { TutorialManager::SetHintsOn(on); });
    // Interface size: the button that steps through the sizes, under fast mode.
    w->interfaceSizeTt = RowLabel("interfaceSize", body, rows[5]);
    w->interfaceSizeValue = Caption(OnPress(UiKit::Button("interfaceSizeBt", body, "", {240, h},
                                                          {controlX - controlW / 2 + 120, rows[5]}),
                                            [w] { w->NextInterfaceSize(); }));
    // Reward codes.
    w->rewardCode = RowLabel("rewardCode", body, rows[6]);
    w->inputCode = Field("inputCode", body, {controlW, h}, {controlX, rows[6]}, 32);
    // Codes are the same in either case: the field shows the capitals the service matches.
    w->inputCode->upperCase = true;
    w->redeemTt =
        Caption(OnPress(UiKit::Button("redeem", body, "", {240, h}, {sideX, rows[6]}, "UI/button_blue.png"),
                        [w] { w->RedeemRewards(); }));
    w->getCodeTt = Caption(OnPress(UiKit::Button("getCode", body, "", {240, h}, {sideX + 240 + layout.sideGap, rows[6]}),
                                   [w] { w->GetRewardCode(); }));
    for (engine::Text* t : {w->saveButton, w->redeemTt, w->getCodeTt, w->keysTt, w->interfaceSizeValue})
        t->fontSize = 32;

    // The language list, last so that it folds out over the rows below; it grows with its entries.
    auto* list =
        UiKit::Panel("langScrView", body, {controlW, 20}, {controlX, rows[0] - h / 2 - 4}, "UI/panel_light.png");
    list->border = 14;
    engine::RectTransform::Of(list->gameObject)->pivot = {0.5f, 1};
    auto* grid = list->gameObject->AddComponent<IconGrid>();
    grid->columns = 1;
    grid->cell = {controlW - 20, InterfaceSize::ThumbUnits(80)};
    grid->gap = 6;
    grid->padding = 10;
    w->langScrView = list->gameObject;
    w->langScrViewContent = engine::RectTransform::Of(list->gameObject);
    w->langElementPfb = LanguageEntry;
    w->langScrView->SetActive(false);

    auto words = IllegalWordDetection::ReadWordList(ContentPath::Content("badwords.txt"));
    w->badWord = words ? words.value : std::string();
    w->Setup();
    return root;
}

GameObject* MenuTemplates::LanguageEntry(GameObject* parent) {
    auto* b = UiKit::Button("langElement", parent, "", {480, InterfaceSize::ThumbUnits(80)}, {}, "UI/button.png");
    Caption(b)->fontSize = 34;
    return b->gameObject;
}

GameObject* MenuTemplates::GameMaker(GameObject* parent) {
    const Vec2 size{1300, 940};
    GameObject* root = UiKit::Node("GameMaker", parent, size);
    auto* w = root->AddComponent<::GameMaker>();
    UiKit::Panel("frame", root, size);
    // A tap anywhere on the window closes it, on the list too (the window's own button hears what none of
    // its parts takes); a drag scrolls the list.
    OnPress(root->AddComponent<CustomButton>(), [w] { w->Close(); });
    OnPress(UiKit::CloseButton(root, size),
            [w] { w->Close(); });
    w->closeDes = UiKit::Label("closeDes", root, "", 30, {1000, 60}, {0, -size.y / 2 + 50},
                               TextAnchor::MiddleCenter, UiKit::dimText);

    const Vec2 view{1160, 760};
    GameObject* viewport = UiKit::Node("viewport", root, view, {0, 20});
    viewport->AddComponent<engine::RectMask>();
    viewport->AddComponent<engine::Image>()->color = {0, 0, 0, 0.01f};
    // Sections one under another: a heading in gold, the names under it.
    const float sectionH = 330, lead = 260;
    GameObject* content =
        UiKit::Node("content", viewport, {view.x, lead * 2 + sectionH * 5}, {}, {0.5f, 1}, {0.5f, 1});
    auto* scroll = root->AddComponent<engine::ScrollRect>();
    scroll->content = engine::RectTransform::Of(content);
    scroll->viewport = engine::RectTransform::Of(viewport);
    w->scroll = scroll;
    auto* logo = FromTop(UiKit::Label("logo", content, "SOULSTAIR", 96, {view.x, 160}, {0, -130},
                                      TextAnchor::MiddleCenter, UiKit::gold));
    logo->shadow = true;
    const struct {
        const char* name;
        engine::Text* ::GameMaker::*heading;
        engine::Text* ::GameMaker::*names;
    } sections[] = {{"programmer", &::GameMaker::programmer, &::GameMaker::programmerCnt},
                    {"artist", &::GameMaker::artist, &::GameMaker::artistCnt},
                    {"music", &::GameMaker::music, &::GameMaker::musciCnt},
                    {"testPlayer", &::GameMaker::testPlayer, &::GameMaker::testPlayerCnt},
                    {"thank", &::GameMaker::thank, &::GameMaker::thankCnt}};
    float y = -lead;
    for (const auto& s : sections) {
        auto* heading = FromTop(UiKit::Label(s.name, content, "", 50, {view.x, 80}, {0, y - 40},
                                             TextAnchor::MiddleCenter, UiKit::gold));
        heading->shadow = true;
        w->*s.heading = heading;
        auto* names = FromTop(UiKit::Label(std::string(s.name) + "Cnt", content, "", 38, {view.x - 120, 220},
                                           {0, y - 200}, TextAnchor::UpperCenter));
        names->lineSpacing = 1.2f;
        w->*s.names = names;
        y -= sectionH;
    }
    return root;
}
