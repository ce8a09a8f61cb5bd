#include "progression/ProgressionTemplates.h"

#include "buildings/IconGrid.h"
#include "buildings/SoulWindowTemplates.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/BookBag.h"
#include "progression/BookDetail.h"
#include "progression/BookStore.h"
#include "progression/HeroDetailInfo.h"
#include "progression/HeroMenu.h"
#include "ui/CustomButton.h"
#include "ui/InterfaceSize.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

#include <algorithm>

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

namespace {
constexpr float avatarSize = 112;  // a hero's avatar in the hero menu's column, as designed
// The avatar's side on this screen: a thumb wide on a phone.
float AvatarSide() {
    return InterfaceSize::ThumbUnits(avatarSize);
}
// A close button in the window's top-right corner.
void CloseButton(GameObject* root, Vec2 size, std::function<void()> close) {
    UiKit::CloseButton(root, size)
        ->onClick.AddListener(std::move(close));
}

// Inside this file the bare name Text means this helper, so the widget type has to be written
// engine::Text. The label starts with an empty string; a caller that needs fixed text, such as the
// plus sign, sets it afterwards.
engine::Text* Text(const char* name, GameObject* parent, int fontSize, Vec2 size, Vec2 pos,
                   TextAnchor align = TextAnchor::UpperLeft, engine::Color color = UiKit::textColor) {
    return UiKit::Label(name, parent, "", fontSize, size, pos, align, color);
}

engine::Text* Heading(const char* name, GameObject* parent, Vec2 size, Vec2 pos) {
    auto* t = Text(name, parent, 38, size, pos, TextAnchor::MiddleLeft, UiKit::gold);
    t->shadow = true;
    return t;
}

// A light inset panel that groups a part of a window.
engine::Image* Inset(const char* name, GameObject* parent, Vec2 size, Vec2 pos) {
    auto* inset = UiKit::Panel(name, parent, size, pos, "UI/panel_light.png");
    inset->border = 14;
    inset->color = {1, 1, 1, 0.14f};
    return inset;
}

// The money the player holds: the coin and the amount.
engine::Text* Money(GameObject* parent, Vec2 pos) {
    GameObject* g = UiKit::Node("money", parent, {300, 64}, pos);
    UiKit::Picture("icon", g, "UI/Counters/money.png", {56, 56}, {-116, 0})->preserveAspect = true;
    auto* t = Text("value", g, 40, {220, 64}, {40, 0}, TextAnchor::MiddleLeft, UiKit::gold);
    t->shadow = true;
    return t;
}

// A window of class W with its frame, gold title (returned in `title`) and close button.
template <class W> W* ClosableWindow(const char* name, GameObject* parent, Vec2 size, engine::Text*& title) {
    // The title goes out through the reference and not into a field of W, because the windows keep
    // it under different names (title, bookName). W needs a Close() without arguments. The
    // listener holds the raw component pointer, so button and component must live and go together,
    // as they do under one root.
    GameObject* root = UiKit::Node(name, parent, size);
    auto* w = root->AddComponent<W>();
    title = UiKit::WindowFrame(root, size);
    CloseButton(root, size, [w] { w->Close(); });
    return w;
}

// An icon with a press, its picture in "icon" (or "Icon") and its selection frame in "rect" (or "Rect").
engine::Image* IconItem(const char* name, GameObject* parent, float size, const char* icon, const char* mark) {
    // The frame itself takes the press; the picture and the selection mark laid over it ignore
    // raycasts, otherwise they could catch the pointer before the button. With size 140 the
    // picture is 114 wide, 13 inside each edge, and the mark 156, reaching 8 past each edge.
    auto* frame = UiKit::Panel(name, parent, {size, size}, {}, "UI/soul_slot.png");
    frame->border = 14;
    frame->gameObject->AddComponent<CustomButton>()->targetGraphic = frame;
    auto* pic = UiKit::Picture(icon, frame->gameObject, "", {size - 26, size - 26});
    pic->preserveAspect = true;
    pic->raycastTarget = false;
    auto* sel = UiKit::Picture(mark, frame->gameObject, "UI/select_frame.png", {size + 16, size + 16});
    sel->raycastTarget = false;
    sel->gameObject->SetActive(false);
    return frame;
}
} // namespace

void ProgressionTemplates::Bind(UIManager& ui) {
    // These bare names are the static functions of this class, passed as pointers; nothing is
    // built until one is called with a parent. Inside this class the functions hide the component
    // classes of the same name, which is why the builders write ::HeroMenu or ::BookDetail for the
    // type.
    ui.heroMenuPfb = HeroMenu;
    ui.heroDetailInfoPfb = HeroDetailInfo;
    ui.bookStorePfb = BookStore;
    ui.bookDetailPfb = BookDetail;
    ui.bookBagPfb = BookBag;
}

GameObject* ProgressionTemplates::HeroAvatar(GameObject* parent) {
    const float side = AvatarSide();
    auto* frame = IconItem("HeroAvatar", parent, side, "portrait", "rect");
    // The avatar's own picture is the frame's: the portrait child is not used by the menu.
    frame->gameObject->Find("portrait")->SetActive(false);
    frame->type = engine::Image::Type::Simple;
    frame->preserveAspect = true;
    auto* mask = UiKit::Picture("mask", frame->gameObject, "", {side, side});
    mask->color = {0.03f, 0.02f, 0.06f, 0.72f};
    mask->raycastTarget = false;
    auto* lock = UiKit::Picture("lock", mask->gameObject, "UI/lock.png", {64, 64});
    lock->preserveAspect = true;
    lock->raycastTarget = false;
    frame->gameObject->Find("rect")->SetAsLastSibling();
    return frame->gameObject;
}

GameObject* ProgressionTemplates::HeroMenu(GameObject* parent) {
    const Vec2 size{1800, 1000};
    GameObject* root = UiKit::Node("HeroMenu", parent, size);
    auto* w = root->AddComponent<::HeroMenu>();
    w->title = UiKit::WindowFrame(root, size);
    w->money = Money(root, {size.x / 2 - 220, size.y / 2 - 70});

    // The heroes, one above the other on the left, all five clear of the Back button under them. On a phone
    // they are a thumb wide and reach down the whole window, the bottom row moving right of them.
    const float side = AvatarSide(), gap = InterfaceSize::ThumbGap(16);
    const bool phone = side > avatarSize;
    const float columnTop = phone ? 377 : 375;
    const Vec2 inset{200, phone ? 5 * side + 4 * gap + 40 : 720};
    Inset("avatars", root, inset, {-770, phone ? columnTop - 31 + 20 - inset.y / 2 : 15});
    w->avatarCnt = UiKit::Node("avatarCnt", root, {200, 720}, {-770, columnTop}, {0.5f, 0.5f}, {0.5f, 1});
    auto* grid = w->avatarCnt->AddComponent<IconGrid>();
    grid->columns = 1;
    grid->cell = {side, side};
    grid->gap = gap;
    grid->padding = (200 - side) / 2;  // the column in the middle of its inset
    w->heroAvatars.pfb = HeroAvatar;

    // The chosen hero: picture, name and stars.
    Inset("portraitBack", root, {520, 540}, {-370, 105});
    w->heroIcon = UiKit::Picture("heroIcon", root, "", {440, 480}, {-370, 110});
    w->heroIcon->preserveAspect = true;
    w->heroName = Text("heroName", root, 48, {520, 70}, {-370, -215}, TextAnchor::MiddleCenter, UiKit::gold);
    w->heroName->shadow = true;
    // Five empty stars, and over them the lit ones: the group the menu switches, one star a level.
    GameObject* empty = UiKit::Node("starBack", root, {400, 60}, {-370, -285});
    w->starGp = UiKit::Node("starGp", root, {400, 60}, {-370, -285});
    for (int i = 0; i < 5; ++i) {
        const Vec2 at{-140.f + 70.f * static_cast<float>(i), 0};
        UiKit::Picture("empty", empty, "UI/star_empty.png", {54, 54}, at)->preserveAspect = true;
        UiKit::Picture("star", w->starGp, "UI/star.png", {54, 54}, at)->preserveAspect = true;
    }

    // Stats and talents.
    const float cx = 250;
    GameObject* stats = UiKit::Node("stats", root, {620, 70}, {cx, 320});
    UiKit::Picture("atkIcon", stats, "UI/Counters/attack.png", {56, 56}, {-280, 0})->preserveAspect = true;
    w->atk = Text("atk", stats, 42, {200, 64}, {-150, 0}, TextAnchor::MiddleLeft);
    UiKit::Picture("hpIcon", stats, "UI/Counters/hp.png", {56, 56}, {20, 0})->preserveAspect = true;
    w->hp = Text("hp", stats, 42, {200, 64}, {150, 0}, TextAnchor::MiddleLeft);
    w->talentTitle = Heading("talentTitle", root, {620, 56}, {cx, 240});
    Inset("talentBack", root, {660, 300}, {cx, 70});
    w->talentDes = Text("talentDes", root, 32, {620, 270}, {cx, 70});
    w->talentDes->lineSpacing = 1.2f;

    // The book slot and the bag.
    const float bx = 705;
    auto* slot = UiKit::Panel("bookSlot", root, {190, 190}, {bx, 230}, "UI/soul_slot.png");
    slot->border = 14;
    auto* slotBt = slot->gameObject->AddComponent<CustomButton>();
    slotBt->targetGraphic = slot;
    slotBt->onClick.AddListener([w] { w->OpenBook(); });
    w->bookIcon = UiKit::Picture("bookIcon", slot->gameObject, "", {150, 150});
    w->bookIcon->preserveAspect = true;
    w->bookIcon->raycastTarget = false;
    auto* add = Text("bookAdd", slot->gameObject, 110, {180, 180}, {0, 6}, TextAnchor::MiddleCenter, UiKit::gold);
    add->text = "+";
    add->raycastTarget = false;
    w->bookAdd = add->gameObject;
    auto* lock = UiKit::Picture("bookLock", slot->gameObject, "UI/lock.png", {90, 90});
    lock->preserveAspect = true;
    lock->raycastTarget = false;
    w->bookLock = lock->gameObject;
    w->unlockBookDes = Text("unlockBookDes", root, 28, {300, 110}, {bx, 65}, TextAnchor::UpperCenter, UiKit::dimText);
    w->artifactBagTt =
        UiKit::ActionButton("artifactBagBt", root, {300, 90}, {bx, 30}, "UI/button_blue.png", [w] { w->OpenArtifactBag(); }, 30);
    w->artifactBagBt = w->artifactBagTt->gameObject->parent();

    // Unlock or upgrade, the video for the one hero it is offered for.
    w->upgrade = UiKit::ActionButton("upGradeBt", root, {380, 104}, {cx + 250, -200}, "UI/button_blue.png",
                                     [w] { w->UpgradeHero(); });
    w->upGradeBt = w->upgrade->gameObject->parent();
    w->watchAd = UiKit::ActionButton("watchAdBt", root, {380, 104}, {cx - 150, -200}, "UI/button_blue.png",
                                     [w] { w->WatchAd(); }, 28);
    w->watchAdBt = w->watchAd->gameObject->parent();

    // The bottom row: back, the difficulty, start.
    const float y = -size.y / 2 + 86;
    const float backX = phone ? -480 : -size.x / 2 + 220, difficultyX = phone ? -70 : -100;
    w->back = UiKit::ActionButton("back", root, {320, 104}, {backX, y}, "UI/button.png", [w] { w->BackStartMenu(); });
    w->backBt = w->back->gameObject->parent();
    w->currDf = UiKit::ActionButton("difficulty", root, {440, 104}, {difficultyX, y}, "UI/button.png",
                                    [w] { w->OpenDfOption(); });
    w->determine = UiKit::ActionButton("start", root, {380, 110}, {size.x / 2 - 250, y}, "UI/button_blue.png",
                                       [w] { w->StartGame(); }, 40);
    // Keys and pads start on the run's start.
    w->determine->gameObject->parent()->GetComponent<CustomButton>()->firstFocus = true;

    // The difficulty options, opened above their button.
    auto* panel = UiKit::Panel("dfOption", root, {460, 360}, {difficultyX, y + 250});
    w->dfOption = panel->gameObject;
    const struct {
        const char* name;
        int df;
        engine::Text* ::HeroMenu::*field;
    } options[] = {{"normal", 0, &::HeroMenu::normal}, {"hard", 1, &::HeroMenu::hard}, {"veryHard", 2, &::HeroMenu::veryHard}};
    for (const auto& o : options) {
        const int df = o.df;
        w->*o.field = UiKit::ActionButton(o.name, panel->gameObject, {380, 92}, {0, 110.f - 108.f * o.df},
                                          "UI/button.png", [w, df] { w->SetGameDifficulty(df); });
    }
    return root;
}

GameObject* ProgressionTemplates::HeroDetailInfo(GameObject* parent) {
    const Vec2 size{1560, 920};
    engine::Text* title = nullptr;
    auto* w = ClosableWindow<::HeroDetailInfo>("HeroDetailInfo", parent, size, title);
    GameObject* root = w->gameObject;
    w->title = title;
    const float top = size.y / 2 - 180;
    // The stats on the left.
    w->propTitle = Heading("propTitle", root, {560, 56}, {-440, top});
    // top is 460 - 180 = 280, so this panel is centred at -60 and, 600 high, ends at -360. The
    // book panel on the right, centred at -210 and 300 high, ends at the same -360; a change to
    // one height needs the other.
    Inset("propBack", root, {620, 600}, {-440, top - 340});
    w->propContent = Text("propContent", root, 34, {560, 560}, {-440, top - 340});
    w->propContent->lineSpacing = 1.25f;
    // Talents and the book on the right.
    w->talentTitle = Heading("talentTitle", root, {780, 56}, {300, top});
    Inset("talentBack", root, {820, 230}, {300, top - 150});
    w->talentContent = Text("talentContent", root, 30, {780, 200}, {300, top - 150});
    w->talentContent->lineSpacing = 1.15f;
    w->bookTitle = Heading("bookTitle", root, {780, 56}, {300, top - 310});
    Inset("bookBack", root, {820, 300}, {300, top - 490});
    w->bookConditionContent = Text("bookConditionContent", root, 30, {780, 170}, {300, top - 430});
    w->bookConditionContent->lineSpacing = 1.15f;
    w->bookExtraAffixContent = Text("bookExtraAffixContent", root, 30, {780, 90}, {300, top - 580});
    return root;
}

GameObject* ProgressionTemplates::StoreBook(GameObject* parent) {
    return IconItem("StoreBook", parent, 140, "icon", "rect")->gameObject;
}

GameObject* ProgressionTemplates::BagBook(GameObject* parent) {
    GameObject* item = IconItem("BagBook", parent, 140, "Icon", "Rect")->gameObject;
    // At (46, 46) a 52 mark reaches 72, just past the icon's own edge at 70, so it sits on the
    // corner.
    auto* sign = UiKit::Picture("EquipSign", item, "UI/check.png", {52, 52}, {46, 46});
    sign->preserveAspect = true;
    sign->raycastTarget = false;
    sign->gameObject->SetActive(false);
    return item;
}

namespace {
// The parts the library and the bag share: frame, close button, the book grid, the info column.
struct BookWindow {
    engine::Text* title;
    GameObject* list;
    engine::Text* itemName;
    engine::Text* itemDes;
};

constexpr Vec2 kBookWindow{1480, 860};
// Centre of the right column, shared with the parts BookStore and BookBag add themselves, so their
// buttons stay in line with the info panel. That panel is 480 wide and spans 200 to 680 of a half
// width of 740.
constexpr float kInfoX = 440;

template <class W> BookWindow MakeBookWindow(const char* name, GameObject* parent, W*& w) {
    BookWindow b{};
    // The caller's w is null until this line sets it, so listeners that copy the pointer have to
    // be created after this call.
    w = ClosableWindow<W>(name, parent, kBookWindow, b.title);
    GameObject* root = w->gameObject;
    // The 140 cell is the size StoreBook and BagBook give their icons; change them together.
    b.list = SoulWindowTemplates::ScrollList(root, {820, 640}, {-280, -50}, 4, {140, 140}, 40);
    Inset("info", root, {480, 640}, {kInfoX, -50});
    b.itemName = Text("itemName", root, 40, {440, 64}, {kInfoX, 220}, TextAnchor::MiddleCenter, UiKit::gold);
    b.itemName->shadow = true;
    b.itemDes = Text("itemDes", root, 32, {440, 130}, {kInfoX, 110});
    return b;
}
} // namespace

GameObject* ProgressionTemplates::BookStore(GameObject* parent) {
    ::BookStore* w = nullptr;
    const BookWindow b = MakeBookWindow("BookStore", parent, w);
    GameObject* root = w->gameObject;
    w->title = b.title;
    w->scrVCont = b.list;
    w->itemName = b.itemName;
    w->itemDes = b.itemDes;
    w->books.pfb = StoreBook;
    w->ownMoney = Text("ownMoney", root, 34, {440, 60}, {kInfoX, -150}, TextAnchor::MiddleCenter, UiKit::gold);
    w->BtTt = UiKit::ActionButton("determine", root, {400, 104}, {kInfoX, -280}, "UI/button_blue.png",
                                  [w] { w->Determine(); });
    return root;
}

GameObject* ProgressionTemplates::BookBag(GameObject* parent) {
    ::BookBag* w = nullptr;
    const BookWindow b = MakeBookWindow("BookBag", parent, w);
    GameObject* root = w->gameObject;
    w->title = b.title;
    w->scrVCont = b.list;
    w->itemName = b.itemName;
    w->itemDes = b.itemDes;
    w->aObj.pfb = BagBook;
    w->extraTt = Heading("extraTt", root, {440, 50}, {kInfoX, 20});
    w->extraAffix = Text("extraAffix", root, 30, {440, 110}, {kInfoX, -60});
    // Side by side a fingertip apart, as wide together as the buy button under them.
    const float gapX = InterfaceSize::ThumbGap(14), half = (434 - gapX) / 2, offset = half / 2 + gapX / 2;
    w->equipTt = UiKit::ActionButton("equip", root, {half, 96}, {kInfoX - offset, -190}, "UI/button_blue.png",
                                     [w] { w->EquipArtifact(); }, 30);
    w->detailTt = UiKit::ActionButton("detail", root, {half, 96}, {kInfoX + offset, -190}, "UI/button.png",
                                      [w] { w->DisplayArtifactDetail(); }, 30);
    // Under them a fingertip apart, also where a phone makes the buttons a thumb tall.
    const float buyY = -190 - std::max(106.f, InterfaceSize::ThumbUnits(96) + InterfaceSize::ThumbGap(10));
    w->BuyTt = UiKit::ActionButton("buy", root, {434, 96}, {kInfoX, buyY}, "UI/button.png", [w] { w->BuyArtifact(); }, 30);
    return root;
}

GameObject* ProgressionTemplates::BookDetail(GameObject* parent) {
    // Taller on a phone, where the buttons grow to a thumb: the replace button keeps clear of the confirm row.
    const Vec2 size{1560, InterfaceSize::ThumbUnits(90) > 90 ? 1030.f : 940.f};
    engine::Text* title = nullptr;
    auto* w = ClosableWindow<::BookDetail>("BookDetail", parent, size, title);
    GameObject* root = w->gameObject;
    w->bookName = title;
    const float top = size.y / 2 - 160;

    // The book: picture, level, effect and extra effect.
    Inset("iconBack", root, {260, 260}, {-590, top - 130});
    w->icon = UiKit::Picture("icon", root, "", {220, 220}, {-590, top - 130});
    w->icon->preserveAspect = true;
    w->bookLv = Text("bookLv", root, 38, {420, 56}, {-220, top - 20}, TextAnchor::MiddleLeft, UiKit::gold);
    w->defaultAffix = Text("defaultAffix", root, 32, {560, 100}, {-150, top - 110});
    w->extraAffix = Text("extraAffix", root, 32, {560, 100}, {-150, top - 215});

    // The conditions, with a rerolled proposal beside them while it waits.
    w->cdtDes = Heading("cdtDes", root, {700, 56}, {-400, top - 330});
    Inset("cdtBack", root, {700, 150}, {-400, top - 440});
    w->currCdt = Text("currCdt", root, 32, {660, 120}, {-400, top - 440});
    w->tempCdt = Text("tempCdt", root, 32, {520, 120}, {300, top - 440}, TextAnchor::UpperLeft, UiKit::gold);
    // An arrow from the active conditions to the proposal, shown with it.
    Text("arrow", w->tempCdt->gameObject, 56, {80, 80}, {-310, 0}, TextAnchor::MiddleCenter, UiKit::gold)->text = "\u2192";
    w->replce = UiKit::ActionButton("replaceCdtBt", root, {260, 90}, {300, top - 570}, "UI/button_blue.png",
                                    [w] { w->ReplaceCondition(); }, 30);
    w->replaceCdtBt = w->replce->gameObject->parent();

    // The action: the option chosen, its cost, the confirm button.
    const float y = -size.y / 2 + 90;
    w->currOpt = UiKit::ActionButton("currOpt", root, {400, 100}, {-480, y}, "UI/button.png", [w] { w->OpenOptions(); });
    // The button opens the list of options: a mark says so.
    auto* more = UiKit::Picture("more", w->currOpt->gameObject->parent(), "UI/menu.png", {44, 44}, {160, 4});
    more->preserveAspect = true;
    more->raycastTarget = false;
    w->cost = Text("cost", root, 34, {440, 70}, {0, y}, TextAnchor::MiddleCenter, UiKit::gold);
    w->btTt = UiKit::ActionButton("determine", root, {380, 104}, {480, y}, "UI/button_blue.png", [w] { w->Determine(); });

    auto* panel = UiKit::Panel("options", root, {460, 460}, {-480, y + 300});
    w->options = panel->gameObject;
    const struct {
        const char* name;
        BookDetail::Option opt;
        engine::Text* ::BookDetail::*field;
    } options[] = {{"upgrade", BookDetail::Option::upgrade, &::BookDetail::upgrade},
                   {"resetCondition", BookDetail::Option::resetCdt, &::BookDetail::resetCondition},
                   {"resetExtraAffix", BookDetail::Option::resetExtraAffix, &::BookDetail::resetExtraAffix},
                   {"forget", BookDetail::Option::forget, &::BookDetail::forget}};
    float oy = 160;
    for (const auto& o : options) {
        const int opt = static_cast<int>(o.opt);
        w->*o.field = UiKit::ActionButton(o.name, panel->gameObject, {400, 88}, {0, oy}, "UI/button.png",
                                          [w, opt] { w->ReplceOption(opt); }, 30);
        oy -= 106;
    }
    return root;
}
