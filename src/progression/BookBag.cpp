/*
 * Shows a hero's books as a list and tracks which record a row stands for. DisplayBookList fills
 * aData with the places, BookAt turns a row into the live record, and the buttons work on the row
 * in currIdx. Equipping edits aData in place, while changes made in the store and detail windows
 * come back through Rebuild, which clears and refills the list. Close empties the list before the
 * window returns to its pool.
 */
#include "progression/BookBag.h"

#include "buildings/SoulIconList.h"
#include "core/GameManager.h"
#include "core/IconPath.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "progression/BookPlace.h"
#include "progression/PlayerDataManager.h"
#include "ui/UIManager.h"

namespace {
std::string BagText(size_t i) {
    GameManager* gm = GameManager::instance();
    return gm ? SoulIconList::Entry(gm->languages.GetLanguageText().bookBag, i) : "";
}
} // namespace

void BookBag::Init(int hId, std::function<void()> func) {
    heroId = hId;
    onSelectArtifact = std::move(func);
    currIdx = 0;
    DrawText();
    DisplayBookList();
    UpdateBookInfo();
}

void BookBag::DrawText() {
    SoulIconList::Set(title, BagText(0));
    SoulIconList::Set(extraTt, BagText(1));
    SoulIconList::Set(equipTt, BagText(2));
    SoulIconList::Set(BuyTt, BagText(3));
    SoulIconList::Set(detailTt, BagText(4));
}

// Expects an empty list: Init relies on Close having cleared it, and Rebuild clears it first. With
// an equipped book and two in the bag, rows 0, 1, 2 get the places -1, 0, 1.
void BookBag::DisplayBookList() {
    const HeroData* hero = BookPlace::Hero(heroId);
    if (!hero) return;
    std::vector<int> places;
    if (hero->studied) places.push_back(BookPlace::equipped);
    for (size_t i = 0; i < hero->bookBag.size(); ++i) places.push_back(static_cast<int>(i));
    for (size_t pos = 0; pos < places.size(); ++pos) {
        const int position = static_cast<int>(pos);
        engine::GameObject* item = aObj.Add(position, scrVCont, currIdx, [this](int p) { SelectBook(p); });
        if (!item) continue;
        // Stored before BookAt, which looks the row up here.
        aData[position] = places[pos];
        const BookData* book = BookAt(position);
        if (engine::GameObject* pic = item->Find("Icon"))
            if (auto* img = pic->GetComponent<engine::Image>())
                img->Load(IconPath::Address(IconPath::book, book ? book->id : 0));
        // Set both ways, because a pooled icon may still show the sign of its last use.
        SetEquipSign(position, places[pos] == BookPlace::equipped);
    }
}

BookData* BookBag::BookAt(int position) const {
    const auto it = aData.find(position);
    return it == aData.end() ? nullptr : BookPlace{heroId, it->second}.Find();
}

void BookBag::SetEquipSign(int position, bool show) const {
    if (engine::GameObject* item = aObj.At(position))
        if (engine::GameObject* sign = item->Find("EquipSign")) sign->SetActive(show);
}

void BookBag::SelectBook(int position) {
    if (position == currIdx) return;
    aObj.Mark(currIdx, position);
    currIdx = position;
    UpdateBookInfo();
}

void BookBag::UpdateBookInfo() {
    GameManager* gm = GameManager::instance();
    const BookData* book = BookAt(currIdx);
    const auto& infos = gm ? gm->configManager.bookInfos : std::vector<BookInfo>{};
    if (!gm || !book || book->id < 0 || static_cast<size_t>(book->id) >= infos.size()) {
        SoulIconList::Set(itemName, "-");
        SoulIconList::Set(itemDes, "-");
        SoulIconList::Set(extraAffix, "-");
        return;
    }
    const BookInfo& info = infos[static_cast<size_t>(book->id)];
    SoulIconList::Set(itemName, gm->languages.GetBookName(book->id));
    // The book's own effect grows with its level, 2.5 at level 3 giving 7.5; the extra affix below
    // is not scaled.
    SoulIconList::Set(itemDes, gm->GetAffixDes(info.affix.id, info.affix.value * static_cast<float>(book->level)));
    SoulIconList::Set(extraAffix, gm->GetAffixDes(book->extraAffix.id, book->extraAffix.value));
}

// currIdx is kept, so the choice follows the row and not the book; if no row has that position,
// the texts become dashes.
void BookBag::Rebuild() {
    RecoverArtifactList();
    DisplayBookList();
    UpdateBookInfo();
    if (onSelectArtifact) onSelectArtifact();
}

void BookBag::BuyArtifact() {
    if (UIManager* ui = UIManager::Current()) ui->CreateBookStore(heroId, [this] { Rebuild(); });
}

void BookBag::DisplayArtifactDetail() {
    const BookData* book = BookAt(currIdx);
    UIManager* ui = UIManager::Current();
    // The record itself is passed, since BookPlace::Of knows a book by its address and would take
    // a copy for the equipped one.
    if (book && ui) ui->CreateBookDetail(heroId, [this] { Rebuild(); }, *book);
}

void BookBag::EquipArtifact() {
    const auto selected = aData.find(currIdx);
    BookData* book = BookAt(currIdx);
    HeroData* hero = BookPlace::Hero(heroId);
    // A found book means the row is in aData, so selected can be read once the first test has
    // passed.
    if (!book || !hero || selected->second == BookPlace::equipped) return;
    const int taken = selected->second;
    // The list on screen stays as it is: each position follows its book to its new place in the records
    // (the chosen one to the equipped slot, the equipped one, if any, to the end of the bag).
    for (auto& [position, place] : aData) {
        // The sign is cleared while place still holds the old value; the else chain then changes a
        // row at most once. With places -1, 0, 1, 2, a bag of three and row 2 chosen, they become
        // 2, 0, -1, 1.
        if (place == BookPlace::equipped) SetEquipSign(position, false);
        if (place == taken) place = BookPlace::equipped;
        else if (place == BookPlace::equipped) place = static_cast<int>(hero->bookBag.size()) - 1;
        else if (place > taken) place -= 1;
    }
    SetEquipSign(currIdx, true);
    PlayerDataManager::instance()->EquipArtifact(heroId, *book);
    if (onSelectArtifact) onSelectArtifact();
}

void BookBag::RecoverArtifactList() {
    aObj.Clear(scrVCont);
    aData.clear();
}

void BookBag::Close() {
    RecoverArtifactList();
    UIManager* ui = UIManager::Current();
    if (!ui) return;
    ui->bookBagPool.Put(gameObject);
    ui->UpdatePopUpwindowChildren();
}
