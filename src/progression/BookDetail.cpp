/*
 * Shows one book and carries out the chosen action on it. Init remembers the book's place, not the
 * record, and draws; ReplceOption changes the chosen action, which decides the cost and whether a
 * waiting set of conditions appears; Determine hands the action to PlayerDataManager. After a
 * success the window redraws from the record and updateHeroMenu tells the opener. Forgetting goes
 * through a question first and then closes the window.
 */
#include "progression/BookDetail.h"

#include "actors/Hero.h"
#include "buildings/SoulIconList.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/IconPath.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "progression/PlayerDataManager.h"
#include "ui/UIManager.h"

namespace {
// Returns a reference, so the case without a GameManager needs a static empty list that outlives
// the call.
const std::vector<std::string>& DetailTexts() {
    static const std::vector<std::string> none;
    GameManager* gm = GameManager::instance();
    return gm ? gm->languages.GetLanguageText().bookDetail : none;
}

std::string DetailText(size_t i) { return SoulIconList::Entry(DetailTexts(), i); }

// Cuts plain spaces only: "  a b " has its first letter at 2 and its last at 4, so the 3
// characters "a b" remain. A text of nothing but spaces gives an empty string.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Fullwidth and ideographic punctuation carries its own spacing.
bool SpacedByItself(char32_t c) { return (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF); }

// The parts of a line, one space between neighbours unless a fullwidth mark stands between them.
std::string Words(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& raw : parts) {
        const std::string part = Trim(raw);
        if (part.empty()) continue;
        if (!out.empty()) {
            // Decoded because the test needs whole characters, not single UTF-8 bytes. "Ember
            // Soul", "4" and "required" are joined with two spaces, but "Ember Soul", "（3 / 4）"
            // and "required" with none.
            const std::u32string left = engine::DecodeUtf8(out), right = engine::DecodeUtf8(part);
            if (!SpacedByItself(left.back()) && !SpacedByItself(right.front())) out += ' ';
        }
        out += part;
    }
    return out;
}

std::string SoulName(int32_t id) {
    GameManager* gm = GameManager::instance();
    return gm ? gm->languages.GetSoulName(id) : "";
}

template <class Line> std::string Lines(const std::vector<BookCondition>& conditions, Line line) {
    std::string out;
    // The newline goes in front of a line once something is written, so the text does not end with
    // one.
    for (const BookCondition& c : conditions) out += (out.empty() ? "" : "\n") + line(c);
    return out;
}

void Show(engine::GameObject* obj, bool show) {
    if (obj) obj->SetActive(show);
}
} // namespace

std::string BookDetail::GetBookConditionDes(const std::vector<BookCondition>& conditions) {
    return Lines(conditions, [](const BookCondition& c) {
        return Words({SoulName(c.id), std::to_string(c.amount), DetailText(9)});
    });
}

std::string BookDetail::GetBookConditionDes(const std::vector<BookCondition>& conditions, Hero* hero) {
    return Lines(conditions, [hero](const BookCondition& c) {
        // Without a running hero the held amount counts as 0.
        const int32_t held = hero ? hero->GetSoul(c.id).amount : 0;
        const std::string count = "\xEF\xBC\x88" + std::to_string(held) + " / " + std::to_string(c.amount) + "\xEF\xBC\x89";
        return Words({SoulName(c.id), count, DetailText(9)});
    });
}

void BookDetail::Init(int id, std::function<void()> func, const BookData& data) {
    heroId = id;
    updateHeroMenu = std::move(func);
    // Of compares addresses, so data has to be the hero's own record; a copy would resolve to the
    // equipped slot.
    aData = BookPlace::Of(id, data);
    // The window comes from a pool, so the choice and the open menu of its last use are reset.
    // DrawText reads the choice and must follow.
    optEnum = Option::upgrade;
    Show(options, false);
    DrawText();
}

void BookDetail::DrawText() {
    GameManager* gm = GameManager::instance();
    const BookData* book = aData.Find();
    // With no book at the place, or an id outside the game data, the window keeps its old texts.
    if (!gm || !book || book->id < 0 || static_cast<size_t>(book->id) >= gm->configManager.bookInfos.size()) return;
    const BookInfo& info = gm->configManager.bookInfos[static_cast<size_t>(book->id)];
    SoulIconList::Set(bookName, gm->languages.GetBookName(book->id));
    SoulIconList::Set(bookLv, DetailText(1) + std::to_string(book->level) + " / " + std::to_string(info.maxLv));
    SoulIconList::Set(defaultAffix,
                      DetailText(3) + gm->GetAffixDes(info.affix.id, info.affix.value * static_cast<float>(book->level)));
    if (icon) icon->Load(IconPath::Address(IconPath::book, book->id));
    SoulIconList::Set(cdtDes, DetailText(0));
    SoulIconList::Set(currCdt, GetBookConditionDes(book->currCondition));
    // A waiting set appears only under the option that rerolls conditions; its text is written
    // below even while hidden.
    const bool proposal = !book->tempCondition.empty() && optEnum == Option::resetCdt;
    Show(tempCdt ? tempCdt->gameObject : nullptr, proposal);
    Show(replaceCdtBt, proposal);
    SoulIconList::Set(tempCdt, GetBookConditionDes(book->tempCondition));
    SoulIconList::Set(replce, DetailText(11));
    SoulIconList::Set(extraAffix, DetailText(4) + gm->GetAffixDes(book->extraAffix.id, book->extraAffix.value));
    SoulIconList::Set(currOpt, GetOptionDes());
    SoulIconList::Set(cost, DetailText(10) + std::to_string(GetOptionCost()) + " / " +
                                std::to_string(PlayerDataManager::instance()->money()));
    SoulIconList::Set(upgrade, DetailText(5));
    SoulIconList::Set(resetExtraAffix, DetailText(6));
    SoulIconList::Set(resetCondition, DetailText(7));
    SoulIconList::Set(forget, DetailText(8));
    SoulIconList::Set(btTt, DetailText(2));
}

std::string BookDetail::GetOptionDes() const {
    switch (optEnum) {
    case Option::upgrade: return DetailText(5);
    case Option::resetCdt: return DetailText(7);
    case Option::resetExtraAffix: return DetailText(6);
    default: return DetailText(8);
    }
}

// Forgetting costs nothing, and an upgrade with no book found counts as 0.
int BookDetail::GetOptionCost() const {
    const BookData* book = aData.Find();
    switch (optEnum) {
    case Option::upgrade: return book ? PlayerDataManager::GetBookUpgradeCost(book->id, book->level) : 0;
    case Option::resetCdt: return PlayerDataManager::GetBookResetCdtCost();
    case Option::resetExtraAffix: return PlayerDataManager::GetBookResetEACost();
    default: return 0;
    }
}

void BookDetail::OpenOptions() {
    if (options) options->SetActive(!options->activeSelf());
}

void BookDetail::ReplceOption(int opt) {
    // The number is checked before the cast, so optEnum stays one of the four options. Choosing
    // the current one leaves the menu as it is.
    if (opt < 0 || opt > 3 || static_cast<Option>(opt) == optEnum) return;
    optEnum = static_cast<Option>(opt);
    DrawText();
    Show(options, false);
}

void BookDetail::Determine() {
    UIManager* ui = UIManager::Current();
    if (optEnum == Option::forget) {
        // Without a UIManager the question cannot be asked, so nothing is forgotten.
        if (!ui) return;
        // The hero's equipped book is the one forgotten, whichever book this window shows.
        ui->CreateWarning(
            7,
            [this] {
                // The record goes first, so the opener refreshes from the changed data, and the
                // window closes last.
                PlayerDataManager::instance()->ForgetBook(heroId);
                if (updateHeroMenu) updateHeroMenu();
                Close();
            },
            [] {});
        return;
    }
    BookData* book = aData.Find();
    if (!book) return;
    PlayerDataManager* player = PlayerDataManager::instance();
    // Forget has returned above, so the last branch stands for the extra effect alone.
    const Result result = optEnum == Option::upgrade    ? player->UpgradeBookLevel(*book)
                          : optEnum == Option::resetCdt ? player->ResetBookCondition(*book)
                                                        : player->ResetBookExtraAffix(*book);
    if (result == Result::success) {
        DrawText();
        if (updateHeroMenu) updateHeroMenu();
    } else if (ui) {
        // Reminder 3 answers a level limit; the other failures share reminder 0.
        ui->CreateRemindBoard(result == Result::levelLimit ? 3 : 0);
    }
}

void BookDetail::ReplaceCondition() {
    if (BookData* book = aData.Find()) PlayerDataManager::instance()->ReplaceBookCondition(*book);
    DrawText();
}

void BookDetail::Close() {
    UIManager* ui = UIManager::Current();
    if (!ui) return;
    ui->bookDetailPool.Put(gameObject);
    ui->UpdatePopUpwindowChildren();
}
