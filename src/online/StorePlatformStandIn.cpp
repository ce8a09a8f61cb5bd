/*
 * Plays the part of the store's login and play check inside the scene. The two Init calls store
 * what they are given; StartCompliance starts a coroutine that waits, reads the code from the
 * settings, shows a notice on refusal and then reports to the callback. InitCompliance has to come
 * before that report, or nobody hears it.
 */
#include "online/StorePlatformStandIn.h"

#include "core/DeploymentSettings.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

#include <algorithm>
#include <cctype>

StorePlatform* StorePlatform::Current() {
    auto& scene = engine::Scene::Current();
    if (auto* found = scene.FindObjectOfType<StorePlatformStandIn>(true)) return found;
    return scene.Create("StorePlatform")->AddComponent<StorePlatformStandIn>();
}

void StorePlatformStandIn::InitAccountLogin(const std::string& id) {
    clientId = id;
    // The cast is needed because isalnum is undefined for negative values other than EOF, which a
    // plain char may hold for non-ASCII bytes.
    const bool wellFormed = id.size() == 18 && std::all_of(id.begin(), id.end(), [](char c) {
                                return std::isalnum(static_cast<unsigned char>(c)) != 0;
                            });
    if (!wellFormed) engine::Log::Warn("store client id '" + id + "' is not 18 letters and digits");
}

void StorePlatformStandIn::InitCompliance(ComplianceConfig c, ComplianceCallback callback) {
    config = std::move(c);
    _callback = std::move(callback);
}

void StorePlatformStandIn::StartCompliance(const std::string& id) {
    playerId = id;
    StartCoroutine(Answer());
}

engine::Routine StorePlatformStandIn::Answer() {
    co_await engine::Wait(answerDelay);
    const int code = DeploymentSettings::Int("storeComplianceCode", playAllowed);
    if (code != playAllowed) ShowNotice();
    if (_callback) _callback(code, code == playAllowed ? "" : "play is not allowed right now");
}

void StorePlatformStandIn::ShowNotice() {
    UIManager* ui = UIManager::Current();
    GameManager* gm = GameManager::instance();
    // notice stays set after the first refusal, so repeated checks do not stack panels.
    if (!ui || !ui->remindParent || notice) return;
    const auto& list = gm ? gm->languages.GetLanguageText().gameMenu : std::vector<std::string>{};
    // Entry 9 needs a list of at least ten; a shorter one, or no GameManager, falls back to the
    // English line.
    const std::string line = list.size() > 9 ? list[9] : "Play is not allowed right now.";
    auto* panel = UiKit::Panel("complianceNotice", ui->remindParent, {1100, 110}, {0, -160});
    panel->raycastTarget = false;
    auto* text = UiKit::Label("Text", panel->gameObject, line, 40, {1040, 100});
    text->shadow = true;
    notice = panel->gameObject;
}
