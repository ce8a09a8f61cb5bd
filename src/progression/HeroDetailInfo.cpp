/*
 * Draws the sheet of the hero in the current run by joining three sources: the run's record, the
 * live Hero actor and the stored progress. Init draws once, and the values do not follow later
 * changes unless DrawText runs again. Close hands the window back to the UI manager's pool.
 */
#include "progression/HeroDetailInfo.h"

#include "actors/Hero.h"
#include "buildings/SoulIconList.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "engine/ui/Text.h"
#include "map/MapManager.h"
#include "progression/BookDetail.h"
#include "progression/HeroMenu.h"
#include "progression/PlayerDataManager.h"
#include "ui/UIManager.h"

void HeroDetailInfo::Init() { DrawText(); }

void HeroDetailInfo::DrawText() {
    GameManager* gm = GameManager::instance();
    const MapData* run = Run();
    Hero* hero = SoulIconList::FindHero();
    // The sheet needs a run and a live hero; without them the texts stay as they were.
    if (!gm || !run || !hero) return;
    const auto& texts = gm->languages.GetLanguageText().heroDetailInfo;
    auto at = [&texts](size_t i) { return SoulIconList::Entry(texts, i); };
    SoulIconList::Set(title, at(0));
    SoulIconList::Set(talentTitle, at(1));
    SoulIconList::Set(propTitle, at(2));
    PlayerDataManager* player = PlayerDataManager::instance();
    const auto found = player->heroDatas.find(run->heroId);
    // A hero that is not in the player's unlocked list has no stored record; its talents are then
    // shown at level 0 and it counts as having no book.
    const HeroData* data = found == player->heroDatas.end() ? nullptr : found->second;
    const auto& heroes = gm->configManager.heroInfos;
    const bool known = run->heroId >= 0 && static_cast<size_t>(run->heroId) < heroes.size();
    SoulIconList::Set(talentContent,
                      known ? HeroMenu::GetHeroTalentDes(heroes[static_cast<size_t>(run->heroId)].property.affixs,
                                                         data ? data->level : 0)
                            : "");
    // The run's level counts from 0 and is shown from 1, so a stored 0 reads as 1. Each label
    // index belongs to the stat beside it, so the order here must follow the text table.
    const std::string lines[] = {
        at(4) + std::to_string(run->level + 1),
        at(5) + GameManager::ConvertToShortDecimal(hero->GetBlockAmount()),
        at(6) + GameManager::ConvertToShortDecimal(hero->GetMagicAttack()),
        at(7) + GameManager::ConvertToPercentage(hero->GetRatioOfSuckingBlood()),
        at(8) + GameManager::ConvertToPercentage(hero->GetCritDamage()),
        at(9) + GameManager::ConvertToShortDecimal(hero->GetNumberOfContinuousAttack()),
        at(10) + std::to_string(hero->gold()),
        at(11) + std::to_string(run->resurrectionPoint)};
    std::string props;
    for (const std::string& line : lines) props += (props.empty() ? "" : "\n") + line;
    SoulIconList::Set(propContent, props);

    const auto& books = gm->configManager.bookInfos;
    const BookData* book = data && data->studied ? &data->bookData : nullptr;
    // No studied book, or one whose id is outside the game data, shows text 3 as the title and
    // empties both book texts, so nothing from a previous drawing remains.
    if (!book || book->id < 0 || static_cast<size_t>(book->id) >= books.size()) {
        SoulIconList::Set(bookTitle, at(3));
        SoulIconList::Set(bookConditionContent, "");
        SoulIconList::Set(bookExtraAffixContent, "");
        return;
    }
    const BookInfo& info = books[static_cast<size_t>(book->id)];
    SoulIconList::Set(bookTitle, gm->languages.GetBookName(book->id));
    // The main effect grows in proportion to the book's level: a value of 0.1 at level 3 is shown
    // as 0.3. The extra effect below is not scaled.
    SoulIconList::Set(bookConditionContent,
                      gm->GetAffixDes(info.affix.id, info.affix.value * static_cast<float>(book->level)) + "\n" +
                          BookDetail::GetBookConditionDes(book->currCondition, hero));
    SoulIconList::Set(bookExtraAffixContent, gm->GetAffixDes(book->extraAffix.id, book->extraAffix.value));
    // Lit green while the run holds the souls the book asks for; a muted grey (still readable on the dark
    // panel) while it does not.
    if (bookExtraAffixContent)
        bookExtraAffixContent->color = Hero::CheckCondition(book->currCondition, hero) ? engine::Color{0, 1, 0, 1}
                                                                                        : engine::Color{0.5f, 0.5f, 0.52f, 1};
}

void HeroDetailInfo::Close() {
    UIManager* ui = UIManager::Current();
    if (!ui) return;
    ui->heroDetailInfoPool.Put(gameObject);
    ui->UpdatePopUpwindowChildren();
}
