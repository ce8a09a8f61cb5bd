#include "core/GameManager.h"

#include "actors/ActorEffects.h"
#include "core/ContentCheck.h"
#include "core/ContentPath.h"
#include "core/DeploymentSettings.h"
#include "core/PPKey.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "map/FloorScreen.h"
#include "map/MapManager.h"
#include "online/AdPlatform.h"
#include "online/RewardVideoAdExample.h"
#include "ui/EffectManager.h"
#include "ui/UIManager.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>

GameManager* GameManager::_instance = nullptr;
std::string GameManager::version;

GameManager* GameManager::instance() {
    if (!_instance) _instance = engine::Scene::Current().FindObjectOfType<GameManager>();
    return _instance;
}

GameManager::GameManager() = default;

GameManager::~GameManager() {
    // Cleared only when it points here, so destroying a second manager leaves the cached one in
    // place. Clearing it makes instance() search the scene again instead of returning a dangling
    // pointer.
    if (_instance == this) _instance = nullptr;
}

namespace {
// What the player reads for a notice about the stored progress: remind[21] to [23] for the first three
// (rescued, set aside, cannot save now), then keeping[1] and on.
std::string NoticeText(engine::PrefsNotice notice, const Language& texts) {
    const auto entry = [](const std::vector<std::string>& list, size_t at) {
        return at < list.size() ? list[at] : std::string();
    };
    switch (notice) {
    case engine::PrefsNotice::salvaged: return entry(texts.remind, 21);
    case engine::PrefsNotice::setAside: return entry(texts.remind, 22);
    case engine::PrefsNotice::cannotSave: return entry(texts.remind, 23);
    case engine::PrefsNotice::unsavedAtClose: return entry(texts.keeping, 1);
    case engine::PrefsNotice::restoredFromBackup: {
        // The backup's moment: "floor N" entered, or the game put away.
        const std::string moment = engine::Prefs::BackupMoment();
        int floor = 0;
        if (std::sscanf(moment.c_str(), "floor %d", &floor) == 1)
            return LanguageManager::FillNumber(entry(texts.keeping, 2), floor);
        return entry(texts.keeping, 3);
    }
    case engine::PrefsNotice::piecedFromPages: return entry(texts.keeping, 4);
    case engine::PrefsNotice::cannotOpen: return entry(texts.keeping, 5);
    case engine::PrefsNotice::wasEmpty: return entry(texts.keeping, 6);
    }
    return {};
}
} // namespace

void GameManager::Update() {
    // Notices raised together share one reminder, since a new reminder replaces the one shown.
    const std::vector<engine::PrefsNotice> notices = engine::Prefs::TakeNotices();
    if (notices.empty() || !uIManager) return;
    const Language& texts = languages.GetLanguageText();
    std::string text;
    for (const engine::PrefsNotice notice : notices) {
        const std::string line = NoticeText(notice, texts);
        if (!line.empty()) text += (text.empty() ? "" : "\n") + line;
    }
    uIManager->CreateRemindBoard(text);
}

bool GameManager::Animating() const { return engine::Prefs::HasNotices(); }

Status GameManager::Start() {
    version = SOULSTAIR_VERSION;
    // Nothing is initialised on refused content: the return comes before the first Init() call.
    // The manager pointers tested below are optional, and a null one is skipped.
    if (Status loaded = GameInit(); !loaded) return loaded;
    if (map) map->Init();
    if (uIManager) uIManager->Init();
    if (effect) effect->Init();
    PlatformInit();
    return {};
}

namespace {
// The documents the last game started on passed the check with, and what they read as: a new game on the
// same texts (the bot's next run, a replay) takes them without reading and checking them again.
struct CheckedContent {
    std::string config, language;
    ConfigManager manager;
    std::vector<Language> texts;
};
CheckedContent& LastChecked() {
    static auto* checked = new CheckedContent();  // never destroyed: games may start while the program exits
    return *checked;
}
} // namespace

Status GameManager::GameInit() {
    CheckedContent& last = LastChecked();
    if (last.texts.empty() || last.config != gameConfigJson || last.language != gameLanguageJson) {
        auto texts = LanguageManager::FromJson(gameLanguageJson);
        if (!texts) return Status::Fail(texts.error);
        // The same rules as soulstair-tool validate, on the game data they read: content it refuses never
        // starts a game that would break on it.
        ValidateProblems problems;
        std::optional<ConfigManager> config =
        ContentCheck::Run(gameConfigJson, gameLanguageJson, problems, ContentPath::DataDir() + "/assets");
        if (!config || !problems.Empty()) return Status::Fail(ContentCheck::Summary(problems));
        last = CheckedContent{gameConfigJson, gameLanguageJson, std::move(*config), std::move(texts.value.datas)};
    }
    // The redraw subscriptions belong to the windows, not to the document: keep them. The stored language
    // is the one shown while the document holds it.
    languages.datas = last.texts;
    const int stored = engine::Prefs::GetInt(PPKey::gameLang, 0);
    languages.languageId = stored >= 0 && static_cast<size_t>(stored) < last.texts.size() ? stored : 0;
    configManager = last.manager;
    return {};
}

namespace {
// The shipped documents do not change while the program runs: each is read from disk once, and every game
// built after (a new game, the bot's next run, a replay) takes it from memory.
Parsed<std::string> ReadShipped(const std::string& path) {
    static std::map<std::string, std::string> read;
    if (const auto it = read.find(path); it != read.end()) return Parsed<std::string>{it->second, ""};
    auto text = ContentPath::ReadText(path);
    if (text) read.emplace(path, text.value);
    return text;
}
} // namespace

Status GameManager::ReadShippedDocuments() {
    auto config = ReadShipped(ContentPath::Content("gamedata.json"));
    if (!config) return Status::Fail(config.error);
    auto texts = ReadShipped(ContentPath::Content("language.json"));
    if (!texts) return Status::Fail(texts.error);
    gameConfigJson = std::move(config.value);
    gameLanguageJson = std::move(texts.value);
    return {};
}

std::string GameManager::GetGamerID() {
    std::string id = engine::Prefs::GetString(PPKey::gamerID, "");
    // An empty stored string counts as no identifier and is replaced by a new one.
    if (!id.empty()) return id;
    id = NewGuid();
    engine::Prefs::SetString(PPKey::gamerID, id);
    return id;
}

void GameManager::PlatformInit() {
    if (!adPlatform) return;
    using S = DeploymentSettings;
    AdPlatform::Config config;
    config.appId = S::String("adAppId");
    config.appName = S::String("adAppName");
    config.useMediation = true;
    config.debug = false;
    AdPlatform::UserInfo& user = config.userInfo;
    user.age = 18;
    user.gender = "male";
    user.channel = S::String("adChannel");
    user.subChannel = S::String("adSubChannel");
    user.userId = S::String("adUserId");
    user.userValueGroup = S::String("adUserValueGroup");
    user.customInfos["customKey"] = "customValue";
    AdPlatform::Privacy& privacy = config.privacy;
    privacy.latitude = S::Number("adLatitude");
    privacy.longitude = S::Number("adLongitude");
    adPlatform->Init(config);
    // The callback holds a plain pointer to this manager, which must still exist when the platform
    // answers.
    adPlatform->Start([this](bool success, const std::string& message) { SdkInitCallback(success, message); });
}

// Told in the log only: a reminder at every start would rise over the first window's title. The player
// hears of the video service when a video asked for fails.
void GameManager::SdkInitCallback(bool success, const std::string& message) {
    engine::Log::Info(std::string("video service ") + (success ? "started" : "did not start") +
                      (message.empty() ? "" : ": " + message));
    if (!rewardVideoAd) rewardVideoAd = gameObject->AddComponent<RewardVideoAdExample>();
    rewardVideoAd->Init(adPlatform);
}

std::string GameManager::NewGuid() {
    // Opened once: a new device per id costs its setup (and, without a CPU source, a file opened) every time.
    static std::random_device device;
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const uint32_t word = device();
        for (size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0x0F];
    }
    return out;
}
