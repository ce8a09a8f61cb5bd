/*
 * Brings up the interface's windows, hints, labels and boards, reusing a copy from the kind's pool
 * before making one from its template. Modal windows are children of popUpwindowParent, the last
 * child being the top of the stack. After one is added or put away, UpdatePopUpwindowChildren has
 * to run so that the right window shows and the input blocker matches. The watch bar, hints,
 * reminders, labels and number boards skip that step, as they are no part of the stack. The two
 * info boards have no pool: each is found or made once, kept, and pointed at a new actor when
 * needed.
 */
#include "ui/UIManager.h"

#include "audio/SoundManager.h"
#include "buildings/BanSoul.h"
#include "buildings/BuySoul.h"
#include "buildings/ChestDetail.h"
#include "buildings/CopyPillar.h"
#include "buildings/ExchangeSoul.h"
#include "buildings/SellSoul.h"
#include "buildings/SoulBag.h"
#include "buildings/Tombstone.h"
#include "core/CallLog.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/IconPath.h"
#include "core/SoundEffectPath.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "core/PPKey.h"
#include "engine/Prefs.h"
#include "online/Daily.h"
#include "online/History.h"
#include "online/Watch.h"
#include "online/WatchSession.h"
#include "online/Rank.h"
#include "progression/BookBag.h"
#include "progression/BookDetail.h"
#include "progression/BookStore.h"
#include "progression/HeroDetailInfo.h"
#include "progression/HeroMenu.h"
#include "progression/Pokedex.h"
#include "ui/ActorAffixInfo.h"
#include "ui/ActorInfoBoard.h"
#include "ui/CustomButton.h"
#include "ui/Ending.h"
#include "ui/GameOver.h"
#include "ui/GameLabel.h"
#include "ui/GameMaker.h"
#include "ui/GameMenu.h"
#include "ui/GameSetting.h"
#include "ui/HeroInfoBoard.h"
#include "ui/InterfaceSize.h"
#include "ui/KeyLegend.h"
#include "ui/NumberBoard.h"
#include "ui/RemindBoard.h"
#include "ui/TutorialManager.h"
#include "ui/Tutorials.h"
#include "ui/Warning.h"

using engine::GameObject;

namespace {
// An index outside the list, negative or too large, gives an empty string. That string is static
// because the function returns a reference, which has to outlive the call.
const std::string& TextAt(const std::vector<std::string>& list, int idx) {
    static const std::string empty;
    return idx >= 0 && static_cast<size_t>(idx) < list.size() ? list[static_cast<size_t>(idx)] : empty;
}

// Null while there is no GameManager, so callers bring their own fallback. They ask again on each
// use and keep no pointer across a change of language.
const Language* Texts() {
    GameManager* gm = GameManager::instance();
    return gm ? &gm->languages.GetLanguageText() : nullptr;
}

// Writes only the first text found under `obj`; an object without one is left as it is.
void SetFirstText(GameObject* obj, const std::string& text) {
    if (auto* t = obj->GetComponentInChildren<engine::Text>(true)) t->text = text;
}
} // namespace

// The manager registered with GameManager comes first; the scene search, which also finds a hidden
// one, covers the time before that is set. The result can still be null.
UIManager* UIManager::Current() {
    GameManager* gm = GameManager::instance();
    if (gm && gm->uIManager) return gm->uIManager;
    return engine::Scene::Current().FindObjectOfType<UIManager>(true);
}

// Walks the stack from its last child down and returns the first that is switched on itself, so
// hidden windows are passed over. Null when there is no manager, no window parent or no shown
// window.
GameObject* UIManager::TopWindow() {
    UIManager* ui = Current();
    if (!ui || !ui->popUpwindowParent) return nullptr;
    const auto& kids = ui->popUpwindowParent->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if ((*it)->activeSelf()) return *it;
    return nullptr;
}

// Returns true when Escape has been answered here, false for other keys or when there was nothing
// to close. The order matters: a watched run comes first, then the top window, and a hint only
// when no window is open.
bool UIManager::HandleKey(int key) {
    if (key != engine::Key::Escape) return false;
    // Escape ends the watching of a run (the replay's own windows are the replay's to answer).
    if (WatchSession* session = WatchSession::Current()) {
        session->Close();
        return true;
    }
    // A hint lies under the windows, so it is dismissed only when the stack is empty. With neither
    // a window nor a hint, the key is reported as unused.
    if (!popUpwindowParent || popUpwindowParent->children().empty()) {
        if (!TutorialManager::BubbleOnScreen()) return false;
        TutorialManager::Dismiss();
        return true;
    }
    // The check above guarantees at least one child, which back() needs.
    GameObject* top = popUpwindowParent->children().back();
    // A warning has its own way of being dismissed, so it does not go through the button search
    // below.
    if (auto* warning = top->GetComponent<Warning>()) warning->Dismiss();
    else
        // The way out it shows: its close button, or the back button of a window that has none.
        for (const char* name : {"close", "back"})
            if (GameObject* out = top->Find(name); out && out->activeInHierarchy() && out->GetComponent<CustomButton>()) {
                // "close" is tried before "back", and the break keeps a window that shows both
                // from having both pressed.
                out->GetComponent<CustomButton>()->Press();
                break;
            }
    // Also true when the window shows neither button: an open window swallows Escape, so the
    // caller does not use the key for something beneath it.
    return true;
}

// Init empties exactly the pools listed here, so a new pool member has to be added or it keeps its
// old entries. The pointers lead to members and are good only as long as this manager lives.
std::vector<GameObjPool*> UIManager::Pools() {
    return {&remindBoardPool,  &gameMenuPool,      &heroMenuPool,   &bookStorePool,   &bookDetailPool,
            &warningPool,      &gameMakerPool,     &gameSettingPool, &actorAffixInfoPool, &labelPool,
            &heroDetailInfoPool, &soulBagPool,     &tutorialsPool,  &chestDetailPool, &soulPool,
            &exchangeSoulPool, &copyPillarPool,    &banSoulPool,    &buySoulPool,     &sellSoulPool,
            &tombstonePool,    &gameOverPool,      &endingPool,     &rankPool,        &numberBoardPool,
            &mapLayerBoardPool, &bookBagPool,      &pokedexPool,    &adCardPool,      &keyLegendPool,
            &historyPool,      &dailyPool,         &watchPool};
}

void UIManager::Init() {
    CallLog::Add("UIManager.Init");
    // Has to come before CreateGameMenu, which draws on gameMenuPool: with the pools emptied, the
    // first menu is made from its template and not from an entry left by an earlier Init.
    for (GameObjPool* pool : Pools()) *pool = GameObjPool();
    if (waitMask) waitMask->SetActive(false);
    CreateGameMenu();
}

// Adjusts only the top two windows, which is enough if it runs after each single change. With A
// open, adding B hides A and shows B; adding C hides B and shows C, while A is still hidden from
// before. Once C has left the parent, B is the last child and is shown again.
void UIManager::UpdatePopUpwindowChildren() {
    if (!popUpwindowParent) return;
    const auto& kids = popUpwindowParent->children();
    const size_t n = kids.size();
    if (n >= 2) {
        kids[n - 2]->SetActive(false);
        kids[n - 1]->SetActive(true);
    } else if (n == 1) {
        // The last window left may have been hidden by one that stood over it, so it is switched
        // on again.
        kids[0]->SetActive(true);
    }
    // The image on the window parent catches clicks meant for what lies beneath. It is turned off
    // with the last window, or it would go on blocking the game.
    if (auto* blocker = popUpwindowParent->GetComponent<engine::Image>()) {
        blocker->raycastTarget = n > 0;
        blocker->enabled = n > 0;
    }
    // Called last, so a listener that asks for TopWindow sees the new state. It runs on every
    // refresh, even one that changed nothing.
    if (windowsChanged) windowsChanged();
}

// The object may have served before, which is why callers set its position again where it matters
// and run its Init each time. Null when the pool is empty and there is no template, so each caller
// checks for it.
GameObject* UIManager::Take(GameObjPool& pool, const Template& pfb, GameObject* parent) {
    if (pool.Size() > 0) return pool.Get(parent);
    return pfb ? pfb(parent) : nullptr;
}

// Does not refresh the stack itself: the caller fills the window first and then calls
// UpdatePopUpwindowChildren.
GameObject* UIManager::TakeWindow(GameObjPool& pool, const Template& pfb) {
    GameObject* obj = Take(pool, pfb, popUpwindowParent);
    if (obj) obj->transform.localPosition = {};
    return obj;
}

namespace {
// The window component of a modal window taken from its pool or made from its template, last in the stack.
template <class W> W* Window(UIManager& ui, GameObjPool& pool, const Template& pfb) {
    // Null both when no object could be had and when the object carries no W; callers then skip
    // Init but still refresh the stack.
    GameObject* obj = ui.TakeWindow(pool, pfb);
    return obj ? obj->GetComponent<W>() : nullptr;
}

// Looks among shown objects only, so a hidden copy does not count as open.
template <class W> bool IsOpen() { return engine::Scene::Current().FindObjectOfType<W>(false) != nullptr; }
} // namespace

// Init runs before the refresh, so windowsChanged is called with the window already filled. The
// other window creators keep the same order.
void UIManager::CreateGameMenu() {
    CallLog::Add("UIManager.CreateGameMenu");
    if (auto* w = Window<GameMenu>(*this, gameMenuPool, gameMenuPfb)) w->Init();
    UpdatePopUpwindowChildren();
}

// The menu closes itself; without a shown menu this does nothing.
void UIManager::CloseGameMenu() {
    if (auto* menu = engine::Scene::Current().FindObjectOfType<GameMenu>(false)) menu->Close();
}

void UIManager::CreateGameSetting() {
    if (auto* w = Window<GameSetting>(*this, gameSettingPool, gameSettingPfb)) w->Init();
    UpdatePopUpwindowChildren();
}

void UIManager::CreateKeyLegend() {
    if (auto* w = Window<KeyLegend>(*this, keyLegendPool, keyLegendPfb)) w->Init();
    UpdatePopUpwindowChildren();
}

void UIManager::CreateGameMaker() {
    if (auto* w = Window<GameMaker>(*this, gameMakerPool, gameMakerPfb)) w->Init();
    UpdatePopUpwindowChildren();
}

void UIManager::CreatePokedex() {
    if (auto* w = Window<Pokedex>(*this, pokedexPool, pokedexPfb)) w->Init();
    UpdatePopUpwindowChildren();
}

// A second call while the window is shown is ignored, though the log still records it because the
// entry is written before the check.
void UIManager::CreateGameOver() {
    CallLog::Add("UIManager.CreateGameOver");
    if (IsOpen<GameOver>()) return;
    if (auto* w = Window<GameOver>(*this, gameOverPool, gameOverPfb)) w->Init();
    UpdatePopUpwindowChildren();
}

void UIManager::CreateEnding() {
    CallLog::Add("UIManager.CreateEnding");
    if (IsOpen<Ending>()) return;
    if (auto* w = Window<Ending>(*this, endingPool, endingPfb)) w->Init();
    UpdatePopUpwindowChildren();
}

void UIManager::CreateHeroMenu() {
    CallLog::Add("UIManager.CreateHeroMenu");
    if (auto* w = Window<HeroMenu>(*this, heroMenuPool, heroMenuPfb)) w->Init();
    UpdatePopUpwindowChildren();
}

void UIManager::CreateHeroDetailInfo() {
    if (auto* w = Window<HeroDetailInfo>(*this, heroDetailInfoPool, heroDetailInfoPfb)) w->Init();
    UpdatePopUpwindowChildren();
}

// `studyBook` is moved on only when there is a window to take it; otherwise it is dropped without
// being called.
void UIManager::CreateBookStore(int heroId, TempFunc studyBook) {
    if (auto* w = Window<BookStore>(*this, bookStorePool, bookStorePfb)) w->Init(heroId, std::move(studyBook));
    UpdatePopUpwindowChildren();
}

void UIManager::CreateBookDetail(int heroId, TempFunc func, const BookData& data) {
    if (auto* w = Window<BookDetail>(*this, bookDetailPool, bookDetailPfb)) w->Init(heroId, std::move(func), data);
    UpdatePopUpwindowChildren();
}

void UIManager::CreateBookBag(int heroId, TempFunc call) {
    if (auto* w = Window<BookBag>(*this, bookBagPool, bookBagPfb)) w->Init(heroId, std::move(call));
    UpdatePopUpwindowChildren();
}

void UIManager::CreateRank(std::optional<int> board) {
    GameObject* obj = TakeWindow(rankPool, rankPfb);
    if (!obj) return;
    if (auto* w = obj->GetComponent<Rank>()) {
        // The choice is written before Init so that Init can work from it: CreateRank(2) sets
        // board 2 and puts the day back to 0. Without a board, a reused window's fields are left
        // untouched here.
        if (board) {
            w->currBoard = *board;
            w->currDay = 0;
        }
        w->Init();
    }
    UpdatePopUpwindowChildren();
}

// The watch bar is no window: the replayed game's hero is asked only while no window is open. It stands
// over the windows, so that the replay's own windows are seen but answered by the replay alone.
void UIManager::CreateWatch() {
    // Uses the manager's own object when there is no remindParent. The stack is not refreshed,
    // since the bar is not in it.
    GameObject* obj = Take(watchPool, watchPfb, remindParent ? remindParent : gameObject);
    if (!obj) return;
    obj->transform.localPosition = {};
    if (auto* w = obj->GetComponent<Watch>()) w->Init();
}

void UIManager::CreateDaily() {
    if (auto* w = Window<Daily>(*this, dailyPool, dailyPfb)) w->Init();
    UpdatePopUpwindowChildren();
}

void UIManager::CreateHistory() {
    if (auto* w = Window<History>(*this, historyPool, historyPfb)) w->Init();
    UpdatePopUpwindowChildren();
}

void UIManager::CreateWarning(int wId, std::function<void()> determine, std::function<void()> cancel) {
    GameObject* obj = TakeWindow(warningPool, warningPfb);
    if (!obj) return;
    if (auto* w = obj->GetComponent<Warning>()) {
        // The window has to go back to the pool before the refresh, which counts the children that
        // remain and shows the one underneath. The lambda holds `this`, so the manager must
        // outlive the warning.
        w->putAway = [this](GameObject* window) {
            warningPool.Put(window);
            UpdatePopUpwindowChildren();
        };
        w->Init(wId, std::move(determine), std::move(cancel));
    }
    UpdatePopUpwindowChildren();
}

// A hint is no window: it sits over the boards, under the windows, and leaves the board to the player.
void UIManager::CreateTutorials(int id, engine::Vec3 worldPoint, std::optional<engine::Vec3> keepClear) {
    // Tutorials::LocalPoint works in the space of the bubble's parent, so the object is set at
    // that parent's origin for its parts to line up with the point.
    GameObject* obj = Take(tutorialsPool, tutorialsPfb, gameInfoParent ? gameInfoParent : gameObject);
    if (!obj) return;
    obj->transform.localPosition = {};
    if (auto* bubble = obj->GetComponent<Tutorials>()) {
        // Tutorials::Close calls this as its last step. The bubble is back in the pool before
        // FinishTutorial runs, so a hint opened from there could take the same object again.
        bubble->putAway = [this](GameObject* window) {
            tutorialsPool.Put(window);
            if (TutorialManager* tutorials = TutorialManager::instance()) tutorials->FinishTutorial();
        };
        // Comes after putAway is set, so the bubble can be closed from the moment it starts. The
        // bubble stays hidden until its placing delay has passed.
        bubble->Init(id, worldPoint, keepClear);
    }
}

void UIManager::CreateActorAffixInfo(Actor* actor) {
    GameObject* obj = TakeWindow(actorAffixInfoPool, actorAffixInfoPfb);
    if (!obj) return;
    if (auto* w = obj->GetComponent<ActorAffixInfo>()) w->Init(actor);
    UpdatePopUpwindowChildren();
}

void UIManager::PutAwayRemind() {
    if (auto* shown = engine::Scene::Current().FindObjectOfType<RemindBoard>(false))
        remindBoardPool.Put(shown->gameObject);
}

// Putting the shown board away first keeps a single reminder on screen and makes its object
// available to the Take that follows.
void UIManager::ShowRemind(const std::string& content) {
    PutAwayRemind();
    GameObject* obj = Take(remindBoardPool, remindBoardPfb, remindParent);
    if (!obj) return;
    obj->transform.localPosition = {};
    SetFirstText(obj, content);
    if (auto* board = obj->GetComponent<RemindBoard>()) board->Init();
}

void UIManager::CreateRemindBoard(int contentIdx) {
    // The check spares building the string while the log is off.
    if (CallLog::Enabled()) CallLog::Add("UIManager.CreateRemindBoard remind[" + std::to_string(contentIdx) + "]");
    const Language* texts = Texts();
    // A missing language or an index outside the list, such as -1, still brings up a board, with
    // empty text.
    ShowRemind(texts ? TextAt(texts->remind, contentIdx) : std::string());
}

void UIManager::CreateRemindBoard(const std::string& content) {
    if (CallLog::Enabled()) CallLog::Add("UIManager.CreateRemindBoard \"" + content + "\"");
    ShowRemind(content);
}

void UIManager::CreateLabel(const std::string& content, engine::Vec3 pos, const std::string& color, int type) {
    if (CallLog::Enabled())
        CallLog::Add("UIManager.CreateLabel \"" + content + "\" " + CallLog::Point(pos) + " " + color + " " +
                 std::to_string(type));
    ShowLabel(content, pos, color, type);
}

// Does the work for both CreateLabel overloads without logging, so each request appears in the log
// once.
void UIManager::ShowLabel(const std::string& content, engine::Vec3 pos, const std::string& color, int type) {
    GameObject* obj = Take(labelPool, labelPfb, gameInfoParent);
    if (!obj) return;
    if (auto* label = obj->GetComponent<GameLabel>()) label->Init(content, pos, color, type);
}

// The log gets the index rather than the text, so its entry is the same in every language.
void UIManager::CreateLabel(int textIdx, engine::Vec3 pos, const std::string& color, int type) {
    if (CallLog::Enabled())
        CallLog::Add("UIManager.CreateLabel actor[" + std::to_string(textIdx) + "] " + CallLog::Point(pos) + " " + color +
                 " " + std::to_string(type));
    const Language* texts = Texts();
    ShowLabel(texts ? TextAt(texts->actor, textIdx) : std::string(), pos, color, type);
}

void UIManager::CreateNumberBoard(bool money, int origin, int traget) {
    // `money` is a bool, so to_string writes it as 1 or 0.
    if (CallLog::Enabled())
        CallLog::Add("UIManager.CreateNumberBoard " + std::to_string(money) + " " + std::to_string(origin) + " " +
                 std::to_string(traget));
    // The board on screen is returned before a new one is taken, so two never overlap and the same
    // object can be used again.
    if (auto* shown = engine::Scene::Current().FindObjectOfType<NumberBoard>(false))
        numberBoardPool.Put(shown->gameObject);
    GameObject* obj = Take(numberBoardPool, numberBoardPfb, remindParent);
    if (!obj) return;
    if (auto* board = obj->GetComponent<NumberBoard>()) board->Init(money, origin, traget);
}

void UIManager::CreateMapLayerBoard(int floor) {
    if (CallLog::Enabled())
        CallLog::Add("UIManager.CreateMapLayerBoard");
    GameObject* obj = Take(mapLayerBoardPool, mapLayerBoardPfb, remindParent);
    if (!obj) return;
    obj->transform.localPosition = {};
    const Language* texts = Texts();
    // With no language text at hand, "?" stands in for the pattern.
    SetFirstText(obj, LanguageManager::FillNumber(texts ? TextAt(texts->remind, 15) : std::string("?"), floor));
    // At the interface's size; it folds away upwards.
    const engine::RectTransform* rt = engine::RectTransform::Of(obj);
    const float scale = rt ? InterfaceSize::WindowScale(rt->width(), rt->height()) : 1;
    // Needed on each showing: the fold below ends with the y scale at 0, so a reused board would
    // otherwise stay flat.
    obj->transform.localScale = {scale, scale, 1};
    // Stops a tween still tied to this object, so an earlier fold cannot shrink the new showing or
    // return it to the pool too soon.
    engine::Tweens::KillTweensOf(obj);
    // After a delay of 1, the height shrinks to nothing over 0.3, slowly at first. Halfway
    // through, InQuad has covered 0.5 * 0.5 = 0.25 of the way, so the y scale is still 0.75 of
    // `scale`. The board goes back to the pool only when the fold is complete.
    engine::Tweens::Float(obj, scale, 0, 0.3f, [obj](float v) { obj->transform.localScale.y = v; })
        .SetEase(engine::Ease::InQuad)
        .SetDelay(1)
        .OnComplete([this, obj] { mapLayerBoardPool.Put(obj); });
}

// The board of class T: the one in the scene, shown or hidden, or a hidden new copy of its template
// (a bare board without readouts when the scene has no template, as in headless runs).
template <class T> T* UIManager::InfoBoardOf(const Template& pfb) {
    // Hidden boards count too, so one already placed in the scene is used instead of being
    // doubled.
    if (T* found = engine::Scene::Current().FindObjectOfType<T>(true)) return found;
    GameObject* parent = gameInfoParent ? gameInfoParent : gameObject;
    GameObject* obj = pfb ? pfb(parent) : engine::Scene::Current().Create("InfoBoard", parent);
    obj->SetActive(false);
    if (T* board = obj->GetComponent<T>()) return board;
    // Reached by the bare object, and also by a template's object that lacks the component.
    return obj->AddComponent<T>();
}

// The scene is searched only until a board is found or made; later calls return the kept pointer.
ActorInfoBoard* UIManager::CreateActorInfoBoard() {
    if (!_actorInfoBoard) _actorInfoBoard = InfoBoardOf<ActorInfoBoard>(actorInfoBoardrPfb);
    return _actorInfoBoard;
}

HeroInfoBoard* UIManager::CreateHeroInfoBoard() {
    if (!_heroInfoBoard) _heroInfoBoard = InfoBoardOf<HeroInfoBoard>(heroInfoBoardrPfb);
    return _heroInfoBoard;
}

void UIManager::ShowOnBoard(Actor* actor) {
    if (!actor) return;
    // The casts give both branches the common base type, which the conditional needs. The board
    // that fits the actor is made here on its first use.
    InfoBoard* board = InfoBoard::IsHero(actor) ? static_cast<InfoBoard*>(CreateHeroInfoBoard())
                                                : static_cast<InfoBoard*>(CreateActorInfoBoard());
    if (board) board->Init(actor);
}

// Goes through the kept pointers and not the Create methods, so no board is made merely to be
// left. Both boards are told, whichever the actor was on.
void UIManager::LeaveBoards(Actor* actor) {
    if (_actorInfoBoard) _actorInfoBoard->Recover(actor);
    if (_heroInfoBoard) _heroInfoBoard->Recover(actor);
}

GameObject* UIManager::CreateSoulObj(int id, GameObject* parent, int currId, bool inActive) {
    GameObject* obj = Take(soulPool, soulPfb, parent);
    if (!obj) return nullptr;
    GameManager* gm = GameManager::instance();
    // Both branches yield a temporary vector that the reference keeps alive to the end of the
    // function, so `souls` can be read without a manager too.
    const auto& souls = gm ? gm->configManager.soulInfos : std::vector<SoulInfo>{};
    // An id outside the list gets the frame of quality 0: with 10 souls, both -1 and 10 do. The
    // icon below is still looked up by the id itself.
    const int quality = id >= 0 && static_cast<size_t>(id) < souls.size() ? souls[static_cast<size_t>(id)].quality : 0;
    if (auto* frame = obj->GetComponent<engine::Image>()) frame->Load(IconPath::Address(IconPath::box, quality));
    if (GameObject* icon = obj->Find("icon"))
        if (auto* img = icon->GetComponent<engine::Image>()) img->Load(IconPath::Address(IconPath::soul, id));
    if (GameObject* rect = obj->Find("rect")) rect->SetActive(id == currId);
    // Despite the parameter's name, true shows the amount and false hides it.
    if (GameObject* amount = obj->Find("Amount")) amount->SetActive(inActive);
    // A reused object may still carry the listeners of its last use, which would run along with
    // the new ones. The caller adds its own after this returns.
    if (auto* button = obj->GetComponent<engine::Button>()) button->onClick.RemoveAllListeners();
    return obj;
}

void UIManager::CreateSoulBag() {
    if (auto* w = Window<SoulBag>(*this, soulBagPool, soulBagPfb)) w->Init();
    UpdatePopUpwindowChildren();
}

// Shares its pool and template with the overload above, so a reused bag may last have been opened
// the other way; only the Init it gets differs.
void UIManager::CreateSoulBag(std::vector<SoulData> souls) {
    if (auto* w = Window<SoulBag>(*this, soulBagPool, soulBagPfb)) w->Init(std::move(souls));
    UpdatePopUpwindowChildren();
}

void UIManager::CreateChestDetial(std::vector<int> arr, TempFunc func) {
    if (auto* w = Window<ChestDetail>(*this, chestDetailPool, chestDetailPfb)) w->Init(std::move(arr), std::move(func));
    UpdatePopUpwindowChildren();
}

void UIManager::CreateExchangeSoul() {
    if (auto* w = Window<ExchangeSoul>(*this, exchangeSoulPool, exchangeSoulPfb)) w->Init();
    UpdatePopUpwindowChildren();
}

void UIManager::CreateCopyPillar(TempFunc func) {
    if (auto* w = Window<CopyPillar>(*this, copyPillarPool, copyPillarPfb)) w->Init(std::move(func));
    UpdatePopUpwindowChildren();
}

void UIManager::CreateBanSoul(TempFunc func) {
    if (auto* w = Window<BanSoul>(*this, banSoulPool, banSoulPfb)) w->Init(std::move(func));
    UpdatePopUpwindowChildren();
}

void UIManager::CreateBuySoul() {
    if (auto* w = Window<BuySoul>(*this, buySoulPool, buySoulPfb)) w->Init();
    UpdatePopUpwindowChildren();
}

void UIManager::CreateSellSoul() {
    if (auto* w = Window<SellSoul>(*this, sellSoulPool, sellSoulPfb)) w->Init();
    UpdatePopUpwindowChildren();
}

// Nothing here calls `func`; it is only handed to the window, so it never runs if no window could
// be made.
void UIManager::CreateTombstone(TempFunc func) {
    if (auto* w = Window<Tombstone>(*this, tombstonePool, tombstonePfb)) w->Init(std::move(func));
    UpdatePopUpwindowChildren();
}
