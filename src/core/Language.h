#pragma once

#include "core/RecordOf.h"

#include <string>
#include <vector>

// One language's texts: a list per window or purpose, read by position (remind[8], actor[3]).
struct Language {
    int id = 0;  // equals the record's position in the document
    std::string name;
    std::vector<std::string> remind;
    std::vector<std::string> actor;
    std::vector<std::string> warning;
    std::vector<std::string> gameSetting;
    std::vector<std::string> heroMenu;
    std::vector<std::string> copyPillar;
    std::vector<std::string> soulBag;
    std::vector<std::string> chestDetail;
    std::vector<std::string> buySoul;
    std::vector<std::string> gameOver;
    std::vector<std::string> ending;
    std::vector<std::string> gameMenu;
    std::vector<std::string> heroDetailInfo;
    std::vector<std::string> banSoul;
    std::vector<std::string> sellSoul;
    std::vector<std::string> gameMaker;
    std::vector<std::string> tombstone;
    std::vector<std::string> exchangeSoul;
    std::vector<std::string> tutorials;
    std::vector<std::string> tutorial;
    std::vector<std::string> rank;
    std::vector<std::string> actorAffixInfo;
    std::vector<std::string> bookStore;
    std::vector<std::string> bookDetail;
    std::vector<std::string> rankDetail;
    std::vector<std::string> actorConfig;
    std::vector<std::string> affixConfig;
    std::vector<std::string> soulConfig;
    std::vector<std::string> heroConfig;
    std::vector<std::string> bookConfig;
    std::vector<std::string> summonConfig;
    std::vector<std::string> bookBag;
    std::vector<std::string> pokedex;
    std::vector<std::string> rewardVideoAd;
    // What the player is told about keeping their money and progress safe (pending codes, saves).
    std::vector<std::string> keeping;
    // What the hero board and the board say of danger, and what a held building or command does.
    std::vector<std::string> danger;
    // What the player is told when the game's service cannot be reached or answers wrongly.
    std::vector<std::string> network;
    // The window of the player's past runs.
    std::vector<std::string> history;
    // The daily challenge's window.
    std::vector<std::string> daily;
    // The window that plays a recorded run again.
    std::vector<std::string> replay;
};

template <class V, RecordOf<Language> R> void Fields(V& v, R& r) {
    v("id", r.id);
    v("name", r.name);
    v("remind", r.remind);
    v("actor", r.actor);
    v("warning", r.warning);
    v("gameSetting", r.gameSetting);
    v("heroMenu", r.heroMenu);
    v("copyPillar", r.copyPillar);
    v("soulBag", r.soulBag);
    v("chestDetail", r.chestDetail);
    v("buySoul", r.buySoul);
    v("gameOver", r.gameOver);
    v("ending", r.ending);
    v("gameMenu", r.gameMenu);
    v("heroDetailInfo", r.heroDetailInfo);
    v("banSoul", r.banSoul);
    v("sellSoul", r.sellSoul);
    v("gameMaker", r.gameMaker);
    v("tombstone", r.tombstone);
    v("exchangeSoul", r.exchangeSoul);
    v("tutorials", r.tutorials);
    v("tutorial", r.tutorial);
    v("rank", r.rank);
    v("actorAffixInfo", r.actorAffixInfo);
    v("bookStore", r.bookStore);
    v("bookDetail", r.bookDetail);
    v("rankDetail", r.rankDetail);
    v("actorConfig", r.actorConfig);
    v("affixConfig", r.affixConfig);
    v("soulConfig", r.soulConfig);
    v("heroConfig", r.heroConfig);
    v("bookConfig", r.bookConfig);
    v("summonConfig", r.summonConfig);
    v("bookBag", r.bookBag);
    v("pokedex", r.pokedex);
    v("rewardVideoAd", r.rewardVideoAd);
    v("keeping", r.keeping);
    v("danger", r.danger);
    v("network", r.network);
    v("history", r.history);
    v("daily", r.daily);
    v("replay", r.replay);
}
