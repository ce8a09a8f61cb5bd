/*
 * Works out which asset files the game data and the built-in lists call for, and reports each one
 * that has no file behind it. Run walks the folder once into _files, a set of paths relative to
 * the folder and written with forward slashes, then asks Present about each entry of Addresses.
 * Present looks only in that set, so its answers mean something only after the walk. Addresses is
 * static and reads no disk, so the list can be had without a folder.
 */
#include "core/ValidateAssets.h"

#include "audio/SoundManager.h"
#include "core/IconPath.h"
#include "core/SoundEffectPath.h"

#include <filesystem>
#include <set>

namespace {

// Sprites the scene and the HUD load by name (listed in assets/README.md).
const char* const kFixedSprites[] = {
    "Tiles/floor.png",
    "Tiles/wall.png",
    "Tiles/mark_blue.png",
    "Tiles/mark_red.png",
    "Tiles/mark_green.png",
    "Tiles/tip.png",
    "Effects/arrow.png",
    "Effects/bolt_poison.png",
    "Effects/bolt_purple.png",
    "Effects/bolt_golden.png",
    "Effects/cut.png",
    "Effects/tap.png",
    "Effects/whip.png",
    "Effects/lightning.png",
    "Effects/particle_heal.png",
    "Effects/particle_ap.png",
    "Effects/particle_up.png",
    "Effects/particle_down.png",
    "Effects/particle_shield.png",
    "Effects/particle_dodge.png",
    "Effects/particle_faint.png",
    "Effects/particle_poison.png",
    "Effects/particle_spark.png",
    "UI/Counters/poison.png",
    "UI/Counters/shield.png",
    "UI/Counters/attack_once.png",
    "UI/Counters/defense.png",
    "UI/Counters/magic_crit.png",
    "UI/Counters/magic.png",
    "UI/Counters/broken.png",
    "UI/Counters/faint.png",
    "UI/Counters/invisible.png",
    "UI/Counters/dodge.png",
    "UI/Counters/gold.png",
    "UI/Counters/money.png",
    "UI/Counters/attack.png",
    "UI/Counters/hp.png",
    "UI/Counters/ap.png",
    "UI/Counters/move.png",
    "UI/panel.png",
    "UI/panel_light.png",
    "UI/button.png",
    "UI/button_blue.png",
    "UI/close.png",
    "UI/star.png",
    "UI/star_empty.png",
    "UI/lock.png",
    "UI/check.png",
    "UI/select_frame.png",
    "UI/tutorial_arrow.png",
    "UI/bubble.png",
    "UI/bar_back.png",
    "UI/bar_hp.png",
    "UI/bar_ap.png",
    "UI/slider_knob.png",
    "UI/toggle_on.png",
    "UI/toggle_off.png",
    "UI/spell.png",
    "UI/summon.png",
    "UI/defend.png",
    "UI/rest.png",
    "UI/menu.png",
    "UI/info.png",
    "UI/crown.png",
    "UI/soul_slot.png",
    "UI/ad.png",
    "UI/leaderboard.png",
    "UI/codex.png",
    "UI/settings.png",
    "icon.png",
};

// These serve as addresses just as they stand, while the names in kMusic first pass through
// SoundManager::MusicAddress.
const char* const kSounds[] = {
    SoundEffectPath::cut,    SoundEffectPath::tap,       SoundEffectPath::whip,  SoundEffectPath::arrow,
    SoundEffectPath::dig,    SoundEffectPath::poison,    SoundEffectPath::pjt_1, SoundEffectPath::thunder,
    SoundEffectPath::summon, SoundEffectPath::openChest, SoundEffectPath::rSMHP, SoundEffectPath::click,
    SoundEffectPath::buff,   SoundEffectPath::gameOver,  SoundEffectPath::move,  SoundEffectPath::mouseMove,
};
const char* const kMusic[] = {SoundEffectPath::BGM, SoundEffectPath::BGM2};

// Ids are list positions: a count of 3 asks for the addresses of 0, 1 and 2. A record added to the
// game data therefore calls for its picture without a change here.
void AddNumbered(std::vector<std::string>& out, const char* prefix, size_t count) {
    for (size_t i = 0; i < count; ++i)
        out.push_back(IconPath::Address(prefix, static_cast<int>(i)));
}

} // namespace

// Keeps a reference to problems, which must outlive this object. The folder is not touched until
// Run.
ValidateAssets::ValidateAssets(std::string assetsDir, ValidateProblems& problems)
    : _dir(std::move(assetsDir)), _problems(problems) {}

std::vector<std::string> ValidateAssets::Addresses(const ConfigManager& config) {
    std::vector<std::string> out;
    AddNumbered(out, IconPath::player, config.heroInfos.size());
    AddNumbered(out, IconPath::avatar, config.heroInfos.size());
    AddNumbered(out, IconPath::actor, config.actorInfos.size());
    AddNumbered(out, IconPath::summon, config.summonInfos.size());
    AddNumbered(out, IconPath::soul, config.soulInfos.size());
    // Souls of one quality share a frame, so each quality is asked for once: qualities 2, 0, 2, 1
    // give frames 0, 1, 2. The set also sorts them, whatever the order of the souls. A negative
    // quality is skipped here and reported by ValidateGameData::CheckSouls.
    std::set<int> qualities;
    for (const SoulInfo& s : config.soulInfos)
        if (s.quality >= 0) qualities.insert(s.quality);
    for (int q : qualities)
        out.push_back(IconPath::Address(IconPath::box, q));
    AddNumbered(out, IconPath::book, config.bookInfos.size());
    AddNumbered(out, IconPath::building, config.buildingInfos.size());
    for (const char* s : kFixedSprites)
        out.push_back(s);
    for (const char* s : kSounds)
        out.push_back(s);
    for (const char* m : kMusic)
        out.push_back(SoundManager::MusicAddress(m));
    return out;
}

void ValidateAssets::Run(const ConfigManager& config) {
    std::error_code ec;
    // The error_code overload does not throw, so a folder that is absent or cannot be examined
    // ends as one problem instead of one for each address.
    if (!std::filesystem::is_directory(_dir, ec)) {
        _problems.Add(_dir, "", "the assets folder does not exist");
        return;
    }
    // One walk of the folder, then every address looked up in memory (the game's start runs this too).
    for (auto it = std::filesystem::recursive_directory_iterator(_dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) _files.insert(it->path().lexically_relative(_dir).generic_string());
    for (const std::string& address : Addresses(config))
        if (!Present(address))
            _problems.Add("assets", address, "missing (no file of that name or of its stem)");
}

// The address itself, or its stem in another encoding we ship.
bool ValidateAssets::Present(const std::string& address) const {
    if (_files.count(address)) return true;
    const std::filesystem::path file(address);
    const std::string ext = file.extension().string();
    // The extension is compared with its case, and an address with any other extension has no
    // substitutes: it must be present exactly.
    const std::vector<std::string> others = ext == ".png"   ? std::vector<std::string>{".svg"}
                                            : ext == ".mp3" ? std::vector<std::string>{".ogg", ".wav"}
                                                            : std::vector<std::string>{};
    for (const std::string& other : others) {
        // replace_extension changes the path in place, so each try starts from a fresh copy:
        // "UI/star.png" becomes "UI/star.svg".
        std::filesystem::path alt = file;
        alt.replace_extension(other);
        if (_files.count(alt.generic_string())) return true;
    }
    return false;
}
