/*
 * Fills the book window, keeps one selected book and buys it for the hero given to Init. Init
 * draws the texts, rows and details; a press on a row runs SelectBook, which moves the mark and
 * redraws the details. Determine pays through PlayerDataManager, closes the window and then runs
 * the callback from Init. Rows are only added while drawing and are removed in Close.
 */
#include "progression/BookStore.h"

#include "buildings/SoulIconList.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/IconPath.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "progression/PlayerDataManager.h"
#include "ui/UIManager.h"

namespace {
std::string StoreText(size_t i) {
    GameManager* gm = GameManager::instance();
    return gm ? SoulIconList::Entry(gm->languages.GetLanguageText().bookStore, i) : "";
}
} // namespace

void BookStore::Init(int hId, std::function<void()> func) {
    heroId = hId;
    studyBook = std::move(func);
    // The selection outlives a closed window, so it is checked again against the current book
    // list.
    if (currBookId < 0 || static_cast<size_t>(currBookId) >= Config().bookInfos.size()) currBookId = 0;
    DrawText();
    DisplayBookList();
    UpdateBookInfo();
}

void BookStore::DrawText() {
    SoulIconList::Set(title, StoreText(0));
    SoulIconList::Set(ownMoney, StoreText(1) + std::to_string(PlayerDataManager::instance()->money()));
}

void BookStore::DisplayBookList() {
    for (const BookInfo& info : Config().bookInfos) {
        // The id is the row's key here and an index into bookInfos in UpdateBookInfo, so each
        // book's id must equal its position.
        engine::GameObject* row = books.Add(info.id, scrVCont, currBookId, [this](int id) { SelectBook(id); });
        if (!row) continue;
        if (engine::GameObject* pic = row->Find("icon"))
            if (auto* img = pic->GetComponent<engine::Image>()) img->Load(IconPath::Address(IconPath::book, info.id));
    }
}

void BookStore::SelectBook(int bookId) {
    if (bookId == currBookId) return;
    books.Mark(currBookId, bookId);
    currBookId = bookId;
    UpdateBookInfo();
}

void BookStore::UpdateBookInfo() {
    GameManager* gm = GameManager::instance();
    const auto& infos = Config().bookInfos;
    if (!gm || currBookId < 0 || static_cast<size_t>(currBookId) >= infos.size()) return;
    const BookInfo& info = infos[static_cast<size_t>(currBookId)];
    SoulIconList::Set(itemName, gm->languages.GetBookName(currBookId));
    SoulIconList::Set(itemDes, StoreText(3) + gm->GetAffixDes(info.affix.id, info.affix.value));
    // Level 0 asks for the flat study price, 4000 for any book, the same amount StudyBook charges.
    SoulIconList::Set(BtTt, StoreText(2) + std::to_string(PlayerDataManager::GetBookUpgradeCost(currBookId, 0)));
}

void BookStore::Determine() {
    // A refused purchase leaves the window open with its selection.
    if (PlayerDataManager::instance()->StudyBook(currBookId, heroId) != Result::success) {
        if (UIManager* ui = UIManager::Current()) ui->CreateRemindBoard(0);
        return;
    }
    Close();
    if (studyBook) studyBook();
}

void BookStore::Close() {
    books.Clear(scrVCont);
    UIManager* ui = UIManager::Current();
    if (!ui) return;
    ui->bookStorePool.Put(gameObject);
    ui->UpdatePopUpwindowChildren();
}
